/*
 * Plays the ad SDK for tests by storing handlers per event and calling them synchronously, inside
 * the test's own call. Showing an ad only counts the call and clears its ready flag; the events of
 * the display come when the test plays them. Banner calls are kept as lines of text in call order.
 */
#include "tests/support/FakeAdsMediation.h"

#include <sstream>

namespace unstack::testing {

using engine::InterstitialAdEvent;
using engine::RewardedAdEvent;

namespace {

// Handlers may register more handlers while they run: deliver to those present at the start.
template <class Map, class Event>
void Deliver(const Map& handlers, Event event) {
    const auto it = handlers.find(event);
    if (it == handlers.end()) return;
    // The copy keeps the loop valid when a handler's registration makes the stored vector grow. If
    // the first of two handlers adds a third, this delivery reaches two and the next one three.
    const auto copy = it->second;
    for (const auto& handler : copy) handler(engine::AdEventInfo{});
}

}  // namespace

void FakeAdsMediation::ReportInitialized() {
    // Copied for the same reason as in Deliver. Nothing remembers that the start was reported, so
    // a handler added afterwards waits for the next report.
    const auto copy = initialized_;
    for (const auto& handler : copy) handler();
}

void FakeAdsMediation::FinishInterstitialLoad(bool success) {
    // The flag is set before the event goes out, so a Loaded handler that asks for readiness
    // already sees it. A failed load leaves the flag as it was.
    if (success) interstitialReady = true;
    Fire(success ? InterstitialAdEvent::Loaded : InterstitialAdEvent::LoadFailed);
}

void FakeAdsMediation::FinishRewardedLoad(bool success) {
    if (success) rewardedReady = true;
    Fire(success ? RewardedAdEvent::Loaded : RewardedAdEvent::LoadFailed);
}

void FakeAdsMediation::Fire(InterstitialAdEvent event) {
    Deliver(interstitialHandlers_, event);
}

void FakeAdsMediation::Fire(RewardedAdEvent event) {
    Deliver(rewardedHandlers_, event);
}

// The reward arrives before Closed, so a Closed handler can already know whether it was earned.
// Readiness is neither checked nor changed here.
void FakeAdsMediation::PlayRewarded(bool clicked, bool rewarded) {
    Fire(RewardedAdEvent::Displayed);
    if (clicked) Fire(RewardedAdEvent::Clicked);
    if (rewarded) Fire(RewardedAdEvent::RewardReceived);
    Fire(RewardedAdEvent::Closed);
}

void FakeAdsMediation::PlayInterstitial() {
    Fire(InterstitialAdEvent::Displayed);
    Fire(InterstitialAdEvent::Closed);
}

// Looks up with find, so asking about an event without handlers gives 0 and adds no entry.
int FakeAdsMediation::HandlerCount(InterstitialAdEvent event) const {
    const auto it = interstitialHandlers_.find(event);
    return it == interstitialHandlers_.end() ? 0 : static_cast<int>(it->second.size());
}

int FakeAdsMediation::HandlerCount(RewardedAdEvent event) const {
    const auto it = rewardedHandlers_.find(event);
    return it == rewardedHandlers_.end() ? 0 : static_cast<int>(it->second.size());
}

void FakeAdsMediation::AddSdkInitializedHandler(InitializedHandler handler) {
    initialized_.push_back(std::move(handler));
}

// A position other than bottom centre is recorded as " ?", which keeps it distinct in the text.
void FakeAdsMediation::CreateBanner(std::string_view adUnitId, engine::BannerPosition position) {
    calls.push_back("CreateBanner " + std::string(adUnitId) +
                    (position == engine::BannerPosition::BottomCenter ? " bottom-centre" : " ?"));
}

void FakeAdsMediation::SetBannerExtraParameter(std::string_view adUnitId, std::string_view key,
                                               std::string_view value) {
    calls.push_back("SetBannerExtraParameter " + std::string(adUnitId) + " " + std::string(key) + "=" +
                    std::string(value));
}

void FakeAdsMediation::SetBannerBackgroundColor(std::string_view adUnitId, float red, float green, float blue,
                                                float alpha) {
    // Default stream formatting drops trailing zeros: 1.0f is written as 1 and 0.5f as 0.5.
    std::ostringstream text;
    text << "SetBannerBackgroundColor " << adUnitId << " " << red << " " << green << " " << blue << " "
         << alpha;
    calls.push_back(text.str());
}

void FakeAdsMediation::ShowBanner(std::string_view adUnitId) {
    calls.push_back("ShowBanner " + std::string(adUnitId));
}

void FakeAdsMediation::AddInterstitialHandler(InterstitialAdEvent event, AdEventHandler handler) {
    interstitialHandlers_[event].push_back(std::move(handler));
}

void FakeAdsMediation::ShowInterstitial(std::string_view) {
    // Counted even when no ad was ready.
    ++interstitialShows;
    interstitialReady = false;
}

void FakeAdsMediation::AddRewardedHandler(RewardedAdEvent event, AdEventHandler handler) {
    rewardedHandlers_[event].push_back(std::move(handler));
}

void FakeAdsMediation::ShowRewardedAd(std::string_view) {
    ++rewardedShows;
    rewardedReady = false;
}

}  // namespace unstack::testing
