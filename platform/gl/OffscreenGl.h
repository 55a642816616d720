#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/gl/MsaaTarget.h"

namespace unstack::platform {

// A GL ES 3.0 context with no window, drawing into a multisampled framebuffer of its own: for
// screenshots, render tests and benchmarks. It needs no display: Mesa's surfaceless platform is
// tried first, then the default EGL display.
class OffscreenGl {
public:
    // Null with `error` set when no GL ES 3.0 context can be made on this machine.
    static std::unique_ptr<OffscreenGl> Create(int width, int height, std::string& error, int samples = 4);
    ~OffscreenGl();
    OffscreenGl(const OffscreenGl&) = delete;
    OffscreenGl& operator=(const OffscreenGl&) = delete;

    int Width() const { return width_; }
    int Height() const { return height_; }
    // Resizes the framebuffer; its contents are lost.
    void Resize(int width, int height);

    // Binds the framebuffer to draw into (the context is current from creation on).
    void Bind();
    // Resolves the samples and reads the picture: RGBA, 8 bits a channel, top row first.
    std::vector<std::uint8_t> ReadPixels();
    // Waits until every command sent so far has run (for timing).
    void Finish();

    std::string RendererName() const;

private:
    OffscreenGl() = default;
    bool MakeTargets(std::string& error);
    void FreeTargets();

    void* display_ = nullptr;
    void* context_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    int samples_ = 0;
    std::unique_ptr<MsaaTarget> target_;
    unsigned resolveFbo_ = 0, resolveColor_ = 0;
};

}  // namespace unstack::platform
