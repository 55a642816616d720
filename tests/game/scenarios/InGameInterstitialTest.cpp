#include <gtest/gtest.h>

#include <optional>

#include "engine/ui/Label.h"
#include "game/cubes/CubeObject.h"
#include "game/data/GameMeta.h"
#include "game/data/GamePrefs.h"
#include "game/hud/InterstitialSplash.h"
#include "game/level/GameController.h"
#include "game/signals/AdsSignals.h"
#include "tests/support/FakeAdsMediation.h"
#include "tests/support/GameHarness.h"

namespace unstack::testing {
namespace {

// The real ads service over the scripted SDK: consent stored, the SDK started, and an
// interstitial ready when the test says so.
struct InGameInterstitial : ::testing::Test {
    FakeAdsMediation sdk;
    std::optional<GameHarness> game;
    std::vector<InterstitialAdsPlacement> requests;

    void Start(bool enabled, bool adReady = true) {
        GameHarness::Options options;
        options.prepareStore = [](engine::KeyValueStore& store) {
            store.SetInt(GamePrefs::LEVEL, 3);
            store.SetInt("has_consent_key", 1);
        };
        options.configure = [enabled](GameMeta& meta) {
            meta.InGameInterstitialEnabled = enabled;
            meta.inGameInterstitialDelay = 2.0f;
            meta.inGameInterstitialSplashTime = 3;
            meta.TimedLevels = false;
            // The service's own gate opens from level 3 and after a second of play.
            meta.StartInterstitialLevel = 3;
            meta.InterstitialTimeOut = 1;
            meta.RewardedTimeOut = 1;
        };
        options.installProject = [this](engine::DiContainer& project) {
            project.BindInstance<engine::IAdsMediation>(sdk);
        };
        game.emplace(options);
        sdk.ReportInitialized();
        sdk.FinishInterstitialLoad(adReady);
        game->SceneScope().Bus().Subscribe<ShowInterstitialAdsSignal>(
            std::function<void(const ShowInterstitialAdsSignal&)>(
                [this](const auto& s) { requests.push_back(s.Action.Placement); }));
    }
    // Sends one free cube off and lets it land.
    void Remove() {
        CubeObject* cube = game->FreeCube();
        ASSERT_NE(cube, nullptr);
        game->Click(*cube);
        game->Settle();
    }
};

TEST_F(InGameInterstitial, ALongLevelIsInterruptedAfterTheSplashCountsDown) {
    Start(/*enabled=*/true);
    Remove();  // too early in the level
    EXPECT_EQ(sdk.interstitialReadyQueries, 0);
    game->Advance(2.5f);
    Remove();
    EXPECT_EQ(sdk.interstitialReadyQueries, 1);
    auto* splash = game->Scene().FindComponent<InterstitialSplash>();
    ASSERT_TRUE(splash->GetNode().ActiveSelf());
    EXPECT_EQ(game->pauses, std::vector<bool>{true});
    EXPECT_EQ(splash->TimerText->text, "(Ad in 3)");
    EXPECT_TRUE(requests.empty());

    game->Advance(3.0f);  // the countdown runs on real time, under the pause
    ASSERT_EQ(requests, std::vector<InterstitialAdsPlacement>{InterstitialAdsPlacement::in_game});
    EXPECT_EQ(splash->TimerText->text, "");
    EXPECT_EQ(sdk.interstitialShows, 1);
    EXPECT_TRUE(splash->GetNode().ActiveSelf());  // until the ad ends
    sdk.PlayInterstitial();
    EXPECT_FALSE(splash->GetNode().ActiveSelf());
    EXPECT_FALSE(game->Controller().isPause);
    EXPECT_EQ(game->pauses, (std::vector<bool>{true, true, false, false}));
    EXPECT_FLOAT_EQ(game->Controller().lastInGameInterShowedTime, game->Engine().GetClock().Time());

    // The next one waits for the delay again.
    Remove();
    EXPECT_EQ(requests.size(), 1u);
}

TEST_F(InGameInterstitial, NothingInterruptsALevelUnlessTheSwitchIsOnAndTheAdsAllowIt) {
    Start(/*enabled=*/false);
    game->Advance(2.5f);
    Remove();
    EXPECT_EQ(sdk.interstitialReadyQueries, 0);
    EXPECT_TRUE(game->pauses.empty());

    game.reset();
    sdk = FakeAdsMediation{};
    Start(/*enabled=*/true, /*adReady=*/false);
    game->Advance(2.5f);
    Remove();
    EXPECT_EQ(sdk.interstitialReadyQueries, 1);
    EXPECT_TRUE(game->pauses.empty());
    EXPECT_TRUE(requests.empty());
}

}  // namespace
}  // namespace unstack::testing
