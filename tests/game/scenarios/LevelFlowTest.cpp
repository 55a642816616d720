/*
 * Plays stretches of the real game through GameHarness and checks how a level starts, restarts,
 * pauses, is timed, is won and is remembered. Tests seed a key-value store, let the harness build
 * the game on it, then act by button presses, screen taps, direct cube clicks or signals fired on
 * the scene's bus. Results are read from the model, the popups and the harness's own records, such
 * as levelFinishes and levelStarts. Those records grow from the harness's construction on, so a
 * count of level starts includes the one the game makes by itself.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <map>
#include <tuple>

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Label.h"
#include "game/cubes/CubeObject.h"
#include "game/data/GameDataModel.h"
#include "game/data/GamePrefs.h"
#include "game/hud/TopBar.h"
#include "game/level/GameController.h"
#include "game/popups/PausePopup.h"
#include "game/popups/PopupsManager.h"
#include "game/popups/RateUsPopup.h"
#include "game/popups/VictoryPopup.h"
#include "game/signals/CubeSignals.h"
#include "platform/storage/SqliteStore.h"
#include "tests/support/GameHarness.h"

namespace unstack::testing {
namespace {

using Arrows = std::map<std::tuple<int, int, int>, CubeDirectionType>;

// Keyed by cell rather than by cube pointer or list order, so a rebuilt level compares equal to
// the old one when the same cells hold the same arrows. A cube that has left allCubes has no
// entry.
Arrows ArrowsOf(GameController& controller) {
    Arrows arrows;
    for (CubeObject* cube : controller.allCubes) {
        arrows[{cube->Position.x, cube->Position.y, cube->Position.z}] = cube->Type();
    }
    return arrows;
}

constexpr const char* kHintButton = "Canvas/Boosters/HintButton";

// The count on the hint button's badge.
std::string HintBadge(GameHarness& game) {
    return game.Scene().Find(std::string(kHintButton) + "/Badge/Count")->GetComponent<engine::Label>()->text;
}

// Both keys are overwritten each time the options start a game, so they would put a reused store
// back to `level`. `rated` matters on levels 6, 10 and 20, where an unrated player gets the rating
// popup over the level.
GameHarness::Options AtLevel(int level, bool rated = false) {
    GameHarness::Options options;
    options.prepareStore = [level, rated](engine::KeyValueStore& store) {
        store.SetInt(GamePrefs::LEVEL, level);
        store.SetInt(GamePrefs::RATED, rated ? 1 : 0);
    };
    return options;
}

TEST(LevelFlow, RestartReportsALossWithItsProgressAndRebuildsTheSameArrows) {
    GameHarness game(AtLevel(7));
    const Arrows before = ArrowsOf(game.Controller());
    const auto total = before.size();
    // Take two cubes off and let them land.
    for (int i = 0; i < 2; ++i) {
        // Asked for afresh each round: the cube taken before has gone, and its leaving may have
        // freed others.
        CubeObject* cube = game.FreeCube();
        ASSERT_NE(cube, nullptr);
        game.Click(*cube);
        game.Settle();
    }
    game.Controller().Revive();  // a continue counted in this attempt
    game.SceneScope().Bus().Fire<RestartGameSignal>();
    ASSERT_EQ(game.levelFinishes.size(), 1u);
    const auto& report = game.levelFinishes[0];
    EXPECT_EQ(report.result, LevelResult::lose);
    EXPECT_EQ(report.level, 7);
    EXPECT_EQ(report.continueValue, 1);
    // Progress is the share of the level's cubes removed, with the total taken before the first
    // click: two gone out of 40 would give 0.05.
    EXPECT_FLOAT_EQ(report.progress, 2.0f / static_cast<float>(total));
    EXPECT_TRUE(game.Log().Contains("Restart game!"));
    EXPECT_EQ(ArrowsOf(game.Controller()), before);
    // One start from the harness's construction and one from the restart.
    EXPECT_EQ(game.levelStarts.size(), 2u);

    // The same level again, now with no cube removed and no continue: the menu's restart is
    // reported as `restart` rather than `lose`, and progress is 0.
    game.SceneScope().Bus().Fire<RestartGameFromMenuSignal>();
    ASSERT_EQ(game.levelFinishes.size(), 2u);
    EXPECT_EQ(game.levelFinishes[1].result, LevelResult::restart);
    EXPECT_EQ(game.levelFinishes[1].continueValue, 0);  // the continue went with the attempt
    EXPECT_FLOAT_EQ(game.levelFinishes[1].progress, 0.0f);
    EXPECT_TRUE(game.Log().Contains("Restart game from menu!"));
    EXPECT_EQ(ArrowsOf(game.Controller()), before);
}

TEST(LevelFlow, AHintReversesExactlyOneCubeAndUsesOneHint) {
    GameHarness game(AtLevel(7));
    // Two hints, so that using one leaves a count that differs from both the start and zero.
    game.Model().SetHints(2);
    const Arrows before = ArrowsOf(game.Controller());
    ASSERT_TRUE(game.Press(kHintButton));
    // The lock mark on every cube is how the waiting mode shows: the next cube clicked takes the
    // hint.
    for (CubeObject* cube : game.Controller().allCubes) EXPECT_TRUE(cube->ShakeHintLocked.IsActive());
    game.Advance(0.2f);

    CubeObject* target = game.FreeCube();  // free: without the hint it would fly off
    ASSERT_NE(target, nullptr);
    const std::tuple<int, int, int> cell{target->Position.x, target->Position.y, target->Position.z};
    // Drops the sounds made so far, the button's press among them, so the check below sees the
    // cube's click alone.
    game.sounds.clear();
    game.Click(*target);
    EXPECT_EQ(game.sounds, std::vector<std::string>{"click"});
    EXPECT_EQ(game.Model().Hints(), 1);
    EXPECT_EQ(HintBadge(game), "1");
    // The expected map differs from the first snapshot in one cell, so comparing whole maps also
    // proves that no other cube turned or left.
    Arrows expected = before;
    expected[cell] = Opposite(before.at(cell));
    EXPECT_EQ(ArrowsOf(game.Controller()), expected);
    for (CubeObject* cube : game.Controller().allCubes) EXPECT_FALSE(cube->ShakeHintLocked.IsActive());
    EXPECT_EQ(game.Controller().allCubes.size(), before.size());  // nothing removed

    // Pressing twice leaves the waiting mode without using a hint: the next free cube flies off.
    ASSERT_TRUE(game.Press(kHintButton));
    ASSERT_TRUE(game.Press(kHintButton));
    for (CubeObject* cube : game.Controller().allCubes) EXPECT_FALSE(cube->ShakeHintLocked.IsActive());
    EXPECT_EQ(game.Model().Hints(), 1);
    CubeObject* free = game.FreeCube();
    ASSERT_NE(free, nullptr);
    // Kept from before the click, to show that the cube flew off with its arrow as it was instead
    // of being reversed.
    const CubeDirectionType arrow = free->Type();
    game.Click(*free);
    EXPECT_TRUE(free->Killed());
    EXPECT_EQ(free->Type(), arrow);
}

TEST(LevelFlow, ATapWhilePausedDoesNothingAndPlaysNoSound) {
    GameHarness game(AtLevel(3));
    ASSERT_TRUE(game.Press("Canvas/TopBar/PauseButton"));
    ASSERT_TRUE(game.Popups().IsShowed<PausePopup>());
    EXPECT_TRUE(game.Controller().isPause);
    EXPECT_EQ(game.Engine().GetClock().TimeScale(), 0.0f);

    CubeObject* cube = game.FreeCube();
    ASSERT_NE(cube, nullptr);
    // The popup's backdrop takes the tap; a click that reaches the cube anyway is ignored.
    EXPECT_FALSE(game.TapCell(cube->Position.x, cube->Position.y, cube->Position.z));
    game.sounds.clear();
    // Click goes straight to the cube, past the screen and what covers it, so this checks the
    // controller's own pause and not just the backdrop.
    game.Click(*cube);
    EXPECT_TRUE(game.sounds.empty());
    EXPECT_EQ(game.CubeAt(cube->Position.x, cube->Position.y, cube->Position.z), cube);
    EXPECT_FALSE(cube->Killed());

    ASSERT_TRUE(game.Press("Canvas/Popups/PausePopup/ContinueButton"));
    EXPECT_FALSE(game.Controller().isPause);
    EXPECT_EQ(game.Engine().GetClock().TimeScale(), 1.0f);
    // One entry for each change of the pause: a repeated notice from the popup's opening or
    // closing would fail here.
    EXPECT_EQ(game.pauses, (std::vector<bool>{true, false}));
}

TEST(LevelFlow, ATapOnAVisibleFreeCubeThroughTheScreenSendsItOff) {
    GameHarness game(AtLevel(2));
    GameController& controller = game.Controller();
    bool tapped = false;
    // Walks a copy, as a tap that lands takes its cube out of allCubes.
    for (CubeObject* cube : std::vector<CubeObject*>(controller.allCubes)) {
        // An empty path means nothing stands in the cube's way; a blocked cube would stay where it
        // is when tapped.
        if (!controller.ProcessPath(*cube).empty()) continue;
        // TapCell refuses cubes hidden behind others: those the player cannot reach from here.
        if (!game.TapCell(cube->Position.x, cube->Position.y, cube->Position.z)) continue;
        tapped = true;
        EXPECT_TRUE(cube->Killed());
        EXPECT_EQ(game.CubeAt(cube->Position.x, cube->Position.y, cube->Position.z), nullptr);
        EXPECT_TRUE(game.Log().Contains("Cube click"));
        break;
    }
    EXPECT_TRUE(tapped) << "no free cube shows on screen";
}

TEST(LevelFlow, TheRatePromptOpensOnLevelsSixTenAndTwentyOncePerLevelNumber) {
    GameHarness game(AtLevel(6));
    EXPECT_TRUE(game.Popups().IsShowed<RateUsPopup>());
    ASSERT_TRUE(game.Press("Canvas/Popups/RateUsPopup/CloseButton"));
    game.SceneScope().Bus().Fire<RestartGameSignal>();  // the same level again: no second prompt
    EXPECT_FALSE(game.Popups().IsShowed<RateUsPopup>());

    // Moves forward only: a level at or below the current one skips the loop and just starts the
    // current level again. The signal is needed as well, since the prompt comes with a level's
    // start and not with the change of number.
    const auto goTo = [&game](int level) {
        while (game.Model().Level() < level) game.Model().TurnNextLevel();
        game.SceneScope().Bus().Fire<StartGameSignal>();
    };
    goTo(7);
    EXPECT_FALSE(game.Popups().IsShowed<RateUsPopup>());
    goTo(10);
    EXPECT_TRUE(game.Popups().IsShowed<RateUsPopup>());
    ASSERT_TRUE(game.Press("Canvas/Popups/RateUsPopup/CloseButton"));
    goTo(20);
    EXPECT_TRUE(game.Popups().IsShowed<RateUsPopup>());
}

TEST(LevelFlow, ARatedPlayerIsNeverAskedToRate) {
    for (int level : {6, 10, 20}) {
        // A new harness for each level, whose first start is already on a level that prompts an
        // unrated player.
        GameHarness game(AtLevel(level, /*rated=*/true));
        EXPECT_FALSE(game.Popups().IsShowed<RateUsPopup>()) << level;
    }
}

