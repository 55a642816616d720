/*
 * Brings a multisampled frame to a single-sampled framebuffer by one of three routes. Present
 * first tries the resolve shader, then a blit into its own texture followed by a copying draw, and
 * last a blit straight to the window. Programs, texture and vertex array are made on first need
 * and kept. A failed build is remembered, so later frames go directly to the next route. The
 * methods change GL bindings and switch off blending, depth and scissor tests without restoring
 * them.
 */
#include "platform/gl/FramePresenter.h"

#include <GLES3/gl31.h>

#include "platform/gl/MsaaTarget.h"

namespace unstack::platform {

namespace {

// One triangle over the screen, for both passes; a program's two stages share their version line,
// so the copy's is 300 es and the resolve's 310 es (multisample textures).
constexpr const char* kVertex = R"(
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Each pixel takes its texel unfiltered, so the copy is exact.
constexpr const char* kCopyFragment = R"(
precision mediump float;
uniform mediump sampler2D uFrame;
out vec4 color;
void main() {
    color = texelFetch(uFrame, ivec2(gl_FragCoord.xy), 0);
}
)";

// The mean of a pixel's samples, as a resolve makes it.
constexpr const char* kResolveFragment = R"(
precision highp float;
uniform highp sampler2DMS uFrame;
uniform int uSamples;
out vec4 color;
void main() {
    ivec2 pixel = ivec2(gl_FragCoord.xy);
    vec4 sum = vec4(0.0);
    for (int i = 0; i < uSamples; ++i) sum += texelFetch(uFrame, pixel, i);
    color = sum / float(uSamples);
}
)";

GLuint Compile(GLenum kind, const char* version, const char* body) {
    const GLuint shader = glCreateShader(kind);
    // GLSL wants #version before everything else, so it goes in as the first piece, ahead of a
    // body that starts with a line break.
    const char* sources[] = {version, body};
    glShaderSource(shader, 2, sources, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    glDeleteShader(shader);
    return 0;
}

// 0 when it does not compile or link.
GLuint Link(const char* version, const char* fragment) {
    const GLuint vs = Compile(GL_VERTEX_SHADER, version, kVertex);
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, version, fragment);
    GLuint program = 0;
    if (vs != 0 && fs != 0) {
        program = glCreateProgram();
        glAttachShader(program, vs);
        glAttachShader(program, fs);
        glLinkProgram(program);
        GLint ok = GL_FALSE;
        glGetProgramiv(program, GL_LINK_STATUS, &ok);
        if (ok != GL_TRUE) {
            glDeleteProgram(program);
            program = 0;
        }
    }
    // A linked program keeps its attached shaders alive until it is deleted itself, so their names
    // can go now, whether or not linking worked.
    if (vs != 0) glDeleteShader(vs);
    if (fs != 0) glDeleteShader(fs);
    if (program != 0) {
        glUseProgram(program);
        // Unit 0 is the one FullScreenPass binds to. The program stores the value, so setting it
        // once is enough.
        glUniform1i(glGetUniformLocation(program, "uFrame"), 0);
    }
    return program;
}

void FullScreenPass(GLuint program, GLuint vao, GLenum textureTarget, GLuint texture, int width, int height) {
    glViewport(0, 0, width, height);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_SCISSOR_TEST);
    glUseProgram(program);
    glBindVertexArray(vao);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(textureTarget, texture);
    // No vertex buffer is read: ids 0, 1 and 2 give corners (0,0), (2,0) and (0,2), which become
    // (-1,-1), (3,-1) and (-1,3) in clip space. That one triangle covers the whole viewport.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glBindTexture(textureTarget, 0);
}

}  // namespace

// The context that owns these names must be current here.
FramePresenter::~FramePresenter() {
    if (fbo_ != 0) glDeleteFramebuffers(1, &fbo_);
    if (texture_ != 0) glDeleteTextures(1, &texture_);
    if (vao_ != 0) glDeleteVertexArrays(1, &vao_);
    if (copy_ != 0) glDeleteProgram(copy_);
    if (resolve_ != 0) glDeleteProgram(resolve_);
}

