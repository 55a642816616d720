#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/GameLevel.h"
#include "game/cubes/CubeObject.h"
#include "game/data/GameDataModel.h"
#include "game/data/GameMeta.h"
#include "game/data/GamePrefs.h"
#include "game/level/GameController.h"
#include "game/signals/CubeSignals.h"
#include "tests/support/GameHarness.h"
#include "tests/support/RowLevel.h"

namespace unstack::testing {
namespace {

using D = CubeDirectionType;

// A level past the lessons, where the hint button is free to press.
constexpr int kButtonsLevel = 7;

// Level 3 (or `level`) as a row of cubes along x at y = 0, with one more above x = 0 to keep the
// count even; every arrow points up, so only the cube under that one is blocked.
struct Row {
    GameHarness game;
    explicit Row(std::vector<int> xs, int level = 3) : game(RowLevel(std::move(xs), level)) {
        for (CubeObject* cube : game.Controller().allCubes) cube->SetType(D::TOP);
    }
    CubeObject& At(int x) { return *game.CubeAt(x, 0, 0); }
};

float DistanceFromCell(const GameController& controller, const CubeObject& cube) {
    return glm::length(cube.GetNode().LocalPosition() - controller.CellPlace(cube.Position));
}

::testing::AssertionResult EveryCubeInPlaySitsOnItsCell(const GameController& controller) {
    ::testing::AssertionResult result = ::testing::AssertionSuccess();
    bool ok = true;
    for (const CubeObject* cube : controller.allCubes) {
        const float off = DistanceFromCell(controller, *cube);
        if (off > 1e-4f) {
            if (ok) result = ::testing::AssertionFailure();
            ok = false;
            const engine::IVec3 p = cube->Position;
            result << "cube of cell (" << p.x << "," << p.y << "," << p.z << ") drawn " << off
                   << " away from it; ";
        }
    }
    return result;
}

// Lets every slide, punch and fly-off run out.
void SettleAll(GameHarness& game) {
    game.Settle();
    game.Advance(1.0f);
}

TEST(CubeViewPlacement, AHintTakenWhileACubeMovesLeavesEveryCubeOnItsCellOnceUsed) {
    struct Case {
        const char* name;
        int tapped;   // its arrow points left
        float moved;  // how long it moves before the hint
    };
    const Case cases[] = {
        {"mid-slide", 4, 0.5f},       // slides two cells, to x = 2
        {"mid-punch", 1, 1 / 60.0f},  // the cube at x = 0 is next in its path
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Row level({0, 1, 4}, kButtonsLevel);
        GameHarness& game = level.game;
        const GameController& controller = game.Controller();
        CubeObject& moving = level.At(c.tapped);
        moving.SetType(D::LEFT);
        ASSERT_TRUE(game.TapCell(c.tapped, 0, 0));
        game.Advance(c.moved);
        ASSERT_GT(DistanceFromCell(controller, moving), 0.01f) << "not moving when the hint came";

        game.Model().SetHints(1);
        ASSERT_TRUE(game.Press("Canvas/Boosters/HintButton"));
        for (const CubeObject* cube : controller.allCubes) ASSERT_TRUE(cube->ShakeHintLocked.IsActive());
        game.Advance(3.0f);  // the player looks for the cube to turn; the slide would be over
        ASSERT_TRUE(game.TapCell(0, 1, 0));
        EXPECT_EQ(game.Model().Hints(), 0);
        EXPECT_EQ(game.CubeAt(0, 1, 0)->Type(), D::BOTTOM);
        for (const CubeObject* cube : controller.allCubes) EXPECT_FALSE(cube->ShakeHintLocked.IsActive());

        SettleAll(game);
        EXPECT_TRUE(EveryCubeInPlaySitsOnItsCell(controller));
    }
}

TEST(CubeViewPlacement, ASlideStartedDuringAPunchEndsOnItsCell) {
    Row level({0, 2, 3});
    GameHarness& game = level.game;
    const GameController& controller = game.Controller();
    CubeObject& cube = level.At(3);
    cube.SetType(D::LEFT);
    ASSERT_TRUE(game.TapCell(3, 0, 0));  // the cube at x = 2 is in the next cell: a punch
    game.Frame();
    ASSERT_GT(DistanceFromCell(controller, cube), 0.01f) << "the punch has not swung";
    ASSERT_TRUE(game.TapCell(2, 0, 0));  // that cube flies off up
    ASSERT_TRUE(game.TapCell(3, 0, 0));  // mid-punch: now it slides up to x = 1
    EXPECT_EQ(cube.Position.x, 1);
    SettleAll(game);
    EXPECT_TRUE(EveryCubeInPlaySitsOnItsCell(controller));
}

TEST(CubeViewPlacement, ACubeTappedAgainNearTheEndOfItsSlideEndsOnItsCell) {
    Row level({0, 1, 4});
    GameHarness& game = level.game;
    const GameController& controller = game.Controller();
    CubeObject& cube = level.At(4);
    cube.SetType(D::LEFT);
    ASSERT_TRUE(game.TapCell(4, 0, 0));  // slides two cells, over two seconds
    game.Advance(1.8f);
    ASSERT_TRUE(cube.MoveTween().IsActive());
    ASSERT_TRUE(game.TapCell(2, 0, 0));  // its blocker is next to its new cell: it punches
    EXPECT_EQ(cube.Position.x, 2);
    SettleAll(game);
    EXPECT_TRUE(EveryCubeInPlaySitsOnItsCell(controller));
}

}  // namespace
}  // namespace unstack::testing
