#pragma once

#include <string>

#include "app/shell/GameShell.h"

namespace unstack {

// A picture of the game rendered off-screen, with no window: the level set up, `after` seconds of
// game time played without a tap, a popup opened over it when asked.
struct ScreenshotRequest {
    std::string file;
    int width = 540;
    int height = 960;
    float after = 1.0f;
    std::string popup;
};

// 0 when the PNG was written; otherwise prints why and returns 1.
int TakeScreenshot(const GameShell::Options& options, const ScreenshotRequest& request);

}  // namespace unstack
