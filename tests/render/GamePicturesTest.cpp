// The game drawn off-screen and looked at as pixels: the level, its labels and every popup.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/scene/Camera.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Label.h"
#include "game/boot/GameApplication.h"
#include "game/cubes/CubeObject.h"
#include "game/level/GameController.h"
#include "game/popups/PopupsManager.h"
#include "render/Renderer.h"
#include "tests/render/PictureFixture.h"

namespace unstack::testing {

namespace {

float Distance(engine::Vec4 a, engine::Vec4 b) {
    return glm::length(engine::Vec3(a) - engine::Vec3(b));
}

TEST_F(PictureTest, LevelShowsTheShapeOverItsBackdropAndTheHudOverBoth) {
    StartAt(2);
    const Picture level = Render();
    EXPECT_GT(level.DistinctColours(), 200u) << "a lit, shaded scene, not a flat fill";

    // The shape sits in the middle of the screen and stands out from the backdrop beside it.
    const engine::Vec4 middle = level.Mean({230, 430}, {310, 530});
    const engine::Vec4 side = level.Mean({0, 480}, {30, 520});
    EXPECT_GT(Distance(middle, side), 0.15f);

    // Every cube of the level is in one batch, drawn in one call.
    const auto& stats = shell->Renderer().LastStats();
    const auto* controller = shell->App().GameScene().FindComponent<GameController>();
    EXPECT_EQ(stats.instances, controller->allCubes.size());
    EXPECT_LT(stats.drawCalls, 8);
}

TEST_F(PictureTest, LabelTextIsInkWhereItsGlyphsAre) {
    StartAt(3);
    engine::Node& levelText = Find("Canvas/TopBar/LevelText");
    const Picture with = Render();
    levelText.GetComponent<engine::Label>()->text.clear();
    const Picture without = Render();
    const auto [min, max] = PixelRect(levelText);
    const float area = (max.x - min.x) * (max.y - min.y);
    // The caption's glyphs cover a fair share of its rect, and nothing outside it changes.
    EXPECT_GT(static_cast<float>(with.Differences(without, min, max)), area * 0.05f);
    EXPECT_EQ(with.Differences(without, {0, max.y + 4}, {540, 960}), 0u);
}

TEST_F(PictureTest, CubesStayInViewAtAnyWindowShape) {
    for (const engine::Vec2 size : {engine::Vec2(540, 960), engine::Vec2(960, 540), engine::Vec2(400, 960)}) {
        SCOPED_TRACE(::testing::Message() << size.x << "x" << size.y);
        StartAt(17);
        shell->Resize(size, 160.0f);
        Play(0.1f);
        const auto* controller = shell->App().GameScene().FindComponent<GameController>();
        const auto* camera = shell->App().GameScene().Find("World/Camera")->GetComponent<engine::Camera>();
        for (const auto* cube : controller->allCubes) {
            const engine::Vec3 p = camera->WorldToScreenPoint(cube->GetNode().WorldPosition());
            EXPECT_GT(p.z, 0.0f);
            EXPECT_GE(p.x, 0.0f);
            EXPECT_LE(p.x, size.x);
            EXPECT_GE(p.y, size.y * 0.12f) << "under the top bar";
            EXPECT_LE(p.y, size.y);
        }
    }
}

// How much the picture changes from one pixel to the next inside the rectangle: high where text and
// edges are sharp, low where they are blurred.
float Detail(const Picture& picture, engine::Vec2 min, engine::Vec2 max) {
    float sum = 0.0f;
    int count = 0;
    for (int y = static_cast<int>(min.y); y < static_cast<int>(max.y); ++y) {
        for (int x = static_cast<int>(min.x); x + 1 < static_cast<int>(max.x); ++x) {
            sum += Distance(picture.At(x, y), picture.At(x + 1, y));
            ++count;
        }
    }
    return count > 0 ? sum / static_cast<float>(count) : 0.0f;
}

// A picture made `factor` times smaller, each pixel the mean of the ones it covers.
Picture Shrunk(const Picture& picture, int factor) {
    Picture small;
    small.width = picture.width / factor;
    small.height = picture.height / factor;
    small.rgba.resize(static_cast<std::size_t>(small.width) * small.height * 4);
    for (int y = 0; y < small.height; ++y) {
        for (int x = 0; x < small.width; ++x) {
            const engine::Vec4 mean = picture.Mean({x * factor, y * factor}, {(x + 1) * factor, (y + 1) * factor});
            for (int c = 0; c < 4; ++c)
                small.rgba[(static_cast<std::size_t>(y) * small.width + x) * 4 + c] =
                    static_cast<std::uint8_t>(std::lround(mean[c] * 255.0f));
        }
    }
    return small;
}

TEST_F(PictureTest, WhatLiesUnderAPopupIsAsBlurredOnADenseScreenAsOnAPlainOne) {
    // On a phone's dense screen the shade's blur used to be a third as wide to the eye, so the
    // undo badge's "3" under the victory read as a "1". The same layout drawn at three times the
    // pixels and shrunk back shows the badge no sharper than the plain screen does.
    StartAt(2);
    ASSERT_TRUE(shell->OpenPopup("RateUsPopup"));  // a short panel: the boosters show below it
    Play(0.6f);
    const auto [min, max] = PixelRect(Find("Canvas/Boosters/UndoButton/Badge"));
    const Picture plain = Render();
    const Picture dense = Shrunk(RenderAt(kWidth * 3, kHeight * 3, 720.0f), 3);
    const float plainDetail = Detail(plain, min, max);
    const float denseDetail = Detail(dense, min, max);
    EXPECT_GT(plainDetail, 0.0f);
    EXPECT_LT(denseDetail, plainDetail * 1.3f) << "plain " << plainDetail << ", dense " << denseDetail;
}

class PopupPictureTest : public PictureTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(PopupPictureTest, PanelIsDrawnWhereItsLayoutPutsItOverTheDimmedLevel) {
    StartAt(2);
    const Picture level = Render();
    ASSERT_TRUE(shell->OpenPopup(GetParam()));
    Play(0.6f);  // the entrance runs on unscaled time
    const Picture popup = Render();
    const auto [min, max] = PixelRect(Find("Canvas/Popups/" + GetParam()));

