#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace unstack::engine {

enum class BannerPosition { BottomCenter };

// What the SDK reports about one ad. The game reads none of it today; it is kept so that an SDK
// can say which unit an event concerns and why a load or a display failed.
struct AdEventInfo {
    std::string adUnitId;
    int errorCode = 0;  // 0 unless the event is a failure
};

enum class InterstitialAdEvent { Loaded, LoadFailed, Displayed, Clicked, Closed, DisplayFailed };
enum class RewardedAdEvent {
    Loaded,
    LoadFailed,
    Displayed,
    Clicked,
    RevenuePaid,
    Closed,
    DisplayFailed,
    RewardReceived
};

// The ad mediation SDK: consent, one banner, interstitials and rewarded videos, by ad unit.
//
// Handlers add up: registering one twice makes it run twice for every event, so a caller
// registers once. Every event, the initialisation report included, arrives on the main thread,
// possibly inside the call that caused it. Readiness is a plain query that never waits.
class IAdsMediation {
public:
    using InitializedHandler = std::function<void()>;
    using AdEventHandler = std::function<void(const AdEventInfo&)>;

    virtual ~IAdsMediation() = default;

    // Before InitializeSdk.
    virtual void SetSdkKey(std::string_view key) = 0;
    // Reports its completion once, through the initialised handlers.
    virtual void InitializeSdk() = 0;
    virtual void AddSdkInitializedHandler(InitializedHandler handler) = 0;
    virtual void SetHasUserConsent(bool hasConsent) = 0;

    virtual void CreateBanner(std::string_view adUnitId, BannerPosition position) = 0;
    virtual void SetBannerExtraParameter(std::string_view adUnitId, std::string_view key,
                                         std::string_view value) = 0;
    virtual void SetBannerBackgroundColor(std::string_view adUnitId, float red, float green, float blue,
                                          float alpha) = 0;
    virtual void ShowBanner(std::string_view adUnitId) = 0;

    virtual void AddInterstitialHandler(InterstitialAdEvent event, AdEventHandler handler) = 0;
    virtual void LoadInterstitial(std::string_view adUnitId) = 0;
    virtual bool IsInterstitialReady(std::string_view adUnitId) = 0;
    virtual void ShowInterstitial(std::string_view adUnitId) = 0;

    virtual void AddRewardedHandler(RewardedAdEvent event, AdEventHandler handler) = 0;
    virtual void LoadRewardedAd(std::string_view adUnitId) = 0;
    virtual bool IsRewardedAdReady(std::string_view adUnitId) = 0;
    virtual void ShowRewardedAd(std::string_view adUnitId) = 0;

    // The SDK's own debugging screen.
    virtual void ShowMediationDebugger() = 0;
};

}  // namespace unstack::engine
