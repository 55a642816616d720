#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/sdk/AdsMediation.h"

namespace unstack::testing {

// The ad SDK as a test scripts it. Nothing happens on its own: the test says when the SDK has
// started, when a load ends (an ad becomes ready, or the load fails) and what the player does with
// a shown ad. Showing an ad uses it up, as a real network's ad is.
class FakeAdsMediation : public engine::IAdsMediation {
public:
    // --- what the service asked for ---
    std::string sdkKey;
    int initializeCalls = 0;
    std::optional<bool> consent;     // the last consent told
    std::vector<std::string> calls;  // banner and debugger calls, in order, e.g. "ShowBanner 4b1e..."
    int interstitialLoads = 0;
    int rewardedLoads = 0;
    int interstitialShows = 0;
    int rewardedShows = 0;
    int interstitialReadyQueries = 0;

    // --- what the SDK answers ---
    bool interstitialReady = false;
    bool rewardedReady = false;
    // When set, answers each readiness query of interstitials in place of `interstitialReady`.
    std::function<bool()> answerInterstitialReady;

    // The SDK reports that it has started.
    void ReportInitialized();
    // A pending load ends: the ad is ready (Loaded), or LoadFailed.
    void FinishInterstitialLoad(bool success);
    void FinishRewardedLoad(bool success);
    void Fire(engine::InterstitialAdEvent event);
    void Fire(engine::RewardedAdEvent event);
    // A shown video from display to close, the player clicking and earning the reward or not.
    void PlayRewarded(bool clicked, bool rewarded);
    // A shown interstitial from display to close.
    void PlayInterstitial();

    int HandlerCount(engine::InterstitialAdEvent event) const;
    int HandlerCount(engine::RewardedAdEvent event) const;

    // engine::IAdsMediation
    void SetSdkKey(std::string_view key) override { sdkKey = key; }
    void InitializeSdk() override { ++initializeCalls; }
    void AddSdkInitializedHandler(InitializedHandler handler) override;
    void SetHasUserConsent(bool hasConsent) override { consent = hasConsent; }
    void CreateBanner(std::string_view adUnitId, engine::BannerPosition position) override;
    void SetBannerExtraParameter(std::string_view adUnitId, std::string_view key,
                                 std::string_view value) override;
    void SetBannerBackgroundColor(std::string_view adUnitId, float red, float green, float blue,
                                  float alpha) override;
    void ShowBanner(std::string_view adUnitId) override;
    void AddInterstitialHandler(engine::InterstitialAdEvent event, AdEventHandler handler) override;
    void LoadInterstitial(std::string_view) override { ++interstitialLoads; }
    bool IsInterstitialReady(std::string_view) override {
        ++interstitialReadyQueries;
        return answerInterstitialReady ? answerInterstitialReady() : interstitialReady;
    }
    void ShowInterstitial(std::string_view adUnitId) override;
    void AddRewardedHandler(engine::RewardedAdEvent event, AdEventHandler handler) override;
    void LoadRewardedAd(std::string_view) override { ++rewardedLoads; }
    bool IsRewardedAdReady(std::string_view) override { return rewardedReady; }
    void ShowRewardedAd(std::string_view adUnitId) override;
    void ShowMediationDebugger() override { calls.push_back("ShowMediationDebugger"); }

private:
    std::vector<InitializedHandler> initialized_;
    std::map<engine::InterstitialAdEvent, std::vector<AdEventHandler>> interstitialHandlers_;
    std::map<engine::RewardedAdEvent, std::vector<AdEventHandler>> rewardedHandlers_;
};

}  // namespace unstack::testing
