#pragma once

namespace unstack::platform {

class MsaaTarget;

// Puts a frame drawn into a multisampled target on the window. A software GL builds the code of
// its own resolve (glBlitFramebuffer) on first use and keeps none of it between runs: tens of
// milliseconds for each destination format, all of it landing on the first frame. So:
// - a target whose colour shaders can read (GL ES 3.1) is resolved by a small shader of ours,
//   which the driver keeps in its shader cache from one run to the next;
// - otherwise (GL ES 3.0, as in a browser) the samples are resolved into an 8-bit RGBA texture,
//   the same format as the copy a blurred popup backdrop makes, so that only one resolve is ever
//   built, and one full-screen pass copies that texture to the window.
// Needs the GL ES 3.0 context it was first used in.
class FramePresenter {
public:
    FramePresenter() = default;
    ~FramePresenter();
    FramePresenter(const FramePresenter&) = delete;
    FramePresenter& operator=(const FramePresenter&) = delete;

    // Leaves `window` bound. False when a program or texture cannot be made (then the frame is
    // resolved into `window` by the GL's own blit).
    bool Present(MsaaTarget& frame, unsigned window);
    // Resolves the frame so far into `framebuffer`, as large as the frame, by the shader; false
    // (nothing done) when the frame's colour cannot be read by one, so the caller blits.
    bool CopyInto(MsaaTarget& frame, unsigned framebuffer);
    // Presents once (into a back buffer the first frame then covers) and copies once into a
    // small texture, so that the driver has built both before the first frame needs them.
    void Warm(MsaaTarget& frame, unsigned window);

private:
    bool Resolve(MsaaTarget& frame, unsigned framebuffer);
    bool MakeTexture(int width, int height);

    unsigned copy_ = 0, resolve_ = 0, vao_ = 0;
    unsigned texture_ = 0, fbo_ = 0;
    int width_ = 0, height_ = 0;
    bool copyFailed_ = false, resolveFailed_ = false;
};

}  // namespace unstack::platform
