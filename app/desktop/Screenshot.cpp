#include "app/desktop/Screenshot.h"

#include <cstdio>

#include "platform/gl/OffscreenGl.h"
#include "platform/gl/PngFile.h"

namespace unstack {

int TakeScreenshot(const GameShell::Options& options, const ScreenshotRequest& request) {
    std::string error;
    auto gl = platform::OffscreenGl::Create(request.width, request.height, error);
    if (!gl) {
        std::fprintf(stderr, "unstack: no off-screen GL ES 3.0: %s\n", error.c_str());
        return 1;
    }
    auto shell = GameShell::Start(options, error);
    if (!shell) {
        std::fprintf(stderr, "unstack: %s\n", error.c_str());
        return 1;
    }
    // A phone-like density for the picture's size: 160 dpi at 360 points across.
    const float dpi = 160.0f * static_cast<float>(request.width) / 360.0f;
    shell->Resize({static_cast<float>(request.width), static_cast<float>(request.height)}, dpi);
    constexpr float kStep = 1.0f / 60.0f;
    shell->Update(kStep);  // the first frame sets the level up
    if (!request.popup.empty() && !shell->OpenPopup(request.popup)) {
        std::fprintf(stderr, "unstack: the game has no popup named '%s'\n", request.popup.c_str());
        return 1;
    }
    for (float t = kStep; t < request.after; t += kStep) shell->Update(kStep);
    gl->Bind();
    shell->Draw();
    if (!platform::WritePng(request.file, gl->Width(), gl->Height(), gl->ReadPixels())) {
        std::fprintf(stderr, "unstack: cannot write %s\n", request.file.c_str());
        return 1;
    }
    std::printf("Wrote %s (%dx%d, %.2f s of play)\n", request.file.c_str(), request.width, request.height,
                static_cast<double>(request.after));
    return 0;
}

}  // namespace unstack
