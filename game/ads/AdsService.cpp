/*
 * Shows the game's banner, interstitial and rewarded ads through a mediation SDK and reports the
 * outcome to whoever asked. Construct supplies the signal bus and game data that requests and ad
 * events use, so it has to run first; Initialize then starts the SDK. Ads are set up once, after
 * the consent question has been answered. A show request arrives as a signal, is stored with its
 * callbacks, and is settled by the later SDK event for closing or failed display, which also loads
 * the next ad. Failed loads are repeated with growing delays on the tween runner.
 */
#include "game/ads/AdsService.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/tween/TweenRunner.h"
#include "game/data/GameDataModel.h"
#include "game/data/GameMeta.h"
#include "game/data/Utils.h"
#include "game/signals/AdsSignals.h"
#include "game/signals/StatisticsSignals.h"

namespace unstack {

using engine::AdEventInfo;
using engine::InterstitialAdEvent;
using engine::RewardedAdEvent;

namespace {

// Takes the place of a null SDK, so the service calls sdk_ without null checks. Both ready queries
// answer false: an interstitial request then completes at once and a rewarded one fails at once.
// The initialized handler is dropped, so OnSdkInitialized never runs with this class.
class NoAdsSdk final : public engine::IAdsMediation {
public:
    void SetSdkKey(std::string_view) override {}
    void InitializeSdk() override {}
    void AddSdkInitializedHandler(InitializedHandler) override {}
    void SetHasUserConsent(bool) override {}
    void CreateBanner(std::string_view, engine::BannerPosition) override {}
    void SetBannerExtraParameter(std::string_view, std::string_view, std::string_view) override {}
    void SetBannerBackgroundColor(std::string_view, float, float, float, float) override {}
    void ShowBanner(std::string_view) override {}
    void AddInterstitialHandler(InterstitialAdEvent, AdEventHandler) override {}
    void LoadInterstitial(std::string_view) override {}
    bool IsInterstitialReady(std::string_view) override { return false; }
    void ShowInterstitial(std::string_view) override {}
    void AddRewardedHandler(RewardedAdEvent, AdEventHandler) override {}
    void LoadRewardedAd(std::string_view) override {}
    bool IsRewardedAdReady(std::string_view) override { return false; }
    void ShowRewardedAd(std::string_view) override {}
    void ShowMediationDebugger() override {}
};

}  // namespace

// A null `sdk` is allowed and selects an owned NoAdsSdk; one passed in stays the caller's and is
// only referenced. The initializer of sdk_ reads noSdk_, so noSdk_ has to be declared before sdk_
// in the class.
AdsService::AdsService(engine::IAdsMediation* sdk, engine::KeyValueStore& store, const engine::Clock& clock,
                       engine::TweenRunner& tweens, AdsSettings settings)
    : noSdk_(sdk == nullptr ? std::make_unique<NoAdsSdk>() : nullptr),
      sdk_(sdk != nullptr ? *sdk : *noSdk_),
      store_(store),
      clock_(clock),
      tweens_(tweens),
      sdkKey(std::move(settings.SdkKey)),
      bannerAdUnitId(std::move(settings.BannerAdUnitId)),
      interstitialAdUnitId(std::move(settings.InterstitialAdUnitId)),
      rewardedAdUnitId(std::move(settings.RewardedAdUnitId)),
      developmentBuild(settings.DevelopmentBuild) {}

// Kill without completing matters here: the load is the delayed call's completion callback, so
// completing would run it. A handle whose timer has already ended ignores the call.
AdsService::~AdsService() {
    // A retry due later must not call into a service that has gone.
    interstitialRetry.Kill();
    rewardedRetry.Kill();
}

void AdsService::Construct(const unstack::GameDataModel& gameDataModel, const unstack::GameMeta& gameMeta,
                           engine::SignalBus& signalBus) {
    GameDataModel = &gameDataModel;
    GameMeta = &gameMeta;
    SignalBus = &signalBus;
    SignalBus->Subscribe<ShowRewardedAdsSignal>(this, &AdsService::OnShowRewarded);
    SignalBus->Subscribe<ShowInterstitialAdsSignal>(this, &AdsService::OnShowInterstitial);
    SignalBus->Subscribe<GDPRAcceptSignal>(this, &AdsService::OnGDPRAccept);
}

// The stored answer is read before the consent value, because SetHasConsent may run subscribers
// and they should find the answer in place. The initialized handler is registered before
// InitializeSdk, so a start reported during that call is not missed.
void AdsService::Initialize() {
    answered = Utils::GetPrefsBoolValue(store_, CONSENT_ANSWERED_KEY, false);
    SetHasConsent(Utils::GetPrefsBoolValue(store_, HAS_CONSENT_KEY, false));
    sdk_.SetSdkKey(sdkKey);
    sdk_.AddSdkInitializedHandler([this] { OnSdkInitialized(); });
    sdk_.InitializeSdk();
}

void AdsService::OnSdkInitialized() {
    engine::Log::Info("Ads SDK initialized");
    // Without a stored answer nothing is set up yet; OnGDPRAccept does it once the player answers.
    if (HasAnswered()) SetUpAds();
}

// ---- Consent ------------------------------------------------------------------------------------

void AdsService::SetHasConsent(bool value) {
    // An unchanged value is neither written, sent to the SDK nor announced. OnGDPRAccept covers
    // the cases where it still has to be sent.
    if (value == hasConsent) return;
    hasConsent = value;
    Utils::SetPrefsBoolValue(store_, HAS_CONSENT_KEY, value);
    sdk_.SetHasUserConsent(value);
    RunConsentUpdated();
}

// The copy shares ownership of the callbacks, so one that removes itself stays alive until it
// returns. With subscribers A and B, if A removes B, the check against the live list skips B. One
// added during the run is not in the copy, but AddConsentUpdated has already called it.
void AdsService::RunConsentUpdated() {
    // A subscriber may add or remove subscribers: run those present at the start and still present.
    const auto subscribers = _consentUpdated;
    for (const auto& subscriber : subscribers) {
        const bool present =
            std::any_of(_consentUpdated.begin(), _consentUpdated.end(),
                        [&subscriber](const auto& entry) { return entry.first == subscriber.first; });
        if (present) (*subscriber.second)();
    }
}

// Calls the new subscriber once right away, so it learns the current state without waiting for a
// change. The local shared pointer keeps the callback alive even if that call alters the list.
engine::SubscriptionToken AdsService::AddConsentUpdated(std::function<void()> callback) {
    auto shared = std::make_shared<std::function<void()>>(std::move(callback));
    const engine::SubscriptionToken token{++nextConsentToken};
    _consentUpdated.emplace_back(token.id, shared);
    (*shared)();
    return token;
}

bool AdsService::RemoveConsentUpdated(engine::SubscriptionToken token) {
    const auto it = std::find_if(_consentUpdated.begin(), _consentUpdated.end(),
                                 [&](const auto& entry) { return entry.first == token.id; });
    if (it == _consentUpdated.end()) return false;
    _consentUpdated.erase(it);
    return true;
}

void AdsService::OnGDPRAccept(const GDPRAcceptSignal& signal) {
    // The answer first, so that the subscribers the consent runs find it given.
    const bool first = !HasAnswered();
    answered = true;
    Utils::SetPrefsBoolValue(store_, CONSENT_ANSWERED_KEY, true);
    // Compared before SetHasConsent overwrites the old value. A first "yes" over a stored "no"
    // counts as changed, and SetHasConsent then saves, forwards and announces it. A first "no"
    // over "no" is unchanged: it is forwarded below and announced, since the question is now
    // answered. Repeating an answer only forwards it.
    const bool changed = signal.Accepted != hasConsent;
    SetHasConsent(signal.Accepted);
    if (!changed) {
        // The same answer again, or a first "no": the network hears it all the same.
        sdk_.SetHasUserConsent(signal.Accepted);
        if (first) RunConsentUpdated();
    }
    SetUpAds();
}

// ---- Set-up -------------------------------------------------------------------------------------

void AdsService::SetUpAds() {
    // Consent given before the SDK reports its start runs set-up twice; handlers registered twice
    // would pay every reward twice.
    if (adsSetUp) return;
    // Set before the SDK calls, so a handler that leads back here during set-up returns at once.
    adsSetUp = true;

    sdk_.CreateBanner(bannerAdUnitId, engine::BannerPosition::BottomCenter);
    sdk_.SetBannerExtraParameter(bannerAdUnitId, "adaptive_banner", "true");
    sdk_.SetBannerBackgroundColor(bannerAdUnitId, 1.0f, 1.0f, 1.0f, 0.3f);
    sdk_.ShowBanner(bannerAdUnitId);

    // A successful load clears the count, so the next run of failures starts again from the
    // shortest delay.
    sdk_.AddInterstitialHandler(InterstitialAdEvent::Loaded,
                                [this](const AdEventInfo&) { interstitialRetryAttempt = 0; });
    sdk_.AddInterstitialHandler(InterstitialAdEvent::LoadFailed, [this](const AdEventInfo&) {
        RetryLater(interstitialRetryAttempt, interstitialRetry, [this] { LoadInterstitial(); });
    });
    sdk_.AddInterstitialHandler(InterstitialAdEvent::Displayed,
                                [this](const AdEventInfo&) { OnInterstitialDisplayed(); });
    sdk_.AddInterstitialHandler(InterstitialAdEvent::Clicked, [](const AdEventInfo&) {});
    sdk_.AddInterstitialHandler(InterstitialAdEvent::Closed,
                                [this](const AdEventInfo&) { OnInterstitialClosed(); });
    sdk_.AddInterstitialHandler(InterstitialAdEvent::DisplayFailed,
                                [this](const AdEventInfo&) { OnInterstitialDisplayFailed(); });
    LoadInterstitial();

    sdk_.AddRewardedHandler(RewardedAdEvent::Loaded,
                            [this](const AdEventInfo&) { rewardedRetryAttempt = 0; });
    sdk_.AddRewardedHandler(RewardedAdEvent::LoadFailed, [this](const AdEventInfo&) {
        RetryLater(rewardedRetryAttempt, rewardedRetry, [this] { LoadRewarded(); });
    });
    sdk_.AddRewardedHandler(RewardedAdEvent::Displayed,
                            [this](const AdEventInfo&) { OnRewardedDisplayed(); });
    sdk_.AddRewardedHandler(RewardedAdEvent::Clicked, [this](const AdEventInfo&) { rewardedClicked = true; });
    sdk_.AddRewardedHandler(RewardedAdEvent::RevenuePaid, [](const AdEventInfo&) {});
    sdk_.AddRewardedHandler(RewardedAdEvent::Closed, [this](const AdEventInfo&) { OnRewardedClosed(); });
    sdk_.AddRewardedHandler(RewardedAdEvent::DisplayFailed,
                            [this](const AdEventInfo&) { OnRewardedDisplayFailed(); });
    // Only notes the reward. OnRewardedClosed pays it, once the video has left the screen.
    sdk_.AddRewardedHandler(RewardedAdEvent::RewardReceived, [this](const AdEventInfo&) {
        engine::Log::Info("Video watched, get reward!");
        rewardedComplete = true;
    });
    LoadRewarded();

    if (developmentBuild) sdk_.ShowMediationDebugger();
}

void AdsService::LoadInterstitial() {
    sdk_.LoadInterstitial(interstitialAdUnitId);
}

void AdsService::LoadRewarded() {
    sdk_.LoadRewardedAd(rewardedAdUnitId);
}

// Doubles the wait with each failure in a row, up to a cap: the first waits 2 seconds, the second
// 4, the sixth 64, and the seventh still 64. `attempt` and `timer` are the members of one ad
// format, so the two formats back off independently, and the kept handle lets the destructor stop
// the timer.
void AdsService::RetryLater(std::int32_t& attempt, engine::TweenHandle& timer, std::function<void()> load) {
    ++attempt;
    const double delay = std::pow(2.0, std::min(6, attempt));
    // Real time: a paused game keeps reloading.
    timer = tweens_.DelayedCall(static_cast<float>(delay), std::move(load));
    timer.SetUpdate(true);
}

// ---- Queries ------------------------------------------------------------------------------------

bool AdsService::CanShowInterstitialBanner() {
    if (GameDataModel->Level() < GameMeta->StartInterstitialLevel) return false;
    const float now = Now();
    // Both ad kinds hold back an interstitial, each with its own timeout, and the comparison is
    // strict. With an interstitial timeout of 60 and the last display at 100, a request at 160 is
    // refused and one at 161 passes.
    const bool cooledDown =
        now - lastRewardedDisplayTime > static_cast<float>(GameMeta->RewardedTimeOut) &&
        now - lastInterstitialDisplayTime > static_cast<float>(GameMeta->InterstitialTimeOut);
    if (!cooledDown) return false;
    return sdk_.IsInterstitialReady(interstitialAdUnitId);
}

bool AdsService::HasRewardedVideo() {
    return sdk_.IsRewardedAdReady(rewardedAdUnitId);
}

void AdsService::ShowVideoAds() {
    if (HasRewardedVideo()) {
        sdk_.ShowRewardedAd(rewardedAdUnitId);
    } else {
        engine::Log::Info("Video ads not ready!");
    }
}

// ---- The screen --------------------------------------------------------------------------------

void AdsService::SetOnScreen(bool& format, bool onScreen) {
    const bool before = IsAdOnScreen();
    format = onScreen;
    if (IsAdOnScreen() != before) SignalBus->Fire(AdOnScreenSignal(IsAdOnScreen()));
}

// ---- Requests -----------------------------------------------------------------------------------

void AdsService::OnShowInterstitial(const ShowInterstitialAdsSignal& signal) {
    const InterstitialAdsAction& action = signal.Action;
    if (!CanShowInterstitialBanner()) {
        // A refusal still completes, so a caller waiting on the callback goes on without an ad.
        action.onInterstitialComplete();
        return;
    }
    if (sdk_.IsInterstitialReady(interstitialAdUnitId)) {
        lastInterstitialDisplayTime = Now();
        // Stored before ShowInterstitial, because the event handlers ignore events that find no
        // stored action, even one raised during that call.
        _interstitialAdsAction.emplace(action);
        SignalBus->Fire(StatisticsInterstitialAdsAvailable(action.Placement, AdsResult::success));
        SetOnScreen(interstitialOnScreen, true);
        sdk_.ShowInterstitial(interstitialAdUnitId);
    } else {
        action.onInterstitialComplete();
        SignalBus->Fire(StatisticsInterstitialAdsAvailable(action.Placement, AdsResult::not_available));
    }
}

void AdsService::OnShowRewarded(const ShowRewardedAdsSignal& signal) {
    const RewardedAdsAction& action = signal.Action;
    if (sdk_.IsRewardedAdReady(rewardedAdUnitId)) {
        lastRewardedDisplayTime = Now();
        // The action is copied out of the signal, as its callbacks run long after this handler has
        // returned.
        _rewardedAdsAction.emplace(action);
        SignalBus->Fire(StatisticsRewardedAdsAvailable(action.placement, AdsResult::success));
        SetOnScreen(rewardedOnScreen, true);
        sdk_.ShowRewardedAd(rewardedAdUnitId);
    } else {
        action.onVideoAdsFail();
        SignalBus->Fire(StatisticsRewardedAdsAvailable(action.placement, AdsResult::not_available));
    }
}

// ---- SDK events ---------------------------------------------------------------------------------

bool AdsService::HasStoredAction(bool stored, const char* event) const {
    if (!stored) engine::Log::Warning(std::string("Ads: ") + event + " with no ad request stored; ignored");
    return stored;
}

void AdsService::CompleteInterstitial() {
    if (!_interstitialAdsAction) return;
    // Cleared first: the callback may well request the next interstitial.
    const OnInterstitialComplete complete = _interstitialAdsAction->onInterstitialComplete;
    _interstitialAdsAction.reset();
    SetOnScreen(interstitialOnScreen, false);
    complete();
}

void AdsService::OnInterstitialDisplayed() {
    if (!HasStoredAction(_interstitialAdsAction.has_value(), "interstitial displayed")) return;
    SignalBus->Fire(StatisticsInterstitialAdsStarted(_interstitialAdsAction->Placement, AdsResult::start));
}

void AdsService::OnInterstitialDisplayFailed() {
    if (!HasStoredAction(_interstitialAdsAction.has_value(), "interstitial display failed")) return;
    // Sent before CompleteInterstitial, which clears the action that holds the placement.
    SignalBus->Fire(StatisticsInterstitialAdsStarted(_interstitialAdsAction->Placement, AdsResult::fail));
    CompleteInterstitial();
    // Loads directly; RetryLater takes over only if this load fails.
    LoadInterstitial();
}

void AdsService::OnInterstitialClosed() {
    if (!HasStoredAction(_interstitialAdsAction.has_value(), "interstitial closed")) return;
    SignalBus->Fire(StatisticsInterstitialAdsWatched(_interstitialAdsAction->Placement, AdsResult::watched));
    CompleteInterstitial();
    LoadInterstitial();
}

void AdsService::OnRewardedDisplayed() {
    if (!HasStoredAction(_rewardedAdsAction.has_value(), "rewarded displayed")) return;
    SignalBus->Fire(StatisticsRewardedAdsStarted(_rewardedAdsAction->placement, AdsResult::start));
}

void AdsService::OnRewardedDisplayFailed() {
    if (!HasStoredAction(_rewardedAdsAction.has_value(), "rewarded display failed")) return;
    // Copies: a callback may request the next video, which replaces the stored action.
    const RewardedAdsPlacement placement = _rewardedAdsAction->placement;
    const OnVideoAdsFail fail = _rewardedAdsAction->onVideoAdsFail;
    // The screen state is cleared before the callback, so code run by fail() does not find this
    // video still marked as showing.
    SetOnScreen(rewardedOnScreen, false);
    fail();
    SignalBus->Fire(StatisticsRewardedAdsStarted(placement, AdsResult::fail));
    LoadRewarded();
}

void AdsService::OnRewardedClosed() {
    if (!HasStoredAction(_rewardedAdsAction.has_value(), "rewarded closed")) return;
    engine::Log::Info("OnRewardedAdHiddenEvent");
    const RewardedAdsPlacement placement = _rewardedAdsAction->placement;
    const OnVideoAdsSuccess success = _rewardedAdsAction->onVideoAdsSuccess;
    const OnVideoAdsFail fail = _rewardedAdsAction->onVideoAdsFail;
    SetOnScreen(rewardedOnScreen, false);
    AdsResult result = AdsResult::canceled;
    // A click earns the reward as well as watching to the end. It is tested first, so a video both
    // clicked and watched pays once and is reported as clicked. With neither flag set the result
    // stays canceled and the fail callback runs.
    if (rewardedClicked) {
        engine::Log::Info("rewardedClicked");
        success();
        result = AdsResult::clicked;
    } else if (rewardedComplete) {
        engine::Log::Info("rewardedComplete");
        success();
        result = AdsResult::watched;
    } else {
        fail();
    }
    SignalBus->Fire(StatisticsRewardedAdsWatched(placement, result));
    // Both flags go back to false for the next video; left set, they would pay for one that was
    // closed early.
    rewardedClicked = false;
    rewardedComplete = false;
    LoadRewarded();
}

}  // namespace unstack
