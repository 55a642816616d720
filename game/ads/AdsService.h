#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/di/IInitializable.h"
#include "engine/sdk/AdsMediation.h"
#include "engine/signals/SignalBus.h"
#include "engine/store/KeyValueStore.h"
#include "engine/time/Clock.h"
#include "engine/tween/TweenHandle.h"
#include "game/ads/IInterstitialGate.h"
#include "game/signals/InterstitialAdsAction.h"
#include "game/signals/RewardedAdsAction.h"

namespace unstack::engine {
class TweenRunner;
}

namespace unstack {

class GameDataModel;
class GameMeta;
struct GDPRAcceptSignal;
struct ShowInterstitialAdsSignal;
struct ShowRewardedAdsSignal;

// The SDK key and the ad units of this build (from the app's settings), and whether it is a
// development build (which opens the SDK's debugger once ads are set up).
struct AdsSettings {
    std::string SdkKey;
    std::string BannerAdUnitId;
    std::string InterstitialAdUnitId;
    std::string RewardedAdUnitId;
    bool DevelopmentBuild = false;
};

// The game's one front to the ad SDK: consent, the banner, interstitials behind their gate,
// rewarded videos, reloads with a back-off, and a statistics signal for every step of an ad.
// Requesters fire ShowInterstitialAdsSignal or ShowRewardedAdsSignal and learn the end through
// their action's callbacks, which may run inside their own Fire. While an ad is on screen the
// service says so with AdOnScreenSignal, and the level stands still.
//
// Start-up: construct, Construct (injection: subscribes to the ad signals), Initialize (reads the
// stored consent and starts the SDK).
class AdsService : public engine::IInitializable, public IInterstitialGate {
public:
    static constexpr const char* HAS_CONSENT_KEY = "has_consent_key";
    // 1 once the player has answered the consent question either way. A player who accepted
    // before this key existed has answered too: the consent key says so.
    static constexpr const char* CONSENT_ANSWERED_KEY = "bubble.consent_answered";

    // `clock` gives the game clock of the cooldowns; `tweens` runs the retries on real time. A
    // null `sdk` is a build without one: it never starts and never has an ad, so every request
    // ends at once in its no-ad path.
    AdsService(engine::IAdsMediation* sdk, engine::KeyValueStore& store, const engine::Clock& clock,
               engine::TweenRunner& tweens, AdsSettings settings = {});
    ~AdsService() override;
    AdsService(const AdsService&) = delete;
    AdsService& operator=(const AdsService&) = delete;

    void Construct(const unstack::GameDataModel& gameDataModel, const unstack::GameMeta& gameMeta,
                   engine::SignalBus& signalBus);
    void Initialize() override;

    // Whether the player agreed to personalised ads.
    bool HasConsent() const { return hasConsent; }
    // Whether the player answered, yes or no: the game goes on either way, and the ads come,
    // personalised only with consent.
    bool HasAnswered() const { return hasConsent || answered; }
    // Appends the callback and runs it once at once; every answer runs them all.
    engine::SubscriptionToken AddConsentUpdated(std::function<void()> callback);
    bool RemoveConsentUpdated(engine::SubscriptionToken token);

    // Whether an interstitial would be shown now: level, both cooldowns on the game clock, an ad ready.
    bool CanShowInterstitialBanner() override;
    bool HasRewardedVideo();
    // From the moment the SDK is asked to show an ad until that ad has closed or failed to show.
    bool IsAdOnScreen() const { return interstitialOnScreen || rewardedOnScreen; }
    // Shows a ready video without an action of its own; nothing in the game calls it.
    void ShowVideoAds();

    // Consecutive load failures since the last load, by format.
    std::int32_t InterstitialRetryAttempt() const { return interstitialRetryAttempt; }
    std::int32_t RewardedRetryAttempt() const { return rewardedRetryAttempt; }

private:
    void OnShowRewarded(const ShowRewardedAdsSignal& signal);
    void OnShowInterstitial(const ShowInterstitialAdsSignal& signal);
    void OnGDPRAccept(const GDPRAcceptSignal& signal);

    void SetHasConsent(bool value);
    void RunConsentUpdated();
    void OnSdkInitialized();
    void SetUpAds();
    float Now() const { return clock_.Time(); }
    void CompleteInterstitial();
    // Records that an ad of one format has taken or given back the screen, and tells the game when
    // that changes whether any ad is on screen. Set before the SDK is asked, which may answer at
    // once; cleared before the requester's callbacks, which may ask for the next ad.
    void SetOnScreen(bool& format, bool onScreen);
    // Loads the format again after 2^min(6, n) seconds of real time, n the failures in a row.
    void RetryLater(std::int32_t& attempt, engine::TweenHandle& timer, std::function<void()> load);
    void LoadInterstitial();
    void LoadRewarded();

    void OnInterstitialDisplayed();
    void OnInterstitialDisplayFailed();
    void OnInterstitialClosed();
    void OnRewardedDisplayed();
    void OnRewardedDisplayFailed();
    void OnRewardedClosed();
    // An event about the shown ad with no action stored is a fault of the SDK: warned and dropped.
    bool HasStoredAction(bool stored, const char* event) const;

    std::unique_ptr<engine::IAdsMediation> noSdk_;  // only when none was given
    engine::IAdsMediation& sdk_;
    engine::KeyValueStore& store_;
    const engine::Clock& clock_;
    engine::TweenRunner& tweens_;

    std::string sdkKey;
    std::string bannerAdUnitId;
    std::string interstitialAdUnitId;
    std::string rewardedAdUnitId;
    bool developmentBuild = false;

    std::int32_t interstitialRetryAttempt = 0;
    std::int32_t rewardedRetryAttempt = 0;
    bool interstitialOnScreen = false;
    bool rewardedOnScreen = false;
    bool rewardedClicked = false;
    bool rewardedComplete = false;
    float lastRewardedDisplayTime = 0.0f;
    float lastInterstitialDisplayTime = 0.0f;
    std::optional<InterstitialAdsAction> _interstitialAdsAction;
    std::optional<RewardedAdsAction> _rewardedAdsAction;
    std::vector<std::pair<std::uint64_t, std::shared_ptr<std::function<void()>>>> _consentUpdated;
    std::uint64_t nextConsentToken = 0;
    bool hasConsent = false;
    bool answered = false;
    // Set-up runs from the SDK's report and from consent; the handlers and the banner are made once.
    bool adsSetUp = false;
    engine::TweenHandle interstitialRetry;
    engine::TweenHandle rewardedRetry;

    engine::SignalBus* SignalBus = nullptr;
    const unstack::GameMeta* GameMeta = nullptr;
    const unstack::GameDataModel* GameDataModel = nullptr;
};

}  // namespace unstack
