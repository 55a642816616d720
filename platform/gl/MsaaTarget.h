#pragma once

#include <cstdint>
#include <vector>

namespace unstack::platform {

// A multisampled colour and depth framebuffer in the current GL ES context, resolved into another
// framebuffer when the frame is done. The window draws through one rather than asking the system
// for a multisampled surface, which a software GL takes a long while to set up at start.
class MsaaTarget {
public:
    MsaaTarget() = default;
    // `readable`: the colour is kept in a multisample texture that shaders can read, when the
    // context is GL ES 3.1 or later, so that its samples can be resolved by a shader of our own.
    explicit MsaaTarget(bool readable) : readable_(readable) {}
    ~MsaaTarget();
    MsaaTarget(const MsaaTarget&) = delete;
    MsaaTarget& operator=(const MsaaTarget&) = delete;

    // (Re)makes the buffers when the size changes; samples are limited to what the GL offers.
    // False when the framebuffer cannot be completed.
    bool Resize(int width, int height, int samples = 4);
    int Width() const { return width_; }
    int Height() const { return height_; }
    int Samples() const { return samples_; }
    // The multisample colour texture; 0 when the colour is a renderbuffer.
    unsigned ColorTexture() const { return colorTexture_; }

    // Draw into it.
    void Bind();
    // Resolves the samples into framebuffer `target` (0: the window's own).
    void ResolveTo(unsigned target);

private:
    void Free();

    int width_ = 0;
    int height_ = 0;
    int samples_ = 0;
    unsigned fbo_ = 0, color_ = 0, depth_ = 0;
    unsigned colorTexture_ = 0;
    bool readable_ = false;
};

}  // namespace unstack::platform
