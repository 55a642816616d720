// A frame clock fed a wild reading (a machine that slept, a timer that ran back, a broken value)
// while the device's calendar is set back and forth: the game's timing holds.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <optional>

#include "engine/time/ManualWallClock.h"
#include "game/ads/AdsService.h"
#include "game/data/GameMeta.h"
#include "game/data/GamePrefs.h"
#include "game/hud/TopBar.h"
#include "game/popups/PopupsManager.h"
#include "game/popups/TimesUpPopup.h"
#include "game/signals/AdsSignals.h"
#include "tests/support/FakeAdsMediation.h"
#include "tests/support/GameHarness.h"

namespace unstack::testing {
namespace {

using namespace std::chrono;

constexpr float kStep = 0.25f;

struct Trouble {
    const char* name;
    float frame;           // the one frame the loop measured
    seconds calendarJump;  // what the device's calendar did meanwhile
};

// Level 9 (a two-minute countdown once made timed, no rating or tiles popup), its shape turned once
// so that the countdown runs, ads consented and loaded.
struct TimedGame {
    FakeAdsMediation sdk;
    engine::ManualWallClock calendar{engine::LocalTime(local_days(year(2026) / 12 / 23)) + hours(18)};
    std::optional<GameHarness> game;

    TimedGame() {
        GameHarness::Options options;
        options.prepareStore = [](engine::KeyValueStore& store) {
            store.SetInt(GamePrefs::LEVEL, 9);
            store.SetInt(AdsService::HAS_CONSENT_KEY, 1);
        };
        options.configure = [](GameMeta& meta) {
            meta.TimedLevels = true;
            meta.FirstTimedLevel = 1;
            meta.InGameInterstitialEnabled = false;
            meta.RewardedTimeOut = 30;
            meta.InterstitialTimeOut = 20;
        };
        options.installProject = [this](engine::DiContainer& project) {
            project.BindInstance<engine::IAdsMediation>(sdk);
            project.BindInstance<engine::IWallClock>(calendar);
        };
        game.emplace(options);
        game->TurnShape();
        sdk.ReportInitialized();
        sdk.FinishInterstitialLoad(true);
        sdk.FinishRewardedLoad(true);
    }
    AdsService& Ads() { return game->Project().Resolve<AdsService>(); }
    void Advance(float seconds) { game->Advance(seconds, kStep); }
};

TEST(ClockTrouble, OneWildFrameNeitherOpensNorLocksTheCooldownsAndTheCountdownKeepsItsPace) {
    for (const Trouble& t : {
             Trouble{"the machine slept an hour", 3600.0f, hours(1)},
             Trouble{"a timer that ran back a day", -86400.0f, -days(1)},
             Trouble{"a timer years ahead", 1.0e8f, days(3 * 365)},
             Trouble{"a reading that is no number", std::numeric_limits<float>::quiet_NaN(), seconds(0)},
             Trouble{"an endless frame", std::numeric_limits<float>::infinity(), days(-40)},
         }) {
        SCOPED_TRACE(t.name);
        TimedGame g;
        GameHarness& game = *g.game;
        ASSERT_TRUE(game.Bar().IsCounting());
        ASSERT_TRUE(game.Popups().OpenWindows().empty());
        g.Advance(2.0f);
        // A video now closes interstitials for 30 s of game clock; its next load fails and is
        // retried 2 s of real time later.
        int videoEnds = 0;
        game.Project().Bus().Fire(ShowRewardedAdsSignal(RewardedAdsAction(
            RewardedAdsPlacement::add_coins, [&] { ++videoEnds; }, [&] { ++videoEnds; })));
        g.sdk.PlayRewarded(false, true);
        ASSERT_EQ(videoEnds, 1);
        g.sdk.FinishRewardedLoad(false);
        const int loads = g.sdk.rewardedLoads;
        const int ticks = game.Bar().AllTime();

        g.calendar.Jump(t.calendarJump);
        game.Frame(t.frame);

        // The frame counted as one short frame at most.
        EXPECT_LE(game.Bar().AllTime(), ticks + 1);
        EXPECT_FALSE(game.Popups().IsShowed<TimesUpPopup>());
        EXPECT_FALSE(g.Ads().CanShowInterstitialBanner()) << "the video's cooldown opened early";
        EXPECT_TRUE(std::isfinite(game.Engine().GetClock().Time()));

        // The reload still comes on real time.
        g.Advance(2.5f);
        EXPECT_GT(g.sdk.rewardedLoads, loads) << "the reload never fired";
        // Closed until the video's 30 s have gone by on the game clock, then open.
        g.Advance(26.0f);
        EXPECT_FALSE(g.Ads().CanShowInterstitialBanner()) << "the video's cooldown opened early";
        g.Advance(3.0f);
        EXPECT_TRUE(g.Ads().CanShowInterstitialBanner()) << "the cooldown locked";
        // One tick a second of play, give or take the wild frame's quarter second.
        EXPECT_NEAR(game.Bar().AllTime() - ticks, 31.5, 1.0);
        EXPECT_TRUE(game.Bar().IsCounting());
    }
}

}  // namespace
}  // namespace unstack::testing
