// The tutorial's pointing hand as drawn: its fingertip is on the cube the lesson wants tapped.
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/Camera.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "game/boot/GameApplication.h"
#include "game/cubes/CubeObject.h"
#include "game/level/GameController.h"
#include "game/scenes/TutorialViews.h"
#include "render/art/IconAtlas.h"
#include "tests/render/PictureFixture.h"

namespace unstack::testing {
namespace {

constexpr const char* kIndicator = "Canvas/Tutorial/TapIndicator";

class TutorialPictureTest : public PictureTest {
protected:
    // The hand's own pixels (the picture with it less the picture without it) around the cube's
    // middle: ink on the point itself, nothing beyond the fingertip up and to the left, the finger
    // running down and to the right.
    void ExpectFingertipOn(int x, int y, int z) {
        const auto& game = shell->App().GameScene();
        const CubeObject* cube = game.FindComponent<GameController>()->objectsMatrix.At(x, y, z);
        ASSERT_NE(cube, nullptr);
        const auto* camera = game.Find("World/Camera")->GetComponent<engine::Camera>();
        const engine::Vec3 p3 = camera->WorldToScreenPoint(cube->GetNode().WorldPosition());
        const engine::Vec2 p(p3.x, p3.y);
        const auto [handMin, handMax] = PixelRect(Find(std::string(kIndicator) + "/Hand"));
        const float h = handMax.x - handMin.x;
        ASSERT_GT(h, 40.0f) << "a hand big enough to see";

        // The picture with the hand is drawn last, so that it is the one kept for a look.
        Find(kIndicator).SetActive(false);
        const Picture without = Render();
        Find(kIndicator).SetActive(true);
        const Picture with = Render();

        EXPECT_GT(with.Differences(without, p - engine::Vec2(2.0f), p + engine::Vec2(3.0f)), 0u) << "the tip";
        EXPECT_EQ(with.Differences(without, p - engine::Vec2(0.16f * h), p - engine::Vec2(0.09f * h)), 0u)
            << "beyond the tip";
        EXPECT_GT(
            with.Differences(without, p + engine::Vec2(0.04f, 0.08f) * h, p + engine::Vec2(0.16f, 0.28f) * h),
            static_cast<std::size_t>(0.005f * h * h))
            << "the finger";
    }
};

// The layout places the hand by the fingertip the atlas draws.
TEST(TutorialHand, TheLayoutsFingertipIsTheAtlasOne) {
    EXPECT_EQ(kHandFingertip.x, render::IconAtlas::kHandTipU);
    EXPECT_EQ(kHandFingertip.y, render::IconAtlas::kHandTipV);
}

TEST_F(TutorialPictureTest, TheTapLessonsHandPointsAtItsCube) {
    StartAt(1, 0.6f);
    ExpectFingertipOn(1, 1, 0);
}

TEST_F(TutorialPictureTest, AfterTheHintPressTheHintLessonsHandPointsAtItsCube) {
    StartAt(5, 0.6f);
    const auto [min, max] = PixelRect(Find("Canvas/Tutorial/Layer/HintButton"));
    const engine::Vec2 middle = (min + max) * 0.5f;
    shell->PointerDown(0, middle);
    shell->PointerUp(0, middle);
    Play(0.4f);
    ASSERT_TRUE(Find(kIndicator).ActiveInHierarchy());
    ExpectFingertipOn(1, 1, 0);
}

}  // namespace
}  // namespace unstack::testing
