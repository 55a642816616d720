#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/shell/GameShell.h"
#include "engine/math/Math.h"
#include "engine/ui/Rect.h"

namespace unstack::engine {
class Node;
}

namespace unstack::testing {

// One rendered picture, RGBA, top row first.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    engine::Vec4 At(int x, int y) const;
    // The mean colour over a pixel rectangle (clamped to the picture).
    engine::Vec4 Mean(engine::Vec2 min, engine::Vec2 max) const;
    // How many distinct colours (quantised to 5 bits a channel) the picture holds.
    std::size_t DistinctColours() const;
    // Pixels inside the rectangle that differ from `other` by more than `threshold` in any channel.
    std::size_t Differences(const Picture& other, engine::Vec2 min, engine::Vec2 max,
                            int threshold = 24) const;
    void Save(const std::string& file) const;
};

// The real game with its renderer, drawn off-screen at 540 x 960 from a fresh player at a level.
// The GL context is made once for the whole test program; a machine without GL ES skips.
class PictureTest : public ::testing::Test {
public:
    static constexpr int kWidth = 540;
    static constexpr int kHeight = 960;

protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the game at `level` and plays `seconds` without a tap.
    void StartAt(int level, float seconds = 0.5f);
    // Starts a first run on its loading scene (the consent popup up) and plays `seconds`.
    void StartLoading(float seconds = 0.5f);
    void Play(float seconds);
    Picture Render();
    // Drawn once on a screen of another size and density (the game laid out for it), then both
    // back as they were.
    Picture RenderAt(int width, int height, float dpi);
    // A canvas rect of a node with a RectTransform, in picture pixels (top-left, bottom-right).
    std::pair<engine::Vec2, engine::Vec2> PixelRect(const engine::Node& node) const;
    // A node of the scene on screen.
    engine::Node& Find(const std::string& path) const;

    std::unique_ptr<GameShell> shell;
    // Runs on the options before the game starts, when set (a test's own store or switches).
    std::function<void(GameShell::Options&)> adjustOptions;

private:
    void Start(int level, bool playLoading, float seconds);
};

}  // namespace unstack::testing
