#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/sdk/AdsMediation.h"

namespace unstack {

// Stands between the game and an ad network and keeps the books of what the game asked for:
// every load must end in one load answer, every show in one display failure or one close. It
// passes every call and every event through unchanged.
//
// A load asked for while one is on its way or ready is the same request (the network keeps one
// ad a unit at a time), and owes no answer of its own.
class CountingAdsMediation final : public engine::IAdsMediation {
public:
    enum class Format { Interstitial, Rewarded };
    struct Books {
        int loadsOwed = 0;  // 0 or 1: a load on its way
        bool ready = false;
        double loadAskedAt = 0.0;
        int showsOwed = 0;  // shows not yet failed or closed
        double showAskedAt = 0.0;
        long requests = 0;
        long answers = 0;
    };

    // `now` reads the time the books are kept in (seconds).
    CountingAdsMediation(std::unique_ptr<engine::IAdsMediation> inner, std::function<double()> now);

    engine::IAdsMediation& Inner() { return *inner_; }
    const Books& Of(Format format) const { return books_[static_cast<int>(format)]; }
    // The first answer that matched no request ("rewarded: a close with no show owed"); empty
    // while the books hold.
    const std::string& Fault() const { return fault_; }

    void SetSdkKey(std::string_view key) override { inner_->SetSdkKey(key); }
    void InitializeSdk() override { inner_->InitializeSdk(); }
    void AddSdkInitializedHandler(InitializedHandler handler) override {
        inner_->AddSdkInitializedHandler(std::move(handler));
    }
    void SetHasUserConsent(bool hasConsent) override { inner_->SetHasUserConsent(hasConsent); }
    void CreateBanner(std::string_view adUnitId, engine::BannerPosition position) override {
        inner_->CreateBanner(adUnitId, position);
    }
    void SetBannerExtraParameter(std::string_view adUnitId, std::string_view key,
                                 std::string_view value) override {
        inner_->SetBannerExtraParameter(adUnitId, key, value);
    }
    void SetBannerBackgroundColor(std::string_view adUnitId, float red, float green, float blue,
                                  float alpha) override {
        inner_->SetBannerBackgroundColor(adUnitId, red, green, blue, alpha);
    }
    void ShowBanner(std::string_view adUnitId) override { inner_->ShowBanner(adUnitId); }

    void AddInterstitialHandler(engine::InterstitialAdEvent event, AdEventHandler handler) override {
        inner_->AddInterstitialHandler(event, std::move(handler));
    }
    void LoadInterstitial(std::string_view adUnitId) override;
    bool IsInterstitialReady(std::string_view adUnitId) override {
        return inner_->IsInterstitialReady(adUnitId);
    }
    void ShowInterstitial(std::string_view adUnitId) override;

    void AddRewardedHandler(engine::RewardedAdEvent event, AdEventHandler handler) override {
        inner_->AddRewardedHandler(event, std::move(handler));
    }
    void LoadRewardedAd(std::string_view adUnitId) override;
    bool IsRewardedAdReady(std::string_view adUnitId) override { return inner_->IsRewardedAdReady(adUnitId); }
    void ShowRewardedAd(std::string_view adUnitId) override;

    void ShowMediationDebugger() override { inner_->ShowMediationDebugger(); }

private:
    enum class Answer { Loaded, LoadFailed, DisplayFailed, Closed };
    void Asked(Format format, bool show);
    void Answered(Format format, Answer answer);
    Books& BooksOf(Format format) { return books_[static_cast<int>(format)]; }

    std::unique_ptr<engine::IAdsMediation> inner_;
    std::function<double()> now_;
    Books books_[2];
    std::string fault_;
};

}  // namespace unstack