bool FramePresenter::MakeTexture(int width, int height) {
    if (texture_ == 0) glGenTextures(1, &texture_);
    if (fbo_ == 0) glGenFramebuffers(1, &fbo_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    // A new size gives the same texture name new storage, so the framebuffer and texture are
    // generated only once.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The default minifying filter expects mipmaps; with none made, the texture would be
    // incomplete and fetches from it would not return the frame.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
    width_ = width;
    height_ = height;
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

bool FramePresenter::Resolve(MsaaTarget& frame, unsigned framebuffer) {
    // Leaves before any GL call, so the caller's bindings are intact when it falls back to a blit.
    if (frame.ColorTexture() == 0 || resolveFailed_) return false;
    if (resolve_ == 0) {
        resolve_ = Link("#version 310 es\n", kResolveFragment);
        resolveFailed_ = resolve_ == 0;
        if (resolveFailed_) return false;
    }
    if (vao_ == 0) glGenVertexArrays(1, &vao_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glUseProgram(resolve_);
    // Set on each call, since the target may have been resized to another sample count while the
    // program stays the same.
    glUniform1i(glGetUniformLocation(resolve_, "uSamples"), frame.Samples());
    FullScreenPass(resolve_, vao_, GL_TEXTURE_2D_MULTISAMPLE, frame.ColorTexture(), frame.Width(),
                   frame.Height());
    return true;
}

bool FramePresenter::CopyInto(MsaaTarget& frame, unsigned framebuffer) {
    return Resolve(frame, framebuffer);
}

bool FramePresenter::Present(MsaaTarget& frame, unsigned window) {
    if (Resolve(frame, window)) return true;
    const int width = frame.Width();
    const int height = frame.Height();
    // Reached only when the shader resolve is unavailable. The link result is stored in copy_ and
    // tested for 0 in one go, so a failure sets copyFailed_ for good.
    if (!copyFailed_ && copy_ == 0) copyFailed_ = (copy_ = Link("#version 300 es\n", kCopyFragment)) == 0;
    if (!copyFailed_ && (width != width_ || height != height_)) copyFailed_ = !MakeTexture(width, height);
    if (copyFailed_) {
        frame.ResolveTo(window);
        return false;
    }
    if (vao_ == 0) glGenVertexArrays(1, &vao_);
    // ResolveTo leaves fbo_ bound, so the window has to be bound again before the draw, or the
    // pass would sample the texture it is writing to.
    frame.ResolveTo(fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, window);
    FullScreenPass(copy_, vao_, GL_TEXTURE_2D, texture_, width, height);
    return true;
}

void FramePresenter::Warm(MsaaTarget& frame, unsigned window) {
    Present(frame, window);
    // Without the resolve program there is nothing more to build here: Present has already gone
    // through the blit route.
    if (frame.ColorTexture() == 0 || resolve_ == 0) return;
    // A small texture as the blur copies into: 8-bit RGBA.
    GLuint texture = 0;
    GLuint fbo = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 16, 16, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    glUseProgram(resolve_);
    glUniform1i(glGetUniformLocation(resolve_, "uSamples"), frame.Samples());
    // vao_ exists by now, because Resolve makes it right after linking resolve_.
    FullScreenPass(resolve_, vao_, GL_TEXTURE_2D_MULTISAMPLE, frame.ColorTexture(), 16, 16);
    // Deleting a bound framebuffer puts binding 0 in its place, and `window` may be another
    // number, so it is bound first.
    glBindFramebuffer(GL_FRAMEBUFFER, window);
    glDeleteFramebuffers(1, &fbo);
    glBindTexture(GL_TEXTURE_2D, 0);
    glDeleteTextures(1, &texture);
}

}  // namespace unstack::platform
