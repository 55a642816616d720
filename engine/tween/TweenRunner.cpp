/*
 * Owns tweens and plays them through three lists. A new tween waits in pending_, moves to live_ at
 * the start of the next Update, is advanced there by the scaled or the unscaled delta, and once
 * ended passes through retired_ to be destroyed. Callbacks can start, kill or adopt tweens in the
 * middle of a loop, so loops that may run callbacks go by index up to a size read beforehand, and
 * an adopted tween leaves an empty slot that must be checked for. A tween killed between updates
 * keeps its object until the next Update retires it.
 */
#include "engine/tween/TweenRunner.h"

#include <algorithm>

#include "engine/tween/PunchTween.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/ShakeTween.h"
#include "engine/tween/TransformTween.h"
#include "engine/tween/ValueTween.h"

namespace unstack::engine {

TweenRunner::TweenRunner(std::uint32_t seed) {
    Seed(seed);
    SetRandomSource(nullptr);
}

TweenRunner::~TweenRunner() = default;

void TweenRunner::Seed(std::uint32_t seed) {
    engine_.seed(seed);
}

// An empty function brings back the built-in generator, which is how the constructor installs it,
// so random_ is set from then on. The built-in source captures this, which holds because a runner
// can be neither copied nor moved.
void TweenRunner::SetRandomSource(std::function<float()> uniform) {
    if (uniform) {
        random_ = std::move(uniform);
        return;
    }
    // The generator's outputs are fixed by the standard; the scaling is our own, so the draws are
    // the same on every platform.
    random_ = [this] {
        // The generator gives 1 to 2147483646, so span is 2147483646: a draw of 1 becomes 0 and a
        // draw of 1073741824 becomes 0.5. The division is done in double because a float cannot
        // hold every integer of that size.
        const auto span = double(std::minstd_rand::max() - std::minstd_rand::min()) + 1.0;
        return float(double(engine_() - std::minstd_rand::min()) / span);
    };
}

template <class T, class... Args>
T& TweenRunner::Add(Args&&... args) {
    auto tween = std::make_unique<T>(std::forward<Args>(args)...);
    // Taken before the move, which leaves the local pointer null. The tween lives on the heap, so
    // the reference survives any regrowth of the lists.
    T& ref = *tween;
    pending_.push_back(std::move(tween));
    return ref;
}

void TweenRunner::Update(float scaledDelta, float unscaledDelta) {
    if (updating_) return;  // a callback that updates the runner again is ignored
    updating_ = true;
    // A negative or NaN delta becomes 0, so time never runs backwards.
    scaledDelta = std::max(0.0f, scaledDelta);
    unscaledDelta = std::max(0.0f, unscaledDelta);

    for (auto& tween : pending_) {
        // Adopt leaves null slots in pending_, dropped here. The rest keep their order of
        // creation, which is also the order they play in.
        if (tween) live_.push_back(std::move(tween));
    }
    pending_.clear();

    // Tweens made during this loop go to pending_, so live_ keeps its size.
    const std::size_t count = live_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Tween* tween = live_[i].get();
        // The slot is empty if a sequence adopted the tween, and the tween is inactive if an
        // earlier callback killed it in this same loop.
        if (tween == nullptr || !tween->IsActive()) continue;
        tween->Advance(tween->Unscaled() ? unscaledDelta : scaledDelta);
    }

    Retire();
    // Cleared only after Retire, so an Update called while retired tweens are being destroyed is
    // ignored as well.
    updating_ = false;
}

// Closes the gaps in live_ without changing the order. With a playing A, an empty slot, an ended B
// and a playing C, A stays, B goes to retired_, C moves into slot 1 and the size becomes 2. The
// slots cut off by the resize are already empty, so no tween is destroyed there.
void TweenRunner::Retire() {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < live_.size(); ++i) {
        if (!live_[i]) continue;
        if (!live_[i]->IsActive()) {
            retired_.push_back(std::move(live_[i]));
        } else if (i != kept) {
            live_[kept++] = std::move(live_[i]);
        } else {
            ++kept;
        }
    }
    live_.resize(kept);
    // Destroyed after the containers are settled: a callback's captures may run code that
    // makes or kills tweens.
    retired_.clear();
}

// Passes ownership to the caller, or returns null if the tween was touched, has a parent, has
// ended or is not in this runner's lists. The slot is emptied rather than erased, because an
// Update further up the call stack may be stepping through live_ by index.
std::unique_ptr<Tween> TweenRunner::Adopt(Tween& tween) {
    if (tween.touched_ || tween.parent_ != nullptr || !tween.IsActive()) return nullptr;
    for (auto* list : {&pending_, &live_}) {
        for (auto it = list->rbegin(); it != list->rend(); ++it) {
            if (it->get() == &tween) return std::move(*it);
        }
    }
    return nullptr;
}

TweenHandle TweenRunner::Move(Node& node, Vec3 to, float duration) {
    return TweenHandle(Add<TransformTween>(node, TransformProperty::Position, to, duration));
}

