/*
 * Matches the ad loads and shows the game asks for against the events of the wrapped network, with
 * separate books for each format. A request is booked before it is passed on, so an answer raised
 * inside that very call already finds its debt. Answers come in through handlers the constructor
 * registers, and the first that matches no open request is kept as the fault.
 */
#include "app/player/CountingAdsMediation.h"

#include <utility>

namespace unstack {

namespace {
const char* Name(CountingAdsMediation::Format format) {
    return format == CountingAdsMediation::Format::Interstitial ? "interstitial" : "rewarded";
}
}  // namespace

CountingAdsMediation::CountingAdsMediation(std::unique_ptr<engine::IAdsMediation> inner,
                                           std::function<double()> now)
    : inner_(std::move(inner)), now_(std::move(now)) {
    // Registered before the game's handlers, so the books are kept before the game reacts (and
    // perhaps asks again from inside its handler).
    using IE = engine::InterstitialAdEvent;
    using RE = engine::RewardedAdEvent;
    // Builds a handler tied to one format and one answer. It captures `this`, so the object must
    // stay alive as long as the network can raise events.
    const auto on = [this](Format format, Answer answer) {
        return [this, format, answer](const engine::AdEventInfo&) { Answered(format, answer); };
    };
    inner_->AddInterstitialHandler(IE::Loaded, on(Format::Interstitial, Answer::Loaded));
    inner_->AddInterstitialHandler(IE::LoadFailed, on(Format::Interstitial, Answer::LoadFailed));
    inner_->AddInterstitialHandler(IE::DisplayFailed, on(Format::Interstitial, Answer::DisplayFailed));
    inner_->AddInterstitialHandler(IE::Closed, on(Format::Interstitial, Answer::Closed));
    inner_->AddRewardedHandler(RE::Loaded, on(Format::Rewarded, Answer::Loaded));
    inner_->AddRewardedHandler(RE::LoadFailed, on(Format::Rewarded, Answer::LoadFailed));
    inner_->AddRewardedHandler(RE::DisplayFailed, on(Format::Rewarded, Answer::DisplayFailed));
    inner_->AddRewardedHandler(RE::Closed, on(Format::Rewarded, Answer::Closed));
}

void CountingAdsMediation::LoadInterstitial(std::string_view adUnitId) {
    Asked(Format::Interstitial, false);
    inner_->LoadInterstitial(adUnitId);
}

void CountingAdsMediation::ShowInterstitial(std::string_view adUnitId) {
    Asked(Format::Interstitial, true);
    inner_->ShowInterstitial(adUnitId);
}

void CountingAdsMediation::LoadRewardedAd(std::string_view adUnitId) {
    Asked(Format::Rewarded, false);
    inner_->LoadRewardedAd(adUnitId);
}

void CountingAdsMediation::ShowRewardedAd(std::string_view adUnitId) {
    Asked(Format::Rewarded, true);
    inner_->ShowRewardedAd(adUnitId);
}

void CountingAdsMediation::Asked(Format format, bool show) {
    Books& books = BooksOf(format);
    if (show) {
        ++books.requests;
        // The clock belongs to the oldest owed show: a second request while one is owed raises the
        // count to 2 and leaves the time alone.
        if (books.showsOwed == 0) books.showAskedAt = now_();
        ++books.showsOwed;
        books.ready = false;  // a shown ad is used up, and one not ready fails to show
        return;
    }
    // Returning here leaves `requests` as it was, so it can be lower than the number of load
    // calls.
    if (books.loadsOwed > 0 || books.ready) return;
    ++books.requests;
    books.loadsOwed = 1;
    books.loadAskedAt = now_();
}

void CountingAdsMediation::Answered(Format format, Answer answer) {
    Books& books = BooksOf(format);
    ++books.answers;
    const bool load = answer == Answer::Loaded || answer == Answer::LoadFailed;
    // A reference, so the decrement below lands in whichever counter the answer belongs to.
    int& owed = load ? books.loadsOwed : books.showsOwed;
    // An unmatched answer is counted but settles nothing, which keeps the debts from going below
    // zero.
    if (owed == 0) {
        if (fault_.empty()) {
            // Indexed by Answer, so the texts must keep the order of that enum.
            static const char* const kAnswers[] = {"a load", "a load failure", "a display failure",
                                                   "a close"};
            fault_ = std::string(Name(format)) + ": " + kAnswers[static_cast<int>(answer)] + " with no " +
                     (load ? "load" : "show") + " owed";
        }
        return;
    }
    --owed;
    if (answer == Answer::Loaded) books.ready = true;
    // With shows asked for at 10 s and 12 s and the first closed at 30 s, the second is timed from
    // 30.
    if (!load && books.showsOwed > 0) books.showAskedAt = now_();  // the next owed show's clock
}

}  // namespace unstack
