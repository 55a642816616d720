/*
 * Checks the mediation used when there is no ad network: initialization answers inside the call
 * and logs that no ad will show, while loads and shows report no failure event and readiness stays
 * false.
 */
#include "platform/ads/NoAdsMediation.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace unstack::platform {
namespace {

TEST(NoAdsMediation, StartsAtOnceAndNeverHasAnAd) {
    engine::LogCapture log;
    NoAdsMediation sdk;
    int started = 0;
    sdk.AddSdkInitializedHandler([&] {
        ++started;
        // Adding a handler from within a running one must not run it in the same start; if it did,
        // started would be 11 instead of 1.
        sdk.AddSdkInitializedHandler([&] { started += 10; });  // hears the next start only
    });
    sdk.SetSdkKey("key");
    sdk.InitializeSdk();
    EXPECT_EQ(started, 1);
    EXPECT_TRUE(log.Contains("No ad network in this build: no ad will be shown"));

    int events = 0;
    sdk.AddInterstitialHandler(engine::InterstitialAdEvent::LoadFailed,
                               [&](const engine::AdEventInfo&) { ++events; });
    sdk.AddRewardedHandler(engine::RewardedAdEvent::LoadFailed,
                           [&](const engine::AdEventInfo&) { ++events; });
    sdk.LoadInterstitial("unit");
    sdk.LoadRewardedAd("unit");
    sdk.ShowInterstitial("unit");
    sdk.ShowRewardedAd("unit");
    EXPECT_FALSE(sdk.IsInterstitialReady("unit"));
    EXPECT_FALSE(sdk.IsRewardedAdReady("unit"));
    EXPECT_EQ(events, 0);  // a load never ends, so nothing retries
}

}  // namespace
}  // namespace unstack::platform
