#include "engine/tween/Sequence.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/tween/TweenRunner.h"

namespace unstack::engine {

Sequence::Sequence(TweenRunner& runner) : Tween(0.0f), runner_(runner) {
    SetEase(Ease::Linear);
}

bool Sequence::Append(Tween& tween) {
    return Add(Duration(), &tween, nullptr);
}
bool Sequence::Join(Tween& tween) {
    return Add(lastStart_, &tween, nullptr);
}
bool Sequence::Insert(float at, Tween& tween) {
    return Add(at, &tween, nullptr);
}
bool Sequence::AppendCallback(std::function<void()> callback) {
    return Add(Duration(), nullptr, std::move(callback));
}
bool Sequence::InsertCallback(float at, std::function<void()> callback) {
    return Add(at, nullptr, std::move(callback));
}

bool Sequence::AppendInterval(float seconds) {
    if (touched_ || parent_ != nullptr || Ended()) return false;
    intervalEnd_ = Duration() + std::max(0.0f, seconds);
    return true;
}

bool Sequence::Add(float at, Tween* tween, std::function<void()> callback) {
    // Once playing (or nested) the timeline is fixed; changing it mid-play would move items
    // under the loop that runs them.
    if (touched_ || parent_ != nullptr || Ended()) {
        Log::Warning("Tween sequence already playing; item ignored");
        return false;
    }
    std::unique_ptr<Tween> owned;
    if (tween != nullptr) {
        if (tween == this) return false;
        owned = runner_.Adopt(*tween);
        if (!owned) return false;
        owned->parent_ = this;
        owned->paused_ = false;                    // items follow the sequence
        if (owned->loops_ < 0) owned->loops_ = 1;  // an endless item would never let the sequence end
    } else if (!callback) {
        return false;
    }
    at = std::max(0.0f, at);
    const auto place = std::upper_bound(items_.begin(), items_.end(), at,
                                        [](float time, const Item& item) { return time < item.start; });
    items_.insert(place, Item{at, std::move(owned), std::move(callback)});
    lastStart_ = at;
    return true;
}

float Sequence::Duration() const {
    float end = intervalEnd_;
    for (const auto& item : items_) {
        end = std::max(end, item.start + (item.tween ? item.tween->Span() : 0.0f));
    }
    return end;
}

bool Sequence::Apply(float e) {
    const double duration = Duration();
    if (e >= 1.0f) return RunTo(duration);
    // Linear time straight from the double clock, so items fire on the frame that reaches them.
    if (ease_ == Ease::Linear) return RunTo(std::min(elapsed_, duration));
    return RunTo(double(std::clamp(e, 0.0f, 1.0f)) * duration);
}

bool Sequence::RunTo(double time) {
    const bool atEnd = time + kTimeTolerance >= Duration();
    // The timeline cannot change while it plays (Add refuses), so indices stay valid even when
    // a callback kills this sequence or completes it from inside.
    for (std::size_t i = 0; i < items_.size(); ++i) {
        if (Ended()) return true;
        Item& item = items_[i];
        if (item.done || time + kTimeTolerance < item.start) continue;
        if (!item.tween) {
            item.done = true;
            item.callback();
            continue;
        }
        Tween& tween = *item.tween;
        const double local = std::max(0.0, time - double(item.start));
        const double dt = std::max(0.0, local - item.played);
        item.played = std::max(item.played, local);
        bool ended = tween.Advance(float(dt));
        // Rounding may leave an item a hair short of its end when the sequence ends.
        if (!ended && atEnd) {
            tween.Complete();
            ended = true;
        }
        if (tween.silent_) return false;
        if (ended) item.done = true;
    }
    return true;
}

bool Sequence::OnRestart() {
    // Finish the loop that just ended, then put every item back to its start, latest first, so the
    // targets read as they did when the sequence began.
    if (!RunTo(Duration())) return false;
    if (Ended()) return true;
    if (!ShowStart()) return false;
    OnRewind();
    return true;
}

void Sequence::OnRewind() {
    for (auto& item : items_) {
        if (item.tween) item.tween->Rewind();
        item.played = 0.0;
        item.done = false;
    }
}

bool Sequence::ShowStart() {
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
        if (it->tween && !it->tween->ShowStart()) return false;
    }
    return true;
}

}  // namespace unstack::engine