// The first levels are learnt without a clock; from level 11 the countdown waits for the player's
// first tap or turn, however long they look at the shape before it.
TEST(LevelFlow, ACountdownWaitsForTheFirstMoveAndTheFirstTenLevelsHaveNone) {
    struct Case {
        int level;
        bool timed;
        bool turnFirst;  // the first move is a turn rather than a tap
    };
    // Levels 10 and 11 sit on either side of the limit; a tap and a turn are each tried with and
    // without a clock.
    for (const Case c : {Case{2, false, false}, Case{7, false, true}, Case{10, false, false}, Case{11, true, false},
                         Case{12, true, true}}) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        GameHarness game(AtLevel(c.level, /*rated=*/true));  // no rating prompt over level 10
        EXPECT_EQ(game.Bar().HasClock(), c.timed);
        EXPECT_EQ(game.Scene().Find("Canvas/TopBar/Timer")->ActiveSelf(), c.timed);
        // Half a minute of looking at the shape: even on a timed level no second may be counted.
        game.Advance(30.0f, 0.25f);
        EXPECT_EQ(game.Bar().AllTime(), 0);
        EXPECT_FALSE(game.Bar().IsCounting());

        if (c.turnFirst) {
            game.TurnShape();
        } else {
            bool tapped = false;
            for (CubeObject* cube : std::vector<CubeObject*>(game.Controller().allCubes)) {
                // Any cube that can be reached on screen will do, free or blocked, as the tap
                // itself is the first move.
                if (game.TapCell(cube->Position.x, cube->Position.y, cube->Position.z)) {
                    tapped = true;
                    break;
                }
            }
            ASSERT_TRUE(tapped) << "no cube shows on screen";
        }
        EXPECT_EQ(game.Bar().IsCounting(), c.timed);
        // Ends one 0.05 s step past two seconds, so rounding in the summed steps can't leave the
        // second tick just out of reach. AllTime counts whole seconds and reads 2.
        game.Advance(2.05f, 0.05f);
        EXPECT_EQ(game.Bar().AllTime(), c.timed ? 2 : 0);
    }

    // Level 11 has a clock by default, as the cases above show, so here only the TimedLevels
    // switch can be what keeps it at 0.
    GameHarness::Options literal = AtLevel(11);
    literal.configure = [](GameMeta& meta) { meta.TimedLevels = false; };
    GameHarness untimed(literal);
    untimed.TurnShape();
    untimed.Advance(2.05f);
    EXPECT_EQ(untimed.Bar().AllTime(), 0);
}

