/*
 * Plays level 2 to its win twice, once patiently and once tapping a free cube each frame, and
 * checks that the win is reported once and that the victory popup carries the top bar's star
 * count. Starts, finishes, stars and pauses are read from lists the harness fills while the game
 * runs.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/cubes/CubeObject.h"
#include "game/data/GameDataModel.h"
#include "game/data/GamePrefs.h"
#include "game/hud/TopBar.h"
#include "game/level/GameController.h"
#include "game/popups/PopupsManager.h"
#include "game/popups/VictoryPopup.h"
#include "tests/support/GameHarness.h"

namespace unstack::testing {
namespace {

GameHarness::Options AtLevel(int level) {
    GameHarness::Options options;
    options.prepareStore = [level](engine::KeyValueStore& store) { store.SetInt(GamePrefs::LEVEL, level); };
    return options;
}

TEST(PlayLevel, ALevelPlayedToTheWinOpensTheVictoryPopupOnceWithTheTopBarsStars) {
    GameHarness game(AtLevel(2));
    ASSERT_FALSE(game.Controller().allCubes.empty());
    ASSERT_EQ(game.levelStarts.size(), 1u);
    EXPECT_EQ(game.levelStarts[0].level, 2);
    game.Solve(/*patient=*/true);
    ASSERT_EQ(game.levelFinishes.size(), 1u);
    EXPECT_EQ(game.levelFinishes[0].result, LevelResult::win);
    EXPECT_EQ(game.levelFinishes[0].level, 2);
    EXPECT_FALSE(game.levelFinishes[0].isRandomLevel);
    EXPECT_FLOAT_EQ(game.levelFinishes[0].progress, 1.0f);  // every cube had landed
    ASSERT_TRUE(game.Popups().IsShowed<VictoryPopup>());
    auto* victory = game.Scene().FindComponent<VictoryPopup>();
    ASSERT_NE(victory, nullptr);
    ASSERT_FALSE(game.stars.empty());
    // The landing that won the level earned its stars before the popup took the count.
    EXPECT_EQ(victory->StarsCount, game.Bar().GetStars());
    EXPECT_GT(victory->StarsCount, 0);
    // Compares the whole list, so a second pause or an early resume would fail too.
    EXPECT_EQ(game.pauses, std::vector<bool>{true});  // the popup paused the game
}

TEST(PlayLevel, CubesStillFlyingWhenTheLastLeavesTheGridWinOnceWhenTheLastOneLands) {
    GameHarness game(AtLevel(2));
    // A cube leaves allCubes when it leaves the grid but stays in Container until it lands, so the
    // two counts tell flying cubes from waiting ones.
    GameController& controller = game.Controller();
    // A quick player: a free cube every frame, without waiting for any to land.
    for (int i = 0; i < 1000 && !controller.allCubes.empty(); ++i) {
        // When no cube is free, the frame passes without a click.
        if (CubeObject* cube = game.FreeCube()) game.Click(*cube);
        game.Frame();
    }
    ASSERT_TRUE(controller.allCubes.empty());
    EXPECT_GT(controller.Container->ChildCount(), 1u);  // several still flying
    // The popup is checked before each frame, so it may open in the very frame of the last
    // landing. The limit of 600 stops a stuck flight, which the child count below then reports.
    for (int i = 0; i < 600 && controller.Container->ChildCount() > 0; ++i) {
        ASSERT_FALSE(game.Popups().IsShowed<VictoryPopup>()) << "opened before the last landing";
        game.Frame();
    }

    ASSERT_EQ(game.levelFinishes.size(), 1u);
    EXPECT_EQ(game.levelFinishes[0].result, LevelResult::win);
    EXPECT_FLOAT_EQ(game.levelFinishes[0].progress, 1.0f);  // every cube had landed
    EXPECT_EQ(controller.Container->ChildCount(), 0u);
    ASSERT_TRUE(game.Popups().IsShowed<VictoryPopup>());
    EXPECT_EQ(game.Scene().FindComponent<VictoryPopup>()->StarsCount, game.Bar().GetStars());
}

}  // namespace
}  // namespace unstack::testing
