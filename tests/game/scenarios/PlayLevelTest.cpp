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
    // The landing that won the level earned its stars after the popup took the count.
    EXPECT_EQ(victory->StarsCount + game.stars.back(), game.Bar().GetStars());
    EXPECT_GT(victory->StarsCount, 0);
    EXPECT_EQ(game.pauses, std::vector<bool>{true});  // the popup paused the game
}

TEST(PlayLevel, CubesStillFlyingWhenTheLastLeavesTheGridWinOnceAtTheFirstLanding) {
    GameHarness game(AtLevel(2));
    const auto cubes = game.Controller().allCubes.size();
    game.Solve(/*patient=*/false);
    ASSERT_EQ(game.levelFinishes.size(), 1u);
    // Progress counts the views still shown: the ones in flight when the first one landed.
    const float progress = game.levelFinishes[0].progress;
    EXPECT_LT(progress, 1.0f);
    const float inFlight = (1.0f - progress) * static_cast<float>(cubes);
    EXPECT_NEAR(inFlight, std::round(inFlight), 1e-4f);
    EXPECT_GE(inFlight, 1.0f);
    EXPECT_EQ(game.Controller().Container->ChildCount(), 0u);  // all of them landed afterwards
}

}  // namespace
}  // namespace unstack::testing
