/*
 * Owns a framebuffer with multisampled colour and a combined depth and stencil buffer. Resize
 * builds it, Bind directs drawing into it and ResolveTo blits the colour out. Colour lives in
 * either a texture or a renderbuffer, never both, and the unused name stays 0. All of it needs the
 * owning context current, including destruction.
 */
#include "platform/gl/MsaaTarget.h"

#include <GLES3/gl31.h>

#include <algorithm>

namespace unstack::platform {

MsaaTarget::~MsaaTarget() {
    Free();
}

void MsaaTarget::Free() {
    if (fbo_ != 0) glDeleteFramebuffers(1, &fbo_);
    const GLuint buffers[] = {color_, depth_};
    // GL ignores the name 0 in a delete, so both can be passed even when just one exists.
    if (color_ != 0 || depth_ != 0) glDeleteRenderbuffers(2, buffers);
    if (colorTexture_ != 0) glDeleteTextures(1, &colorTexture_);
    fbo_ = color_ = depth_ = colorTexture_ = 0;
    width_ = height_ = 0;
}

bool MsaaTarget::Resize(int width, int height, int samples) {
    width = std::max(1, width);
    height = std::max(1, height);
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // Limited before the comparison below: if 8 is asked for and the GL offers 4, the second call
    // compares 4 with 4 and keeps the buffers.
    samples = std::clamp(samples, 0, static_cast<int>(maxSamples));
    if (fbo_ != 0 && width == width_ && height == height_ && samples == samples_) return true;
    Free();
    width_ = width;
    height_ = height;
    samples_ = samples;
    glGenFramebuffers(1, &fbo_);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH24_STENCIL8, width_, height_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    bool colorAsTexture = false;
#ifndef __EMSCRIPTEN__
    // A multisampled texture (GL ES 3.1) lets our own shader resolve the frame. WebGL 2 has none,
    // so the browser build always takes the renderbuffer.
    GLint major = 0;
    GLint minor = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    glGetIntegerv(GL_MINOR_VERSION, &minor);
    if (readable_ && samples_ > 0 && (major > 3 || (major == 3 && minor >= 1))) {
        glGenTextures(1, &colorTexture_);
        glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, colorTexture_);
        // GL_TRUE asks for fixed sample locations, which GL ES requires when a framebuffer mixes a
        // multisample texture with a renderbuffer, as the depth buffer is here.
        glTexStorage2DMultisample(GL_TEXTURE_2D_MULTISAMPLE, samples_, GL_RGBA8, width_, height_, GL_TRUE);
        glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, 0);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D_MULTISAMPLE, colorTexture_, 0);
        colorAsTexture = true;
    }
#endif
    if (!colorAsTexture) {
        glGenRenderbuffers(1, &color_);
        glBindRenderbuffer(GL_RENDERBUFFER, color_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, width_, height_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    }
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

void MsaaTarget::Bind() {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, width_, height_);
}

void MsaaTarget::ResolveTo(unsigned target) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target);
    // A multisample resolve needs identical source and destination rectangles, so this can't
    // scale.
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, target);
}

}  // namespace unstack::platform
