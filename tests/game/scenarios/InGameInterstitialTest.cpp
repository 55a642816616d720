#include <gtest/gtest.h>

#include <optional>

#include "engine/ui/Label.h"
#include "game/ads/IInterstitialGate.h"
#include "game/core/CubeObject.h"
#include "game/core/GameController.h"
#include "game/data/GameMeta.h"
#include "game/data/GamePrefs.h"
#include "game/hud/InterstitialSplash.h"
#include "game/signals/AdsSignals.h"
#include "tests/support/GameHarness.h"

namespace unstack::testing {
namespace {

// The ads service's answer, as a test decides it.
struct ScriptedGate : IInterstitialGate {
    bool allow = true;
    int asked = 0;
    bool CanShowInterstitialBanner() override {
        ++asked;
        return allow;
    }
};

struct InGameInterstitial : ::testing::Test {
    ScriptedGate gate;
    std::optional<GameHarness> game;
    std::vector<InterstitialAdsPlacement> requests;
    std::function<void()> complete;

    void Start(bool enabled) {
        GameHarness::Options options;
        options.prepareStore = [](engine::KeyValueStore& store) { store.SetInt(GamePrefs::LEVEL, 3); };
        options.configure = [enabled](GameMeta& meta) {
            meta.InGameInterstitialEnabled = enabled;
            meta.inGameInterstitialDelay = 2.0f;
            meta.inGameInterstitialSplashTime = 3;
            meta.StartCountdownOnLevelStart = false;
        };
        options.installProject = [this](engine::DiContainer& project) {
            project.BindInstance<IInterstitialGate>(gate);
        };
        game.emplace(options);
        game->SceneScope().Bus().Subscribe<ShowInterstitialAdsSignal>(
            std::function<void(const ShowInterstitialAdsSignal&)>([this](const auto& s) {
                requests.push_back(s.Action.Placement);
                complete = s.Action.onInterstitialComplete;
            }));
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
    EXPECT_EQ(gate.asked, 0);
    game->Advance(2.5f);
    Remove();
    EXPECT_EQ(gate.asked, 1);
    auto* splash = game->Scene().FindComponent<InterstitialSplash>();
    ASSERT_TRUE(splash->GetNode().ActiveSelf());
    EXPECT_EQ(game->pauses, std::vector<bool>{true});
    EXPECT_EQ(splash->TimerText->text, "(Ad in 3)");
    EXPECT_TRUE(requests.empty());

    game->Advance(3.0f);  // the countdown runs on real time, under the pause
    ASSERT_EQ(requests, std::vector<InterstitialAdsPlacement>{InterstitialAdsPlacement::in_game});
    EXPECT_EQ(splash->TimerText->text, "");
    ASSERT_TRUE(complete);
    complete();  // the ad ends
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
    EXPECT_EQ(gate.asked, 0);
    EXPECT_TRUE(game->pauses.empty());

    game.reset();
    gate.allow = false;
    Start(/*enabled=*/true);
    game->Advance(2.5f);
    Remove();
    EXPECT_EQ(gate.asked, 1);
    EXPECT_TRUE(game->pauses.empty());
}

}  // namespace
}  // namespace unstack::testing
