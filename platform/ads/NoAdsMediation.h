#pragma once

#include <vector>

#include "engine/sdk/AdsMediation.h"

namespace unstack::platform {

// The ad SDK of a build without an ad network: it starts at once and never has an ad, so every
// request the game makes ends at once in its no-ad path. Loads are accepted and never end, so
// nothing retries.
class NoAdsMediation final : public engine::IAdsMediation {
public:
    void SetSdkKey(std::string_view) override {}
    // Reports the start inside the call, once per call.
    void InitializeSdk() override;
    void AddSdkInitializedHandler(InitializedHandler handler) override;
    void SetHasUserConsent(bool) override {}

    void CreateBanner(std::string_view, engine::BannerPosition) override {}
    void SetBannerExtraParameter(std::string_view, std::string_view, std::string_view) override {}
    void SetBannerBackgroundColor(std::string_view, float, float, float, float) override {}
    void ShowBanner(std::string_view) override {}

    void AddInterstitialHandler(engine::InterstitialAdEvent, AdEventHandler) override {}
    void LoadInterstitial(std::string_view) override {}
    bool IsInterstitialReady(std::string_view) override { return false; }
    void ShowInterstitial(std::string_view) override {}

    void AddRewardedHandler(engine::RewardedAdEvent, AdEventHandler) override {}
    void LoadRewardedAd(std::string_view) override {}
    bool IsRewardedAdReady(std::string_view) override { return false; }
    void ShowRewardedAd(std::string_view) override {}

    void ShowMediationDebugger() override {}

private:
    std::vector<InitializedHandler> initialized_;
};

}  // namespace unstack::platform
