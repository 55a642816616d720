/*
 * Checks what a tap on a cube or a press on a booster button does to a short row of cubes: blocked
 * cubes shake, free ones slide or fly off, and a hint stays armed until a cube takes it. Each test
 * builds its row through the harness with the arrows turned up, then points the cubes it needs
 * along the row. The grid is read straight after the click, because it changes within the click,
 * while frames are advanced where a drawn position or a timed button matters. Cubes that will move
 * are looked up before the click, since their cell may be empty afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/core/GameLevel.h"
#include "game/cubes/CubeObject.h"
#include "game/data/GameDataModel.h"
#include "game/data/GameMeta.h"
#include "game/data/GamePrefs.h"
#include "game/level/GameController.h"
#include "game/popups/AddHintPopup.h"
#include "game/popups/PopupsManager.h"
#include "game/signals/CubeSignals.h"
#include "game/signals/TutorialSignals.h"
#include "tests/support/GameHarness.h"
#include "tests/support/RowLevel.h"

namespace unstack::testing {
namespace {

using D = CubeDirectionType;

GameHarness::Options Row(std::vector<int> xs, int level) {
    return RowLevel(std::move(xs), level);
}

// The booster buttons are pressed on a level past the lessons, where both are free to use.
constexpr int kButtonsLevel = 7;
constexpr const char* kHintButton = "Canvas/Boosters/HintButton";
constexpr const char* kUndoButton = "Canvas/Boosters/UndoButton";

// How many cubes in play jitter, as every one does while a hint waits for its target.
std::size_t Jittering(GameHarness& game) {
    const auto& cubes = game.Controller().allCubes;
    // count_if returns a signed difference; the cast lets the result be compared with
    // allCubes.size() without mixing signs.
    return static_cast<std::size_t>(std::count_if(
        cubes.begin(), cubes.end(), [](CubeObject* c) { return c->ShakeHintLocked.IsActive(); }));
}

// Signed distance along x from the rest position: negative means the cube is drawn further toward
// -x.
float Offset(CubeObject& cube, float restX) {
    return cube.GetNode().LocalPosition().x - restX;
}

// A row with cubes at the given x cells. Each arrow is turned up, so no cube points along the row
// until a test sets its type.
struct Row3 {
    GameHarness game;
    explicit Row3(std::vector<int> xs, int level = 3) : game(Row(std::move(xs), level)) {
        for (CubeObject* cube : game.Controller().allCubes) cube->SetType(D::TOP);
    }
    // The cell must hold a cube, as the lookup is dereferenced unchecked. Where an empty cell is a
    // possible answer, the tests call game.CubeAt and compare with nullptr.
    CubeObject& At(int x) { return *game.CubeAt(x, 0, 0); }
};

TEST(TapRules, ABlockerInTheNextCellShakesTheCubeAtOnceAndItsPathOneAfterAnother) {
    // The cube at 4 touches the one at 3, while the one at 0 stands two empty cells further on. It
    // is still expected to shake, so the shake follows the whole path and not just touching cubes.
    Row3 row({0, 3, 4});
    CubeObject& tapped = row.At(4);
    CubeObject& near = row.At(3);
    CubeObject& far = row.At(0);
    tapped.SetType(D::LEFT);
    const float restTapped = tapped.GetNode().LocalPosition().x;
    const float restNear = near.GetNode().LocalPosition().x;
    const float restFar = far.GetNode().LocalPosition().x;
    row.game.Click(tapped);
    EXPECT_TRUE(row.game.Log().Contains("blockCubes.Count > 0"));
    EXPECT_EQ(row.game.CubeAt(4, 0, 0), &tapped);  // nothing moved in the grid

    // When each cube starts to swing, and how far toward -x it goes.
    struct Track {
        CubeObject* cube;
        float rest;
        float restY;
        // Negative means not started yet, so the first frame with a visible offset is recorded
        // once and later frames leave it alone.
        float started = -1.0f;
        float furthest = 0.0f;
    };
    const float restY = tapped.GetNode().LocalPosition().y;
    std::vector<Track> tracks{{&tapped, restTapped, restY}, {&near, restNear, restY}, {&far, restFar, restY}};
    // 60 frames of 0.01 s give 0.6 s, enough for the last cube, which starts near 0.21 s, to swing
    // and come back.
    for (int frame = 1; frame <= 60; ++frame) {
        row.game.Frame(0.01f);
        for (Track& t : tracks) {
            const float offset = Offset(*t.cube, t.rest);
            if (t.started < 0.0f && std::abs(offset) > 1e-4f) t.started = 0.01f * static_cast<float>(frame);
            t.furthest = std::min(t.furthest, offset);
            EXPECT_NEAR(t.cube->GetNode().LocalPosition().y, t.restY, 1e-5f);  // along x only
        }
    }
    // The tolerance admits the first frame alone: a start on frame 2 would read 0.02, which is
    // 0.01 off. The two later checks allow one frame either way.
    EXPECT_NEAR(tracks[0].started, 0.01f, 0.005f);  // at once
    EXPECT_NEAR(tracks[1].started, 0.11f, 0.015f);  // 0.1 s later
    EXPECT_NEAR(tracks[2].started, 0.21f, 0.015f);  // 0.2 s later
    for (const Track& t : tracks) {
        EXPECT_LT(t.furthest, -0.05f);
        EXPECT_NEAR(Offset(*t.cube, t.rest), 0.0f, 1e-4f);  // back where it was
    }
}

TEST(TapRules, ACubeWithRoomSlidesUpToItsBlockerAndTheGridFollowsAtOnce) {
    Row3 row({0, 1, 4});
    CubeObject& tapped = row.At(4);
    tapped.SetType(D::LEFT);
    row.game.Click(tapped);
    EXPECT_EQ(row.game.CubeAt(4, 0, 0), nullptr);
    // The cube passes the empty cell 3 and stops at 2, beside the blocker at 1.
    EXPECT_EQ(row.game.CubeAt(2, 0, 0), &tapped);
    EXPECT_EQ(tapped.Position.x, 2);
    EXPECT_FALSE(row.At(1).ShakeTween.IsActive());
    EXPECT_FALSE(row.At(0).ShakeTween.IsActive());
    row.game.Settle();
    // Cell x is drawn at (x - 2.5) * cubeDistance in this row, so cell 2 rests half a cell left of
    // the origin.
    EXPECT_NEAR(tapped.GetNode().LocalPosition().x, (2.0f - 2.5f) * row.game.Controller().cubeDistance,
                1e-3f);
}

TEST(TapRules, ACellLeftByAFlyingCubeIsFreeAtOnce) {
    Row3 row({0, 1, 4});
    CubeObject& first = row.At(0);
    CubeObject& second = row.At(1);
    first.SetType(D::LEFT);
    second.SetType(D::LEFT);
    row.game.Click(first);
    EXPECT_TRUE(first.Killed());
    // Cell 0 lies on the second cube's way out. If it were freed on landing and not on the tap,
    // this click would find a blocker and the cube would stay in play.
    row.game.Click(second);  // before the first has landed
    EXPECT_TRUE(second.Killed());
    const auto& cubes = row.game.Controller().allCubes;
    EXPECT_EQ(std::count(cubes.begin(), cubes.end(), &second), 0);
}

TEST(TapRules, WithoutHintsTheHintButtonOffersToBuySomeAndTheLevelDoesNotWait) {
    Row3 row({0, 1, 4}, kButtonsLevel);
    row.game.Model().SetHints(0);
    ASSERT_TRUE(row.game.Press(kHintButton));
    auto* popup = row.game.Scene().FindComponent<AddHintPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(row.game.Popups().IsShowed<AddHintPopup>());
    EXPECT_EQ(popup->Type, HintType::HINT);
    EXPECT_EQ(Jittering(row.game), 0u);
    // The level is not waiting for a hint's target: once the offer is closed, a free cube flies.
    row.game.Advance(2.1f);  // the close button shows after two seconds
    ASSERT_TRUE(row.game.Press("Canvas/Popups/AddHintPopup/CloseButton"));
    CubeObject& free = row.At(4);
    row.game.Click(free);
    EXPECT_TRUE(free.Killed());
}

TEST(TapRules, WhileATutorialStepRunsTheHintIsIgnoredAndAnUndoWithNothingToTakeBackKeepsItArmed) {
    Row3 row({0, 1, 4}, kButtonsLevel);
    row.game.Model().SetHints(2);
    // With an undo in stock the later press goes to the undo itself and not to the offer to buy
    // more.
    row.game.Model().AddUndos(1);
    row.game.SceneScope().Bus().Fire(TutorialStartedSignal(1));
    ASSERT_TRUE(row.game.Press(kHintButton));
    EXPECT_EQ(Jittering(row.game), 0u);
    row.game.SceneScope().Bus().Fire(TutorialEndedSignal(1));
    ASSERT_TRUE(row.game.Press(kHintButton));
    const std::size_t inPlay = row.game.Controller().allCubes.size();
    EXPECT_EQ(Jittering(row.game), inPlay);

    // A copy, not a reference: the list after the undo press has to be compared with the list as
    // it stood before it.
    const auto cubes = row.game.Controller().allCubes;
    const std::int32_t undos = row.game.Model().Undos();
    ASSERT_TRUE(row.game.Press(kUndoButton));
    EXPECT_EQ(row.game.Controller().allCubes, cubes);
    EXPECT_EQ(row.game.Model().Undos(), undos);
    EXPECT_EQ(Jittering(row.game), inPlay);
    // Still armed: the next tap turns its cube and uses the hint.
    row.game.Click(row.At(4));
    EXPECT_EQ(row.At(4).Type(), D::BOTTOM);
    // Two hints less one: neither the press ignored during the lesson nor the arming press took a
    // hint; the tap on the cube did.
    EXPECT_EQ(row.game.Model().Hints(), 1);
}

TEST(TapRules, AddedTimeAndARevivesAreCountedAsContinuesOfTheWin) {
    Row3 row({0, 1, 4});
    // The signals are fired directly, with no popup or payment, so the count depends on the
    // signals alone: one revive plus one added time gives 2.
    row.game.SceneScope().Bus().Fire<ReviveGameSignal>();
    row.game.SceneScope().Bus().Fire<AddTimeSignal>();
    EXPECT_TRUE(row.game.Log().Contains("Revive game!"));
    row.game.Solve();
    ASSERT_EQ(row.game.levelFinishes.size(), 1u);
    EXPECT_EQ(row.game.levelFinishes[0].continueValue, 2);
}

}  // namespace
}  // namespace unstack::testing
