/*
 * Plays the part of an ad network inside the running game. Requests do not call the game's
 * handlers directly: they queue events with a due time, and a ticker's Update delivers those that
 * are due, oldest first, before it moves the shown ad and its views along. A format's slot goes
 * from idle to loading to ready, and showing the ad empties it again. `shown_` holds the ad on
 * screen from Show until its Closed event is delivered, which blocks a second ad in between.
 * Outcomes are drawn from seeded streams, so a run can be repeated.
 */
#include "platform/ads/SimulatedAdsMediation.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace unstack::platform {

using engine::AdEventInfo;
using engine::InterstitialAdEvent;
using engine::RewardedAdEvent;

namespace {

// Above every canvas of the game, its popups included.
constexpr int kAdsCanvasSortOrder = 1000;

// One seed gives each stream of draws a seed of its own.
std::uint64_t StreamSeed(std::uint64_t seed, std::uint64_t stream) {
    // The step and mixing of SplitMix64, in unsigned arithmetic that wraps. Stream numbers that
    // differ by one still give seeds that look unrelated.
    std::uint64_t z = seed + stream * 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// A draw in [0, 1): a rate of 1 always happens and a rate of 0 never does.
double Uniform(engine::Random& random) {
    // Divides by 2 to the power 32, one more than the largest draw, so the result stays below 1; a
    // double holds every such quotient exactly.
    return static_cast<double>(random.NextUInt32()) / 4294967296.0;
}

std::string Seconds(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f s", seconds);
    return text;
}

void Say(const std::string& line) {
    engine::Log::Info("Ad network: " + line);
}

}  // namespace

SimulatedAdsMediation::SimulatedAdsMediation(engine::Engine& engine, AdsSimulatorSettings settings)
    : engine_(engine), settings_(std::move(settings)) {
    // Separate streams keep the parts independent: an extra interstitial load changes neither the
    // outcomes of rewarded loads nor what the viewer does.
    interstitial_.draws.Seed(StreamSeed(settings_.seed, 1));
    rewarded_.draws.Seed(StreamSeed(settings_.seed, 2));
    viewerDraws_.Seed(StreamSeed(settings_.seed, 3));
    // Real time, so that ads load and play while the game is paused under a popup.
    ticker_ = engine_.Tweens().DelayedCall(0.0f, {});
    // The callback captures `this`, so the ticker must not run on after this object; the
    // destructor kills it.
    ticker_.SetLoops(-1).SetUpdate(true).OnUpdate([this] { Update(); });
}

SimulatedAdsMediation::~SimulatedAdsMediation() {
    // The ticker goes first, so that no update can build a view again after the views are
    // destroyed.
    ticker_.Kill();
    DestroyViews();
}

void SimulatedAdsMediation::DestroyViews() {
    // The views' buttons call back into this network: they must not outlive it.
    if (engine::Node* node = canvas_.Get()) node->Destroy();
    // Asked for separately, because a view may hang under an earlier scene's canvas rather than
    // the one `canvas_` now names. A handle whose node has already gone gives null.
    if (engine::Node* node = adView_.root.Get()) node->Destroy();
    if (engine::Node* node = bannerView_.root.Get()) node->Destroy();
}

double SimulatedAdsMediation::Now() const {
    return static_cast<double>(engine_.GetClock().UnscaledTime());
}

const char* SimulatedAdsMediation::Name(Format format) {
    return format == Format::Interstitial ? "interstitial" : "rewarded video";
}

// ---- Start and consent --------------------------------------------------------------------------

void SimulatedAdsMediation::InitializeSdk() {
    Say("simulated network starting (seed " + std::to_string(settings_.seed) + ")");
    // The start is reported by a later update, not inside this call, so a handler added right
    // after it is still told.
    Queue(Event::Kind::Initialized, 0, {});
}

void SimulatedAdsMediation::AddSdkInitializedHandler(InitializedHandler handler) {
    initialized_.push_back(std::move(handler));
}

void SimulatedAdsMediation::ShowMediationDebugger() {
    char line[320];
    // The buffer bounds the line: a longer text is cut, not written past the end.
    std::snprintf(line, sizeof line,
                  "settings: fill %.2f interstitial, %.2f rewarded; load %.1f..%.1f s, %.2f fail; "
                  "display %.2f fail; ads %.1f s, closable after %.1f s; viewer %s; banner %s",
                  settings_.interstitialFill, settings_.rewardedFill, settings_.minLoadLatency,
                  settings_.maxLoadLatency, settings_.loadFailureRate, settings_.displayFailureRate,
                  settings_.adLength, settings_.closeAfter, DescribeViewer(settings_).c_str(),
                  settings_.banner ? "on" : "off");
    Say(line);
}

// ---- Banner -------------------------------------------------------------------------------------

void SimulatedAdsMediation::CreateBanner(std::string_view adUnitId, engine::BannerPosition) {
    // Only notes the request; the nodes are built in UpdateBanner. The position is ignored, as the
    // strip is always laid out along the bottom.
    bannerAdUnitId_ = adUnitId;
    bannerCreated_ = true;
}

void SimulatedAdsMediation::SetBannerBackgroundColor(std::string_view adUnitId, float red, float green,
                                                     float blue, float alpha) {
    // The colour is read when the strip is built, so a change while a banner is up shows only
    // after the next rebuild. Calls for another ad unit are ignored, which means CreateBanner has
    // to come first.
    if (adUnitId == bannerAdUnitId_) bannerBackground_ = {red, green, blue, alpha};
}

void SimulatedAdsMediation::ShowBanner(std::string_view adUnitId) {
    if (!bannerCreated_ || adUnitId != bannerAdUnitId_) {
        engine::Log::Warning("Ad network: show banner '" + std::string(adUnitId) + "' before creating it");
        return;
    }
    // The setting is looked at only here: switching it off later through Adjust does not take down
    // a banner already asked for.
    if (!settings_.banner) {
        Say("no banner fills");
        return;
    }
    // A standing wish rather than a single act: UpdateBanner acts on it in the scene that runs,
    // and again after each change of scene.
    bannerShown_ = true;
}

// ---- Loads --------------------------------------------------------------------------------------

void SimulatedAdsMediation::AddInterstitialHandler(InterstitialAdEvent event, AdEventHandler handler) {
    interstitialHandlers_[event].push_back(std::move(handler));
}

void SimulatedAdsMediation::AddRewardedHandler(RewardedAdEvent event, AdEventHandler handler) {
    rewardedHandlers_[event].push_back(std::move(handler));
}

void SimulatedAdsMediation::LoadInterstitial(std::string_view adUnitId) {
    Load(Format::Interstitial, adUnitId);
}

void SimulatedAdsMediation::LoadRewardedAd(std::string_view adUnitId) {
    Load(Format::Rewarded, adUnitId);
}

bool SimulatedAdsMediation::IsInterstitialReady(std::string_view adUnitId) {
    return IsReady(Format::Interstitial, adUnitId);
}

bool SimulatedAdsMediation::IsRewardedAdReady(std::string_view adUnitId) {
    return IsReady(Format::Rewarded, adUnitId);
}

void SimulatedAdsMediation::ShowInterstitial(std::string_view adUnitId) {
    Show(Format::Interstitial, adUnitId);
}

void SimulatedAdsMediation::ShowRewardedAd(std::string_view adUnitId) {
    Show(Format::Rewarded, adUnitId);
}

void SimulatedAdsMediation::Adjust(const AdsSimulatorSettings& settings) {
    // The streams were seeded in the constructor and have moved on, so the old seed stays the true
    // one. New settings apply to later loads and shows; a queued answer and the ad on screen keep
    // what was drawn for them.
    const std::uint64_t seed = settings_.seed;
    settings_ = settings;
    settings_.seed = seed;
    Say("settings changed: " + DescribeViewer(settings_) + ", fill " +
        std::to_string(settings_.rewardedFill));
}

void SimulatedAdsMediation::Load(Format format, std::string_view adUnitId) {
    // The slot belongs to the format, not to the ad unit: while one unit's load or ad occupies it,
    // a load for another unit of that format is dropped too, with no event.
    Slot& slot = SlotOf(format);
    // One ad a unit at a time: a load while one is on its way, or while an ad waits, changes nothing.
    if (slot.state != LoadState::Idle) return;
    slot.adUnitId = adUnitId;
    slot.state = LoadState::Loading;
    // Every load takes its three draws, whatever they decide, so one outcome never shifts the next.
    const double failure = Uniform(slot.draws);
    const double fill = Uniform(slot.draws);
    // Spreads the draw evenly over the range: with 0.5 to 2 seconds, a draw of 0.4 gives 0.5 + 0.4
    // * 1.5 = 1.1 seconds.
    const double latency = settings_.minLoadLatency +
                           Uniform(slot.draws) * (settings_.maxLoadLatency - settings_.minLoadLatency);
    const double fillRate =
        format == Format::Interstitial ? settings_.interstitialFill : settings_.rewardedFill;
    AdEventInfo info{slot.adUnitId, 0};
    // An outright failure is decided before the fill. With rates of 0.05 and 0.9, draws of 0.03
    // and 0.2 end in a network error, 0.5 and 0.95 in no fill, and 0.5 and 0.2 in an ad.
    if (failure < settings_.loadFailureRate) {
        info.errorCode = kNetworkError;
    } else if (!(fill < fillRate)) {
        info.errorCode = kNoFill;
    }
    // One pair of numbers serves both formats; the assertions stop the build if the two
    // enumerations ever drift apart on these values.
    const auto loaded = static_cast<int>(InterstitialAdEvent::Loaded);
    const auto failed = static_cast<int>(InterstitialAdEvent::LoadFailed);
    static_assert(static_cast<int>(InterstitialAdEvent::Loaded) == static_cast<int>(RewardedAdEvent::Loaded));
    static_assert(static_cast<int>(InterstitialAdEvent::LoadFailed) ==
                  static_cast<int>(RewardedAdEvent::LoadFailed));
    // The outcome is settled now but stays hidden until it is delivered: the slot remains Loading
    // for the whole latency, even for a load that will fail.
    Queue(format == Format::Interstitial ? Event::Kind::Interstitial : Event::Kind::Rewarded,
          info.errorCode == 0 ? loaded : failed, info, latency);
}

bool SimulatedAdsMediation::IsReady(Format format, std::string_view adUnitId) {
    const Slot& slot = SlotOf(format);
    // The unit must match as well, since the slot may hold an ad loaded for another one.
    return slot.state == LoadState::Ready && slot.adUnitId == adUnitId;
}

// ---- Showing ------------------------------------------------------------------------------------

void SimulatedAdsMediation::QueueFormat(Format format, int interstitialEvent, int rewardedEvent,
                                        AdEventInfo info, double delay) {
    // Takes the event's number in both enumerations, because beyond the two checked in Load they
    // need not agree.
    if (format == Format::Interstitial) {
        Queue(Event::Kind::Interstitial, interstitialEvent, std::move(info), delay);
    } else {
        Queue(Event::Kind::Rewarded, rewardedEvent, std::move(info), delay);
    }
}

void SimulatedAdsMediation::Show(Format format, std::string_view adUnitId) {
    const int displayFailed = format == Format::Interstitial
                                  ? static_cast<int>(InterstitialAdEvent::DisplayFailed)
                                  : static_cast<int>(RewardedAdEvent::DisplayFailed);
    // Failures are queued like everything else, so a handler that shows again at once is not
    // called from within its own Show.
    const auto fail = [&](int code, const char* why) {
        Say(std::string(Name(format)) + " cannot show: " + why);
        QueueFormat(format, displayFailed, displayFailed, {std::string(adUnitId), code});
    };
    // These two refusals come before the slot is emptied and before any draw, so a ready ad
    // survives them. An ad that is closing still counts as on screen until its Closed event is
    // delivered.
    if (shown_) return fail(kAnotherAdShowing, "another ad is on screen");
    if (!IsReady(format, adUnitId)) return fail(kNotReady, "none is ready");
    // Emptied before the display can fail, so a failed display costs the ad too. From here on, the
    // next ad may load while this one plays.
    SlotOf(format).state = LoadState::Idle;  // a shown ad is used up

    // Three draws for every show, as for loads.
    const double display = Uniform(viewerDraws_);
    const double choice = Uniform(viewerDraws_);
    const double moment = Uniform(viewerDraws_);
    if (display < settings_.displayFailureRate) return fail(kDisplayError, "the display failed");

    ShownAd ad;
    ad.rewarded = format == Format::Rewarded;
    ad.adUnitId = adUnitId;
    ad.shownAt = Now();
    ad.length = settings_.adLength;
    // The close button never waits beyond the end: a closeAfter of 8 with a length of 5 allows
    // closing at 5.
    ad.closeAllowedAt = std::min(settings_.closeAfter, settings_.adLength);
    std::string plan = "only a tap closes it";
    if (settings_.simulatedViewer) {
        const AdViewerOdds& odds = settings_.viewer;
        // Scales the draw to the sum of the weights. With weights 2, 1 and 1, a draw of 0.6 gives
        // 2.4, which is past watch (2) but below 3, so the viewer closes early. The strict
        // comparisons keep a weight of 0 from being picked.
        const double pick = choice * odds.Total();
        if (pick < odds.watch) {
            ad.action = AdViewerAction::Watch;
            ad.actAt = ad.length + kWatchedCloseDelay;
            plan = "the viewer will watch it to the end";
        } else if (pick < odds.watch + odds.closeEarly) {
            ad.action = AdViewerAction::CloseEarly;
            // With closing allowed at 3 of 5 seconds, a draw of 0.5 gives 4. If closing is allowed
            // only at the end, this is the end itself, and PlayShownAd pays a rewarded video
            // before closing it.
            ad.actAt = ad.closeAllowedAt + static_cast<float>(moment) * (ad.length - ad.closeAllowedAt);
            plan = "the viewer will close it at " + Seconds(ad.actAt);
        } else {
            ad.action = AdViewerAction::Click;
            // From a fifth of the length onward: a draw of 0.5 in a 5 second ad gives 5 * 0.6 = 3
            // seconds. It does not depend on when closing is allowed.
            ad.actAt = ad.length * (0.2f + 0.8f * static_cast<float>(moment));
            plan = "the viewer will click it at " + Seconds(ad.actAt);
        }
    }
    Say(std::string(Name(format)) + " shown; " + plan);
    shown_ = std::move(ad);

    // When a Closed handler shows the next ad at once, the previous view is still there, hidden.
    // It has to go before `adView_` is overwritten, or nothing here would reach it again.
    if (engine::Node* old = adView_.root.Get()) old->Destroy();
    // Without a scene the ad still runs its course, unseen. `hasView` stays false, so UpdateAdView
    // does not take the missing view for one that was lost.
    if (engine::Scene* scene = RunningScene()) {
        shown_->hasView = true;
        adView_ = BuildFullScreenAd(
            *AdsCanvas(*scene), format == Format::Rewarded,
            [this] {
                // CloseAd repeats the time check, so the rule holds whatever state the button is
                // in.
                if (CloseAd()) Say("the player closed the ad");
            },
            [this] {
                if (ClickAd()) Say("the player clicked the ad");
            });
        // A short grow into place, on real time like the rest of the ad.
        adView_.card->SetLocalScale(engine::Vec3(0.9f));
        engine_.Tweens().Scale(*adView_.card, 1.0f, 0.25f).SetEase(engine::Ease::OutBack).SetUpdate(true);
    }
    QueueFormat(format, static_cast<int>(InterstitialAdEvent::Displayed),
                static_cast<int>(RewardedAdEvent::Displayed), {std::string(adUnitId), 0});
}

float SimulatedAdsMediation::ShownSeconds() const {
    // Subtracts in double and narrows afterwards, so a long session does not make the ad's time
    // coarse.
    return shown_ ? static_cast<float>(Now() - shown_->shownAt) : 0.0f;
}

bool SimulatedAdsMediation::CloseAd() {
    // The `closing` test lets one ad queue only one Closed event, however often the button is
    // tapped.
    if (!shown_ || shown_->closing) return false;
    if (ShownSeconds() < shown_->closeAllowedAt) return false;
    Close();
    return true;
}

bool SimulatedAdsMediation::ClickAd() {
    if (!shown_ || shown_->closing) return false;
    // A click alone does not close the ad, and a second tap reports a second click. The simulated
    // viewer closes it separately, in PlayShownAd.
    QueueFormat(shown_->rewarded ? Format::Rewarded : Format::Interstitial,
                static_cast<int>(InterstitialAdEvent::Clicked), static_cast<int>(RewardedAdEvent::Clicked),
                {shown_->adUnitId, 0});
    return true;
}

void SimulatedAdsMediation::Close() {
    // Needs a shown ad that is not yet closing; the callers check this. `shown_` itself stays
    // until Deliver handles the Closed event queued here.
    shown_->closing = true;
    // Hidden at once, so the tap that closed it is its last; the nodes go in the next update.
    if (engine::Node* view = adView_.root.Get()) view->SetActive(false);
    QueueFormat(shown_->rewarded ? Format::Rewarded : Format::Interstitial,
                static_cast<int>(InterstitialAdEvent::Closed), static_cast<int>(RewardedAdEvent::Closed),
                {shown_->adUnitId, 0});
}

void SimulatedAdsMediation::PlayShownAd() {
    while (shown_ && !shown_->closing) {
        ShownAd& ad = *shown_;
        const float seconds = ShownSeconds();
        // The reward depends on time alone, so it is also paid when no viewer is simulated. An ad
        // closed before its end leaves the loop and never pays.
        const bool rewardDue = ad.rewarded && !ad.rewardPaid && seconds >= ad.length;
        const bool actionDue = ad.action && seconds >= ad.actAt;
        // What happened first comes first, when one frame spans both.
        if (rewardDue && (!actionDue || ad.length <= ad.actAt)) {
            // Marked before going round again, or the loop would pay without end. If a 5 second
            // video has a close planned at 4 and a slow frame lands at 6, the close wins and this
            // step is never reached.
            ad.rewardPaid = true;
            Say("rewarded video played to the end: reward earned");
            Queue(Event::Kind::Rewarded, static_cast<int>(RewardedAdEvent::RewardReceived), {ad.adUnitId, 0});
            continue;
        }
        if (!actionDue) return;
        switch (*ad.action) {
            case AdViewerAction::Watch:
                Say("the viewer watched to the end and closed the ad");
                break;
            case AdViewerAction::CloseEarly:
                Say("the viewer closed the ad early, at " + Seconds(seconds));
                break;
            case AdViewerAction::Click:
                Say("the viewer clicked the ad and left for the sponsor's page");
                // Has to come before Close, since ClickAd does nothing once the ad is closing; the
                // game thus hears Clicked before Closed.
                ClickAd();
                break;
        }
        Close();
    }
}

// ---- The frame ----------------------------------------------------------------------------------

void SimulatedAdsMediation::Queue(Event::Kind kind, int id, AdEventInfo info, double delay) {
    Event event;
    event.due = Now() + std::max(0.0, delay);
    // A rising number that settles ties: events due at the same moment are delivered in the order
    // they were queued.
    event.order = nextOrder_++;
    event.kind = kind;
    event.id = id;
    event.info = std::move(info);
    queue_.push_back(std::move(event));
}

void SimulatedAdsMediation::Update() {
    const double now = Now();
    // Events that handlers queue now wait for the next update: a handler that loads again at
    // once cannot spin this loop.
    const std::uint64_t limit = nextOrder_;
    for (;;) {
        auto next = queue_.end();
        for (auto it = queue_.begin(); it != queue_.end(); ++it) {
            // Searches afresh on each pass, because a handler may have added to the queue and made
            // earlier iterators invalid. Among the events allowed now, the earliest due wins, then
            // the lowest order.
            if (it->due > now || it->order >= limit) continue;
            if (next == queue_.end() || it->due < next->due ||
                (it->due == next->due && it->order < next->order))
                next = it;
        }
        if (next == queue_.end()) break;
        // Taken out before delivery: a handler that queues an event may move the vector's storage,
        // and a reference into it would dangle.
        const Event event = std::move(*next);
        queue_.erase(next);
        Deliver(event);
    }
    // Runs after the events, so an ad whose Closed was just delivered is no longer played. A close
    // decided here reaches the game in the next update.
    PlayShownAd();
    UpdateAdView();
    UpdateBanner();
}

void SimulatedAdsMediation::Deliver(const Event& event) {
    if (event.kind == Event::Kind::Initialized) {
        Say("started");
        // Iterates over a copy, since a handler may add another and so move the vector; the new
        // one is not called for this start.
        const auto handlers = initialized_;
        for (const auto& handler : handlers) handler();
        return;
    }
    const Format format = event.kind == Event::Kind::Interstitial ? Format::Interstitial : Format::Rewarded;
    Slot& slot = SlotOf(format);
    // The same values in both enumerations (checked in Load), for the shared steps.
    if (event.id == static_cast<int>(InterstitialAdEvent::Loaded)) {
        // The slot changes before the handlers run, so a Loaded handler can show the ad at once
        // and a LoadFailed handler can load again.
        slot.state = LoadState::Ready;
        Say(std::string(Name(format)) + " loaded");
    } else if (event.id == static_cast<int>(InterstitialAdEvent::LoadFailed)) {
        slot.state = LoadState::Idle;
        Say(std::string(Name(format)) +
            (event.info.errorCode == kNoFill ? " load: no fill" : " load failed: network error"));
    }
    const bool closed = format == Format::Interstitial
                            ? event.id == static_cast<int>(InterstitialAdEvent::Closed)
                            : event.id == static_cast<int>(RewardedAdEvent::Closed);
    // Off the screen before the game hears of it: its handler may show the next ad at once.
    if (closed) shown_.reset();

    if (format == Format::Interstitial) {
        // An event nobody listens to ends here, after its effect on the slot and the shown ad has
        // been applied.
        const auto it = interstitialHandlers_.find(static_cast<InterstitialAdEvent>(event.id));
        if (it == interstitialHandlers_.end()) return;
        const auto handlers = it->second;
        for (const auto& handler : handlers) handler(event.info);
    } else {
        const auto it = rewardedHandlers_.find(static_cast<RewardedAdEvent>(event.id));
        if (it == rewardedHandlers_.end()) return;
        const auto handlers = it->second;
        for (const auto& handler : handlers) handler(event.info);
    }
}

// ---- Views --------------------------------------------------------------------------------------

engine::Scene* SimulatedAdsMediation::RunningScene() const {
    const auto scenes = engine_.Scenes();
    return scenes.empty() ? nullptr : scenes.back();
}

engine::Node* SimulatedAdsMediation::AdsCanvas(engine::Scene& scene) {
    // The canvas is reused only within its own scene. After a scene change a new one is made and
    // `canvas_` moves to it.
    if (engine::Node* node = canvas_.Get(); node != nullptr && &node->GetScene() == &scene) return node;
    engine::Node& node = scene.CreateNode("AdNetwork");
    node.AddComponent<engine::Canvas>().sortOrder = kAdsCanvasSortOrder;
    node.AddComponent<engine::RectTransform>().Stretch();
    canvas_ = node.GetHandle();
    return &node;
}

void SimulatedAdsMediation::UpdateAdView() {
    engine::Node* view = adView_.root.Get();
    if (view == nullptr) {
        // Its scene went away under it: nobody can see or close it any more.
        if (shown_ && shown_->hasView && !shown_->closing) {
            Say("the ad's scene has gone: the ad closes");
            // Without this the ad would block later shows, and with no simulated viewer nothing
            // else would end it.
            Close();
        }
        return;
    }
    if (!shown_ || shown_->closing) {
        // While the ad is closing, the hidden nodes stay; they are destroyed once the Closed event
        // has cleared `shown_`.
        if (!shown_) view->Destroy();
        return;
    }
    ShowAdProgress(adView_, shown_->rewarded, ShownSeconds(), shown_->length, shown_->closeAllowedAt);
}

void SimulatedAdsMediation::UpdateBanner() {
    if (!bannerShown_) return;
    engine::Scene* scene = RunningScene();
    if (scene == nullptr) return;
    engine::Node* banner = bannerView_.root.Get();
    // The usual case in every frame once the banner stands in the running scene.
    if (banner != nullptr && &banner->GetScene() == scene) return;
    // The old scene may still be alive beneath the new one, and the banner is moved by building it
    // anew, so the old strip must go first.
    if (banner != nullptr) banner->Destroy();
    // The game asked for it before any scene ran, or its scene has gone: it follows the game.
    bannerView_ = BuildBanner(*AdsCanvas(*scene), bannerBackground_);
    // Beneath a full-screen ad that may already be there.
    bannerView_.root->SetSiblingIndex(0);
}

}  // namespace unstack::platform
