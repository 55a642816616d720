/*
 * Runs the whole game over an ads SDK that never has an ad, then fires one interstitial and one
 * rewarded request on the project bus and checks which callbacks ran and which statistics signal
 * was sent.
 */
#include <gtest/gtest.h>

#include <functional>

#include "game/ads/AdsService.h"
#include "game/data/GameMeta.h"
#include "game/data/GamePrefs.h"
#include "game/signals/AdsSignals.h"
#include "game/signals/StatisticsSignals.h"
#include "platform/ads/NoAdsMediation.h"
#include "tests/support/GameHarness.h"

namespace unstack::testing {
namespace {

// The game as the app starts it today, with the platform's SDK that never has an ad.
TEST(NoAdNetwork, EveryRequestEndsInsideItsFireWithoutAnAd) {
    // Declared before the harness, so it is destroyed after the game that is bound to it.
    platform::NoAdsMediation sdk;
    GameHarness::Options options;
    options.prepareStore = [](engine::KeyValueStore& store) {
        store.SetInt(GamePrefs::LEVEL, 7);
        store.SetInt("has_consent_key", 1);
    };
    options.configure = [](GameMeta& meta) { meta.TimedLevels = false; };
    options.installProject = [&](engine::DiContainer& project) {
        project.BindInstance<engine::IAdsMediation>(sdk);
    };
    GameHarness game(options);
    EXPECT_TRUE(game.Log().Contains("Ads SDK initialized"));
    std::vector<AdsResult> available;
    game.Project().Bus().Subscribe<StatisticsRewardedAdsAvailable>(
        std::function<void(const StatisticsRewardedAdsAvailable&)>(
            [&](const auto& s) { available.push_back(s.result); }));

    game.Advance(61.0f, 0.25f);  // past both cooldowns: only the missing ad keeps interstitials away
    auto& service = game.Project().Resolve<AdsService>();
    EXPECT_FALSE(service.CanShowInterstitialBanner());
    EXPECT_FALSE(service.HasRewardedVideo());

    int completed = 0, paid = 0, failed = 0;
    auto& bus = game.Project().Bus();
    bus.Fire(ShowInterstitialAdsSignal(
        InterstitialAdsAction(InterstitialAdsPlacement::win, [&] { ++completed; })));
    // No frame runs between the fire and this check, so a completion put off to a later frame
    // would leave the count at 0 and fail here.
    EXPECT_EQ(completed, 1);
    bus.Fire(ShowRewardedAdsSignal(RewardedAdsAction(
        RewardedAdsPlacement::add_coins, [&] { ++paid; }, [&] { ++failed; })));
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(paid, 0);
    // Comparing the whole list also fixes the count: the rewarded request reports once, and
    // neither the 61 seconds of waiting nor the interstitial adds an entry.
    EXPECT_EQ(available, std::vector<AdsResult>{AdsResult::not_available});
}

}  // namespace
}  // namespace unstack::testing
