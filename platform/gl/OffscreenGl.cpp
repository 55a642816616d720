/*
 * Renders without a window: a GL ES 3 context is made current with no surface, and drawing goes
 * into a multisampled target. Create does all the setup and returns null with a message in `error`
 * at the first failure. ReadPixels resolves into a second, single-sampled framebuffer, reads that,
 * then binds the drawing target again. The calls act on the current context, so they belong on the
 * thread where it is current.
 */
#include "platform/gl/OffscreenGl.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES3/gl3.h>

#include <algorithm>
#include <cstring>

namespace unstack::platform {

namespace {

EGLDisplay OpenDisplay() {
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (getPlatformDisplay != nullptr) {
        EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        // A display that can't be initialised is passed over, and the default one gets its turn.
        if (display != EGL_NO_DISPLAY && eglInitialize(display, nullptr, nullptr) == EGL_TRUE) return display;
    }
    EGLDisplay display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    if (display != EGL_NO_DISPLAY && eglInitialize(display, nullptr, nullptr) == EGL_TRUE) return display;
    return EGL_NO_DISPLAY;
}

}  // namespace

std::unique_ptr<OffscreenGl> OffscreenGl::Create(int width, int height, std::string& error, int samples) {
    EGLDisplay display = OpenDisplay();
    if (display == EGL_NO_DISPLAY) {
        error = "no EGL display";
        return nullptr;
    }
    std::unique_ptr<OffscreenGl> gl(new OffscreenGl());
    gl->display_ = display;
    if (eglBindAPI(EGL_OPENGL_ES_API) != EGL_TRUE) {
        error = "EGL cannot bind GL ES";
        return nullptr;
    }
    const EGLint configAttributes[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    if (eglChooseConfig(display, configAttributes, &config, 1, &count) != EGL_TRUE || count == 0)
        config = nullptr;
    const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
    if (context == EGL_NO_CONTEXT) {
        error = "no GL ES 3.0 context (EGL error " + std::to_string(eglGetError()) + ")";
        return nullptr;
    }
    // Stored at once, so that each later early return has the destructor destroy the context.
    gl->context_ = context;
    if (eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context) != EGL_TRUE) {
        error = "the GL ES context cannot be made current without a surface";
        return nullptr;
    }
    gl->samples_ = samples;
    gl->width_ = std::max(1, width);
    gl->height_ = std::max(1, height);
    if (!gl->MakeTargets(error)) return nullptr;
    return gl;
}

OffscreenGl::~OffscreenGl() {
    auto display = static_cast<EGLDisplay>(display_);
    if (context_ != nullptr) {
        // The targets go first, while their context still exists; it is then released from the
        // thread before being destroyed.
        FreeTargets();
        eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(display, static_cast<EGLContext>(context_));
    }
    // The display stays initialised: EGL counts nothing, and another context may share it.
}

bool OffscreenGl::MakeTargets(std::string& error) {
    // Made without the readable option, so colour is a renderbuffer and its samples are resolved
    // by a blit.
    target_ = std::make_unique<MsaaTarget>();
    if (!target_->Resize(width_, height_, samples_)) {
        error = "the off-screen framebuffer is incomplete";
        return false;
    }
    // glReadPixels can't read a multisampled framebuffer, hence this single-sampled one of the
    // same size and format.
    glGenFramebuffers(1, &resolveFbo_);
    glGenRenderbuffers(1, &resolveColor_);
    glBindRenderbuffer(GL_RENDERBUFFER, resolveColor_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width_, height_);
    glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolveColor_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        error = "the resolve framebuffer is incomplete";
        return false;
    }
    Bind();
    return true;
}

void OffscreenGl::FreeTargets() {
    target_.reset();
    if (resolveFbo_ != 0) glDeleteFramebuffers(1, &resolveFbo_);
    if (resolveColor_ != 0) glDeleteRenderbuffers(1, &resolveColor_);
    resolveFbo_ = resolveColor_ = 0;
}

void OffscreenGl::Resize(int width, int height) {
    width = std::max(1, width);
    height = std::max(1, height);
    // Compared after raising to 1, so asking for 0 by 0 on a 1 by 1 target does nothing. An
    // unchanged size keeps the picture; a new one discards it with the old buffers.
    if (width == width_ && height == height_) return;
    FreeTargets();
    width_ = width;
    height_ = height;
    std::string ignored;
    MakeTargets(ignored);
}

void OffscreenGl::Bind() {
    target_->Bind();
}

std::vector<std::uint8_t> OffscreenGl::ReadPixels() {
    target_->ResolveTo(resolveFbo_);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFbo_);
    const auto rowBytes = static_cast<std::size_t>(width_) * 4;
    std::vector<std::uint8_t> pixels(rowBytes * static_cast<std::size_t>(height_));
    // Rows are packed with no padding, to match rowBytes. The setting stays in the context
    // afterwards.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL reads bottom row first; pictures are kept top row first.
    std::vector<std::uint8_t> row(rowBytes);
    // Swaps rows from both ends towards the middle: with height 5, rows 0 and 4, then 1 and 3,
    // while row 2 stays put.
    for (int y = 0; y < height_ / 2; ++y) {
        std::uint8_t* a = pixels.data() + static_cast<std::size_t>(y) * rowBytes;
        std::uint8_t* b = pixels.data() + static_cast<std::size_t>(height_ - 1 - y) * rowBytes;
        std::memcpy(row.data(), a, rowBytes);
        std::memcpy(a, b, rowBytes);
        std::memcpy(b, row.data(), rowBytes);
    }
    // Resolving moved the binding to resolveFbo_; this lets the caller go on drawing into the
    // multisampled target.
    Bind();
    return pixels;
}

void OffscreenGl::Finish() {
    // Blocks until the GL has completed all the commands issued so far, which matters when timing
    // a frame.
    glFinish();
}

std::string OffscreenGl::RendererName() const {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    // glGetString gives null on an error, and a std::string must not be built from that.
    return name != nullptr ? name : "";
}

}  // namespace unstack::platform