TweenHandle TweenRunner::LocalMove(Node& node, Vec3 to, float duration) {
    return TweenHandle(Add<TransformTween>(node, TransformProperty::LocalPosition, to, duration));
}

TweenHandle TweenRunner::Scale(Node& node, Vec3 to, float duration) {
    return TweenHandle(Add<TransformTween>(node, TransformProperty::LocalScale, to, duration));
}

TweenHandle TweenRunner::Scale(Node& node, float to, float duration) {
    return Scale(node, Vec3(to), duration);
}

TweenHandle TweenRunner::LocalRotate(Node& node, Quat to, float duration) {
    return TweenHandle(Add<TransformTween>(node, to, duration));
}

TweenHandle TweenRunner::LocalRotateEuler(Node& node, Vec3 toDegrees, float duration) {
    return TweenHandle(Add<TransformTween>(node, TransformProperty::LocalEulerAngles, toDegrees, duration));
}

TweenHandle TweenRunner::FloatValue(float from, float to, float duration, std::function<void(float)> setter) {
    return TweenHandle(Add<ValueTween>(from, to, duration, std::move(setter)));
}

TweenHandle TweenRunner::IntValue(int from, int to, float duration, std::function<void(int)> setter) {
    // The int arguments select the integer constructor of ValueTween. The setter alone would also
    // convert to the float form, so keep from and to as int.
    return TweenHandle(Add<ValueTween>(from, to, duration, std::move(setter)));
}

TweenHandle TweenRunner::PunchLocalPosition(Node& node, Vec3 punch, float duration, int vibrato,
                                            float elasticity) {
    return TweenHandle(
        Add<PunchTween>(node, TransformProperty::LocalPosition, punch, duration, vibrato, elasticity));
}

TweenHandle TweenRunner::PunchScale(Node& node, Vec3 punch, float duration, int vibrato, float elasticity) {
    return TweenHandle(
        Add<PunchTween>(node, TransformProperty::LocalScale, punch, duration, vibrato, elasticity));
}

TweenHandle TweenRunner::ShakeLocalPosition(Node& node, float duration, Vec3 strength, int vibrato,
                                            float randomness, bool fadeOut) {
    return TweenHandle(Add<ShakeTween>(node, TransformProperty::LocalPosition, duration, strength, vibrato,
                                       randomness, fadeOut, random_));
}

TweenHandle TweenRunner::ShakeScale(Node& node, float duration, Vec3 strength, int vibrato, float randomness,
                                    bool fadeOut) {
    return TweenHandle(Add<ShakeTween>(node, TransformProperty::LocalScale, duration, strength, vibrato,
                                       randomness, fadeOut, random_));
}

SequenceHandle TweenRunner::CreateSequence() {
    return SequenceHandle(Add<Sequence>(*this));
}

TweenHandle TweenRunner::DelayedCall(float delay, std::function<void()> callback) {
    // The delay is the tween's whole duration, so the callback runs when it ends. Killing the
    // handle without completing cancels the call.
    Tween& tween = Add<Tween>(delay);
    tween.SetOnComplete(std::move(callback));
    return TweenHandle(tween);
}

int TweenRunner::KillTweensOf(const Node& node, bool complete) {
    int killed = 0;
    // Sizes taken first: tweens started by completion callbacks are not part of this kill.
    for (auto* list : {&live_, &pending_}) {
        const std::size_t count = list->size();
        for (std::size_t i = 0; i < count; ++i) {
            // Read through the index each time, since a completion callback can add to pending_
            // and move its storage. Tweens that ended but are not yet retired are passed over and
            // not counted.
            Tween* tween = (*list)[i].get();
            if (tween == nullptr || !tween->IsActive() || !tween->Targets(&node)) continue;
            tween->Kill(complete);
            ++killed;
        }
    }
    return killed;
}

bool TweenRunner::IsTweening(const Node& node) const {
    // Both lists matter: a tween made since the last Update is still in pending_.
    for (const auto* list : {&live_, &pending_}) {
        for (const auto& tween : *list) {
            if (tween != nullptr && tween->IsActive() && tween->Targets(&node)) return true;
        }
    }
    return false;
}

void TweenRunner::KillAll(bool complete) {
    const std::size_t liveCount = live_.size();
    // Read before the first kill: if a live tween's completion callback starts another while one
    // is pending, this stays 1 and the new tween lives on.
    const std::size_t pendingCount = pending_.size();
    for (std::size_t i = 0; i < liveCount; ++i) {
        if (Tween* tween = live_[i].get()) tween->Kill(complete);
    }
    for (std::size_t i = 0; i < pendingCount; ++i) {
        if (Tween* tween = pending_[i].get()) tween->Kill(complete);
    }
}

std::size_t TweenRunner::ActiveCount() const {
    std::size_t count = 0;
    for (const auto* list : {&live_, &pending_}) {
        for (const auto& tween : *list) {
            if (tween && tween->IsActive()) ++count;
        }
    }
    return count;
}

}  // namespace unstack::engine
