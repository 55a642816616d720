// The game drawn off-screen and looked at as pixels: the level, its labels and every popup.
#include <gtest/gtest.h>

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
