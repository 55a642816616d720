// The level's countdown against the things that race it: the last cube's flight, the videos and
// interstitials that take the screen, and the stars the last landings earn.
#include <gtest/gtest.h>

#include <functional>
#include <numeric>
#include <string>
#include <vector>

#include "engine/ui/Label.h"
#include "game/ads/AdsService.h"
#include "game/cubes/CubeObject.h"
#include "game/data/GameDataModel.h"
#include "game/data/GameMeta.h"
#include "game/data/GamePrefs.h"
#include "game/hud/TopBar.h"
#include "game/level/GameController.h"
#include "game/popups/AddHintPopup.h"
#include "game/popups/PopupsManager.h"
#include "game/popups/TimesUpPopup.h"
#include "game/popups/VictoryPopup.h"
#include "game/signals/AdsSignals.h"
#include "game/signals/CubeSignals.h"
#include "tests/support/FakeAdsMediation.h"
#include "tests/support/GameHarness.h"
#include "tests/support/RowLevel.h"

namespace unstack::testing {
namespace {

using D = CubeDirectionType;

constexpr const char* kBooster = "Canvas/Popups/AddHintPopup/";
constexpr const char* kTimesUp = "Canvas/Popups/TimesUpPopup/";

struct Stock {
    std::int32_t coins = 0;
    std::int32_t undos = 0;
};

// Level 7 (its boosters unlocked, no rating) as a row of cubes at x = 0, 2 and 4 with one more above x = 0,
// all arrows up: every cube but (0, 0) flies off at once, (0, 0) once the cube above it has gone. The level is
// timed, and its 60 s count down from the player's first tap: a tap on (0, 0), which is blocked and stays. The real ads service runs over the scripted SDK, started and consented, and
// may show an interstitial at any moment; the in-level interstitial is off, as it pauses on its own.
struct ClockedRow {
    explicit ClockedRow(Stock stock = {}) : game(Options(stock)) {
        sdk.ReportInitialized();
        for (CubeObject* cube : game.Controller().allCubes) cube->SetType(D::TOP);
        game.SceneScope().Bus().Subscribe<TimeIsOverSignal>(
            std::function<void(const TimeIsOverSignal&)>([this](const TimeIsOverSignal&) { ++timesUp; }));
        EXPECT_FALSE(game.Bar().IsCounting());
        EXPECT_TRUE(game.TapCell(0, 0, 0));
        EXPECT_TRUE(game.Bar().IsCounting());
    }

    GameHarness::Options Options(Stock stock) {
        GameHarness::Options options = RowLevel({0, 2, 4}, 7);
        const auto row = options.configure;
        options.configure = [row](GameMeta& meta) {
            row(meta);
            meta.TimedLevels = true;
            meta.FirstTimedLevel = 1;
            meta.InGameInterstitialEnabled = false;
            meta.StartInterstitialLevel = 0;
            meta.InterstitialTimeOut = 0;
            meta.RewardedTimeOut = 0;
        };
        const auto level = options.prepareStore;
        options.prepareStore = [level, stock](engine::KeyValueStore& store) {
            level(store);
            store.SetInt(GamePrefs::COINS, stock.coins);
            store.SetInt(GamePrefs::HINTS, 0);
            store.SetInt(GamePrefs::UNDOS, stock.undos);
            store.SetInt(AdsService::HAS_CONSENT_KEY, 1);
        };
        options.installProject = [this](engine::DiContainer& project) {
            project.BindInstance<engine::IAdsMediation>(sdk);
        };
        return options;
    }

