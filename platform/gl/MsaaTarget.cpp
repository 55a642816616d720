#include "platform/gl/MsaaTarget.h"

#include <GLES3/gl3.h>

#include <algorithm>

namespace unstack::platform {

MsaaTarget::~MsaaTarget() {
    Free();
}

void MsaaTarget::Free() {
    if (fbo_ != 0) glDeleteFramebuffers(1, &fbo_);
    const GLuint buffers[] = {color_, depth_};
    if (color_ != 0 || depth_ != 0) glDeleteRenderbuffers(2, buffers);
    fbo_ = color_ = depth_ = 0;
    width_ = height_ = 0;
}

bool MsaaTarget::Resize(int width, int height, int samples) {
    width = std::max(1, width);
    height = std::max(1, height);
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    samples = std::clamp(samples, 0, static_cast<int>(maxSamples));
    if (fbo_ != 0 && width == width_ && height == height_ && samples == samples_) return true;
    Free();
    width_ = width;
    height_ = height;
    samples_ = samples;
    glGenFramebuffers(1, &fbo_);
    glGenRenderbuffers(1, &color_);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, width_, height_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH24_STENCIL8, width_, height_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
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
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, target);
}

}  // namespace unstack::platform