    // Inside the panel: its light body, whatever the level behind it showed.
    const engine::Vec2 inset(30.0f, 30.0f);
    const engine::Vec4 body = popup.Mean(min + inset, {max.x - 30.0f, min.y + 60.0f});
    EXPECT_GT(body.r + body.g + body.b, 2.4f) << "a light panel";
    // Outside it the level is dimmed under the divider.
    const engine::Vec4 before = level.Mean({0, 880}, {60, 950});
    const engine::Vec4 after = popup.Mean({0, 880}, {60, 950});
    EXPECT_LT(after.r + after.g + after.b, (before.r + before.g + before.b) * 0.6f);
    // The title is drawn on the panel: its glyphs leave ink that a blank title does not.
    engine::Node& title = Find("Canvas/Popups/" + GetParam() + "/Title");
    title.GetComponent<engine::Label>()->text.clear();
    const Picture untitled = Render();
    const auto [tmin, tmax] = PixelRect(title);
    EXPECT_GT(popup.Differences(untitled, tmin, tmax), 300u);
}

INSTANTIATE_TEST_SUITE_P(EveryPopup, PopupPictureTest,
                         ::testing::Values("VictoryPopup", "TimesUpPopup", "LosePopup", "RevivePopup",
                                           "AddHintPopup", "ChestPopup", "PausePopup", "RateUsPopup",
                                           "GDPRPopup", "DeveloperPopup", "NewTilesPopup"));

}  // namespace

}  // namespace unstack::testing