    void Tap(int x, int y) { ASSERT_TRUE(game.TapCell(x, y, 0)) << "cell " << x << "," << y; }
    // Sends the free cubes and lets them land: (0, 0) is the last one left.
    void ClearAllButTheLast() {
        for (const int x : {2, 4}) Tap(x, 0);
        game.Click(*game.CubeAt(0, 1, 0));
        game.Settle();
        ASSERT_EQ(game.Controller().allCubes.size(), 1u);
    }
    // Plays on until `left` seconds of the level's time remain.
    void RunDownTo(float left) {
        const int seconds = game.Model().GetCurrentLevelData()->GetSeconds();
        for (int i = 0; i < 10000 && game.Bar().AllTime() < seconds - 1; ++i) game.Frame(0.05f);
        game.Advance(1.0f - left, 0.05f);
    }
    float TimeScale() { return game.Engine().GetClock().TimeScale(); }

    FakeAdsMediation sdk;  // before the game, which holds it
    GameHarness game;
    int timesUp = 0;
};

// ---- The last cube against the countdown --------------------------------------------------------

TEST(LevelClock, TheTapThatSendsTheLastCubeWinsAndTheCountdownStopsThere) {
    ClockedRow row;
    row.ClearAllButTheLast();
    row.RunDownTo(0.5f);
    ASSERT_TRUE(row.game.Bar().IsCounting());
    const int ticked = row.game.Bar().AllTime();

    // Its flight takes longer than the half second left.
    ASSERT_GT(row.game.CubeAt(0, 0, 0)->KillDuration, 0.5f);
    row.Tap(0, 0);
    EXPECT_FALSE(row.game.Bar().IsCounting());
    row.game.Advance(3.0f, 0.05f);

    EXPECT_EQ(row.timesUp, 0);
    EXPECT_FALSE(row.game.Popups().IsShowed<TimesUpPopup>());
    EXPECT_EQ(row.game.Bar().AllTime(), ticked);
    ASSERT_TRUE(row.game.Popups().IsTop<VictoryPopup>());
    ASSERT_EQ(row.game.levelFinishes.size(), 1u);
    EXPECT_EQ(row.game.levelFinishes[0].result, LevelResult::win);
    EXPECT_EQ(row.game.levelFinishes[0].time, ticked);

    // The next level starts clear, on its own full time.
    row.game.Advance(3.0f);  // the way on is offered once the stars have flown
    ASSERT_TRUE(row.game.Press("Canvas/Popups/VictoryPopup/SecondNextLevel"));
    EXPECT_EQ(row.game.Model().Level(), 8);
    EXPECT_TRUE(row.game.Popups().OpenWindows().empty());
    EXPECT_FALSE(row.game.Bar().IsCounting());
    row.game.Advance(5.0f, 0.25f);
    EXPECT_EQ(row.timesUp, 0);
    EXPECT_TRUE(row.game.Popups().OpenWindows().empty());
    EXPECT_EQ(row.game.Model().GetCoins(), 0);
}

// The undo may still call the last cube back while it flies: the level is in play again, on the
// time it had left.
TEST(LevelClock, AnUndoThatCallsTheLastCubeBackGivesTheLevelItsCountdownBack) {
    ClockedRow row({.coins = 0, .undos = 1});
    row.ClearAllButTheLast();
    row.RunDownTo(10.5f);
    const int ticked = row.game.Bar().AllTime();
    row.Tap(0, 0);
    row.game.Advance(0.5f, 0.05f);
    EXPECT_FALSE(row.game.Bar().IsCounting());
    ASSERT_TRUE(row.game.Press("Canvas/Boosters/UndoButton"));
    ASSERT_EQ(row.game.Controller().allCubes.size(), 1u);
    EXPECT_TRUE(row.game.Bar().IsCounting());
    EXPECT_EQ(row.game.Bar().AllTime(), ticked);

    // The flight that was called back wins nothing; the time left runs out as ever.
    row.game.Advance(10.5f, 0.05f);
    EXPECT_FALSE(row.game.Popups().IsShowed<VictoryPopup>());
    EXPECT_TRUE(row.game.Popups().IsTop<TimesUpPopup>());
    EXPECT_EQ(row.timesUp, 1);
}

TEST(LevelClock, TimeThatRunsOutBeforeTheLastTapEndsTheLevelAndTheCubeStaysUntilTimeIsBought) {
    const std::int32_t price = GameHarness().Meta().CostOfTime;
    ClockedRow row({.coins = price});
    row.ClearAllButTheLast();
    row.RunDownTo(0.0f);
    row.game.Advance(0.5f, 0.05f);
    ASSERT_TRUE(row.game.Popups().IsTop<TimesUpPopup>());
    EXPECT_EQ(row.timesUp, 1);

    // The popup covers the cube; a click that reaches it anyway sends nothing.
    CubeObject* last = row.game.CubeAt(0, 0, 0);
    EXPECT_FALSE(row.game.TapCell(0, 0, 0));
    row.game.Click(*last);
    row.game.Advance(2.0f, 0.05f);
    EXPECT_EQ(row.game.Controller().allCubes.size(), 1u);
    EXPECT_FALSE(row.game.Popups().IsShowed<VictoryPopup>());
    EXPECT_TRUE(row.game.levelFinishes.empty());

    ASSERT_TRUE(row.game.Press(std::string(kTimesUp) + "BuyButton"));
    EXPECT_EQ(row.game.Model().GetCoins(), 0);
    EXPECT_TRUE(row.game.Bar().IsCounting());
    row.Tap(0, 0);
    EXPECT_FALSE(row.game.Bar().IsCounting());
    row.game.Advance(3.0f, 0.05f);
    EXPECT_TRUE(row.game.Popups().IsTop<VictoryPopup>());
    EXPECT_EQ(row.timesUp, 1);
}

// ---- Ads stop the clock -------------------------------------------------------------------------

TEST(LevelClock, AHintOrUndoVideoHoldsTheCountdownForAsLongAsItPlays) {
    struct Case {
        const char* button;
        bool rewarded;
    };
    for (const Case& c : {Case{"Canvas/Boosters/HintButton", true}, Case{"Canvas/Boosters/UndoButton", true},
                          Case{"Canvas/Boosters/HintButton", false}}) {
        SCOPED_TRACE(std::string(c.button) + (c.rewarded ? " watched" : " closed early"));
        ClockedRow row;
        row.sdk.FinishRewardedLoad(true);
        row.game.Advance(2.0f, 0.25f);
        ASSERT_TRUE(row.game.Press(c.button));
        ASSERT_TRUE(row.game.Popups().IsShowed<AddHintPopup>());
        row.game.Advance(0.5f);
        const int ticked = row.game.Bar().AllTime();
        ASSERT_TRUE(row.game.Press(std::string(kBooster) + "WatchButton"));
        ASSERT_EQ(row.sdk.rewardedShows, 1);
        EXPECT_TRUE(row.game.Popups().OpenWindows().empty());

        // A video longer than the level's whole time.
        row.game.Advance(75.0f, 0.25f);
        EXPECT_EQ(row.game.Bar().AllTime(), ticked);
        EXPECT_EQ(row.timesUp, 0);
        EXPECT_EQ(row.TimeScale(), 0.0f);
        // The video covers the level: a click that gets through sends nothing.
        row.game.Click(*row.game.CubeAt(2, 0, 0));
        row.game.Advance(1.5f, 0.05f);
        EXPECT_EQ(row.game.Controller().allCubes.size(), 4u);

        row.sdk.PlayRewarded(/*clicked=*/false, c.rewarded);
        EXPECT_EQ(row.game.Model().Hints() + row.game.Model().Undos(), c.rewarded ? 1 : 0);
        EXPECT_EQ(row.TimeScale(), 1.0f);
        row.game.Advance(1.1f, 0.05f);
        EXPECT_EQ(row.game.Bar().AllTime(), ticked + 1);
    }
}

// What takes the screen, and what is left holding the game when it ends.
TEST(LevelClock, EveryAdHoldsTheCountdownAndItsEndLeavesAPopupsPauseInPlace) {
    enum class Ad { rewardedAlone, interstitialAlone, coinVideoInTheBoosterPopup };
    for (const Ad ad : {Ad::rewardedAlone, Ad::interstitialAlone, Ad::coinVideoInTheBoosterPopup}) {
        SCOPED_TRACE(static_cast<int>(ad));
        ClockedRow row;
        row.sdk.FinishRewardedLoad(true);
        row.sdk.FinishInterstitialLoad(true);
        row.game.Advance(2.0f, 0.25f);
        int ended = 0;
        const auto end = [&ended] { ++ended; };
        engine::SignalBus& bus = row.game.SceneScope().Bus();
        if (ad == Ad::rewardedAlone) {
            bus.Fire(ShowRewardedAdsSignal(RewardedAdsAction(RewardedAdsPlacement::add_shuffle, end, end)));
        } else if (ad == Ad::interstitialAlone) {
            bus.Fire(
                ShowInterstitialAdsSignal(InterstitialAdsAction(InterstitialAdsPlacement::restart, end)));
        } else {
            ASSERT_TRUE(row.game.Press("Canvas/Boosters/HintButton"));
            row.game.Advance(0.5f);
            ASSERT_TRUE(row.game.Press(std::string(kBooster) + "GetMoneyButton"));
        }
        ASSERT_EQ(row.sdk.rewardedShows + row.sdk.interstitialShows, 1);
        const int ticked = row.game.Bar().AllTime();
        row.game.Advance(10.0f, 0.25f);
        EXPECT_EQ(row.game.Bar().AllTime(), ticked);
        EXPECT_TRUE(row.game.Controller().isPause);

        if (ad == Ad::interstitialAlone) {
            row.sdk.PlayInterstitial();
        } else {
            row.sdk.PlayRewarded(/*clicked=*/false, /*rewarded=*/true);
        }
        row.game.Advance(3.0f, 0.25f);
        if (ad == Ad::coinVideoInTheBoosterPopup) {
            // The popup that stays open still holds the game.
            EXPECT_TRUE(row.game.Popups().IsShowed<AddHintPopup>());
            EXPECT_EQ(row.game.Model().GetCoins(), row.game.Meta().CoinsByAds);
            EXPECT_EQ(row.game.Bar().AllTime(), ticked);
            EXPECT_TRUE(row.game.Controller().isPause);
            ASSERT_TRUE(row.game.Press(std::string(kBooster) + "CloseButton"));
            row.game.Advance(3.0f, 0.25f);
        } else {
            EXPECT_EQ(ended, 1);
        }
        EXPECT_FALSE(row.game.Controller().isPause);
        EXPECT_EQ(row.game.Bar().AllTime(), ticked + 3);
    }
}

// ---- Stars --------------------------------------------------------------------------------------

TEST(LevelClock, TheVictoryPaysEveryStarTheTopBarShows) {
    for (const bool patient : {true, false}) {
        SCOPED_TRACE(patient ? "patient" : "quick");
        GameHarness::Options options;
        options.prepareStore = [](engine::KeyValueStore& store) { store.SetInt(GamePrefs::LEVEL, 2); };
        options.configure = [](GameMeta& meta) {
            meta.TimedLevels = true;
            meta.FirstTimedLevel = 1;
        };
        GameHarness game(options);
        game.Solve(patient);
        game.Advance(1.0f);

        ASSERT_TRUE(game.Popups().IsShowed<VictoryPopup>());
        ASSERT_EQ(game.levelFinishes.size(), 1u);
        const auto* victory = game.Scene().FindComponent<VictoryPopup>();
        const std::int32_t earned = std::accumulate(game.stars.begin(), game.stars.end(), 0);
        EXPECT_GT(earned, 0);
        EXPECT_EQ(game.Bar().GetStars(), earned);
        EXPECT_EQ(victory->StarsCount, earned);
        EXPECT_EQ(
            game.Scene().Find("Canvas/Popups/VictoryPopup/StarsText")->GetComponent<engine::Label>()->text,
            std::to_string(earned));
    }
}

}  // namespace
}  // namespace unstack::testing
