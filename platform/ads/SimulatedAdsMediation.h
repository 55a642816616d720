#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/sdk/AdsMediation.h"
#include "engine/tween/TweenHandle.h"
#include "platform/ads/AdViews.h"
#include "platform/ads/AdsSimulatorSettings.h"

namespace unstack::engine {
class Engine;
class Scene;
}  // namespace unstack::engine

namespace unstack::platform {

// An ad network that runs inside the game: loads end after a latency with a fill or a failure,
// shown ads play as a full-screen view in the running scene and end by the simulated viewer or
// by a tap on their close button, and the banner is a strip at the bottom of the screen. Every
// draw comes from the settings' seed, so a run repeats.
//
// It keeps time on the engine's real clock and runs once per engine frame (an endless unscaled
// tween): every event, the start report included, reaches its handlers there, on the main thread,
// in the order it happened, and never inside the call that caused it.
class SimulatedAdsMediation final : public engine::IAdsMediation {
public:
    // Why a load or a display failed, in AdEventInfo::errorCode.
    static constexpr int kNoFill = 1;
    static constexpr int kNetworkError = 2;
    static constexpr int kDisplayError = 3;
    static constexpr int kNotReady = 4;
    static constexpr int kAnotherAdShowing = 5;

    // Seconds between the end of an ad and a watching viewer closing it.
    static constexpr float kWatchedCloseDelay = 0.5f;

    SimulatedAdsMediation(engine::Engine& engine, AdsSimulatorSettings settings);
    ~SimulatedAdsMediation() override;
    SimulatedAdsMediation(const SimulatedAdsMediation&) = delete;
    SimulatedAdsMediation& operator=(const SimulatedAdsMediation&) = delete;

    const AdsSimulatorSettings& Settings() const { return settings_; }
    // The network changes its ways from now on (a replay's "no fill now", "the next videos are
    // skipped"): later loads and shows follow `settings`, the draws go on from where they are
    // (the seed stays). An ad already loaded stays ready, as a real network's does.
    void Adjust(const AdsSimulatorSettings& settings);

    // A full-screen ad is on screen (from its display to its close).
    bool IsShowingAd() const { return shown_.has_value(); }
    bool IsShowingRewarded() const { return shown_ && shown_->rewarded; }
    // Seconds the shown ad has played.
    float ShownSeconds() const;
    // The player closes the shown ad, as a tap on its close button does; false when no ad is
    // shown or its close button is not there yet.
    bool CloseAd();
    // The player taps the shown ad itself ("Learn more").
    bool ClickAd();

    // The views in the running scene, while they exist.
    engine::Node* AdViewNode() const { return adView_.root.Get(); }
    engine::Node* BannerNode() const { return bannerView_.root.Get(); }
    bool BannerShown() const { return bannerShown_; }

    // One step of the network: events due by now reach their handlers, the shown ad plays on,
    // the views follow. The engine's frame runs it; tests may call it between frames.
    void Update();

    // engine::IAdsMediation
    void SetSdkKey(std::string_view key) override { sdkKey_ = key; }
    void InitializeSdk() override;
    void AddSdkInitializedHandler(InitializedHandler handler) override;
    void SetHasUserConsent(bool hasConsent) override { consent_ = hasConsent; }
    void CreateBanner(std::string_view adUnitId, engine::BannerPosition position) override;
    void SetBannerExtraParameter(std::string_view, std::string_view, std::string_view) override {}
    void SetBannerBackgroundColor(std::string_view adUnitId, float red, float green, float blue,
                                  float alpha) override;
    void ShowBanner(std::string_view adUnitId) override;
    void AddInterstitialHandler(engine::InterstitialAdEvent event, AdEventHandler handler) override;
    void LoadInterstitial(std::string_view adUnitId) override;
    bool IsInterstitialReady(std::string_view adUnitId) override;
    void ShowInterstitial(std::string_view adUnitId) override;
    void AddRewardedHandler(engine::RewardedAdEvent event, AdEventHandler handler) override;
    void LoadRewardedAd(std::string_view adUnitId) override;
    bool IsRewardedAdReady(std::string_view adUnitId) override;
    void ShowRewardedAd(std::string_view adUnitId) override;
    void ShowMediationDebugger() override;

private:
    enum class Format { Interstitial, Rewarded };
    enum class LoadState { Idle, Loading, Ready };

    // One format's loads and its own draws, so that one format's traffic never shifts the other's.
    struct Slot {
        std::string adUnitId;
        LoadState state = LoadState::Idle;
        engine::Random draws;
    };

    struct Event {
        double due = 0.0;
        std::uint64_t order = 0;
        enum class Kind { Initialized, Interstitial, Rewarded } kind = Kind::Initialized;
        int id = 0;  // the InterstitialAdEvent or RewardedAdEvent
        engine::AdEventInfo info;
    };

    struct ShownAd {
        bool rewarded = false;
        std::string adUnitId;
        double shownAt = 0.0;
        float length = 0.0f;
        float closeAllowedAt = 0.0f;
        std::optional<AdViewerAction> action;  // none: only the player ends it
        float actAt = 0.0f;
        bool rewardPaid = false;
        bool hasView = false;
        bool closing = false;
    };

    double Now() const;
    Slot& SlotOf(Format format) { return format == Format::Interstitial ? interstitial_ : rewarded_; }
    void Load(Format format, std::string_view adUnitId);
    bool IsReady(Format format, std::string_view adUnitId);
    void Show(Format format, std::string_view adUnitId);
    void Queue(Event::Kind kind, int id, engine::AdEventInfo info, double delay = 0.0);
    void QueueFormat(Format format, int interstitialEvent, int rewardedEvent, engine::AdEventInfo info,
                     double delay = 0.0);
    void Deliver(const Event& event);
    void PlayShownAd();
    void Close();
    void UpdateAdView();
    void UpdateBanner();
    engine::Scene* RunningScene() const;
    engine::Node* AdsCanvas(engine::Scene& scene);
    void DestroyViews();
    static const char* Name(Format format);

    engine::Engine& engine_;
    AdsSimulatorSettings settings_;
    engine::TweenHandle ticker_;
    std::string sdkKey_;
    bool consent_ = false;

    std::vector<InitializedHandler> initialized_;
    std::map<engine::InterstitialAdEvent, std::vector<AdEventHandler>> interstitialHandlers_;
    std::map<engine::RewardedAdEvent, std::vector<AdEventHandler>> rewardedHandlers_;

    Slot interstitial_;
    Slot rewarded_;
    engine::Random viewerDraws_;
    std::vector<Event> queue_;
    std::uint64_t nextOrder_ = 0;
    std::optional<ShownAd> shown_;

    std::string bannerAdUnitId_;
    bool bannerCreated_ = false;
    bool bannerShown_ = false;
    engine::Vec4 bannerBackground_{1.0f, 1.0f, 1.0f, 0.3f};

    engine::Handle<engine::Node> canvas_;
    FullScreenAdView adView_;
    BannerView bannerView_;
};

}  // namespace unstack::platform