TEST(LevelFlow, ProgressSurvivesARestartOfTheProcess) {
    namespace fs = std::filesystem;
    // The process id keeps test processes running at the same time out of each other's folder; the
    // removal that follows clears what an earlier run with the same id may have left.
    const fs::path folder = fs::temp_directory_path() / ("unstack-progress-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    const fs::path file = folder / "prefs.db";
    const auto open = [&file] {
        auto opened = platform::SqliteStore::Open(file);
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and this lambda
        // has to return the store.
        EXPECT_TRUE(opened) << opened.error;
        return std::shared_ptr<engine::KeyValueStore>(std::move(opened.store));
    };
    {
        // The block's end destroys both the game and the options that share the store, so the
        // second block reads what reached the file and not an object still in memory.
        GameHarness::Options options;
        options.store = open();
        options.prepareStore = [](engine::KeyValueStore& store) { store.SetInt(GamePrefs::LEVEL, 2); };
        GameHarness game(options);
        game.Model().AddCoins(25);
        game.Solve();
        game.Advance(3.0f);  // the victory popup offers the way on once the stars have flown
        ASSERT_TRUE(game.Press("Canvas/Popups/VictoryPopup/SecondNextLevel"));
        EXPECT_EQ(game.Model().Level(), 3);
    }
    {
        // No prepareStore this time: the level and the coins can come only from the file.
        GameHarness::Options options;
        options.store = open();
        GameHarness game(options);
        EXPECT_EQ(game.Model().Level(), 3);
        // The 25 coins added by hand on top of the starting ones: the win and this way on to the
        // next level pay none.
        EXPECT_EQ(game.Model().GetCoins(), game.Meta().StartCoins + 25);
        EXPECT_EQ(game.Model().GamesPlayed(), 3);  // level 2, level 3, and level 3 again after the restart
        // The record belongs to this harness, so the starts of the first run aren't in it.
        ASSERT_EQ(game.levelStarts.size(), 1u);
        EXPECT_EQ(game.levelStarts[0].level, 3);
    }
    fs::remove_all(folder);
}

TEST(LevelFlow, TheNextLevelButtonCompletesTheLevelAndBuildsTheNext) {
    GameHarness game(AtLevel(2));
    game.Solve();
    game.Advance(3.0f);  // the victory popup offers the way on once the stars have flown
    ASSERT_TRUE(game.Press("Canvas/Popups/VictoryPopup/SecondNextLevel"));
    EXPECT_FALSE(game.Popups().IsShowed<VictoryPopup>());
    EXPECT_EQ(game.Model().Level(), 3);
    // Entry 0 is level 2, started with the harness; entry 1 is the level the button built.
    ASSERT_EQ(game.levelStarts.size(), 2u);
    EXPECT_EQ(game.levelStarts[1].level, 3);
    EXPECT_FALSE(game.Controller().allCubes.empty());
    EXPECT_FALSE(game.Controller().isPause);
    EXPECT_TRUE(game.Log().Contains("Start game!"));
}

}  // namespace
}  // namespace unstack::testing
