#pragma once

namespace unstack::platform {

class MsaaTarget;

// Puts a frame drawn into a multisampled target on the window: its samples are resolved into an
// 8-bit RGBA texture, which one full-screen pass then copies into the window's framebuffer. The
// pass costs little; in return the resolve always lands in the same format as the copy a blurred
// popup backdrop makes, so a software GL builds one resolve routine at start instead of two (each
// takes it tens of milliseconds). Needs the GL ES 3.0 context it was first used in.
class FramePresenter {
public:
    FramePresenter() = default;
    ~FramePresenter();
    FramePresenter(const FramePresenter&) = delete;
    FramePresenter& operator=(const FramePresenter&) = delete;

    // Leaves `window` bound. False when its texture or program cannot be made (then the frame is
    // resolved into `window` directly).
    bool Present(MsaaTarget& frame, unsigned window);

private:
    bool MakeProgram();
    bool MakeTexture(int width, int height);

    unsigned program_ = 0, vao_ = 0;
    unsigned texture_ = 0, fbo_ = 0;
    int width_ = 0, height_ = 0;
    bool failed_ = false;
};

}  // namespace unstack::platform
