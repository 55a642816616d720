#pragma once

#include <string>
#include <vector>

#include "app/shell/GameShell.h"

namespace unstack {

// A picture of the game rendered off-screen, with no window: the level set up (or, with the
// shell's playLoading, the loading scene with its consent popup on a fresh store), a popup opened
// over it when asked, `after` seconds of game time played, then the taps and the keys in order, each
// followed by `kAfterTap` seconds of play.
struct ScreenshotRequest {
    static constexpr float kAfterTap = 0.6f;

    std::string file;
    int width = 540;
    int height = 960;
    float after = 1.0f;
    std::string popup;
    // The player's zoom into the level, about the middle of its play area, before the taps (1: fitted).
    float zoom = 1.0f;
    // Each a cube's cell "x,y,z" or the scene path of a control ("Canvas/Boosters/HintButton").
    std::vector<std::string> taps;
    // Keys pressed after the taps, in order, each followed by `kAfterTap` seconds of play: a key's
    // name ("Tab", "Escape"), "Shift+" before it for Shift held ("Shift+Tab").
    std::vector<std::string> keys;
};

// 0 when the PNG was written; otherwise prints why and returns 1.
int TakeScreenshot(const GameShell::Options& options, const ScreenshotRequest& request);

}  // namespace unstack
