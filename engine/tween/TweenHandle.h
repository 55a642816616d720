#pragma once

#include <functional>

#include "engine/core/Handle.h"
#include "engine/tween/Tween.h"

namespace unstack::engine {

// A caller's checked reference to a tween. It reads as not active once the tween has ended,
// has been killed or has been dropped by its runner; every call on such a handle does nothing.
// The setters return the handle so that settings chain after creation:
//     runner.LocalMove(node, target, 1.0f).SetEase(Ease::InQuad).SetUpdate(true).OnComplete(done);
// Settings take effect at once; a new tween first plays at the runner's next update.
class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(Tween& tween) : tween_(&tween, tween.life_) {}

    bool IsActive() const;
    // Active and not paused.
    bool IsPlaying() const;
    explicit operator bool() const { return IsActive(); }
    // Seconds played in the current loop, without the delay.
    float Elapsed() const;
    // One loop, without the delay.
    float Duration() const;
    int CompletedLoops() const;

    TweenHandle& SetEase(Ease ease);
    TweenHandle& SetDelay(float seconds);
    // `count` repetitions in all; -1 repeats until killed.
    TweenHandle& SetLoops(int count, LoopType type = LoopType::Restart);
    // Unscaled tweens play on real time and keep moving while the time scale is 0.
    TweenHandle& SetUpdate(bool unscaled);
    // After every step's write (and the last one).
    TweenHandle& OnUpdate(std::function<void()> callback);
    // Once, when the tween reaches its end or is killed with completing. Not when it is killed
    // without completing or when its target is destroyed.
    TweenHandle& OnComplete(std::function<void()> callback);
    TweenHandle& Pause();
    TweenHandle& Play();

    // Without completing, the target stays where it stands; with completing, it jumps to the end
    // state (a punch or a shake: its start) and the completion callback runs. For a tween inside a
    // sequence this does nothing: kill the sequence.
    void Kill(bool complete = false);
    // Forgets the tween without touching it.
    void Reset() { tween_.Reset(); }

    // The tween while its object exists (its runner may drop an ended tween at any update).
    Tween* Get() const { return tween_.Get(); }

private:
    Handle<Tween> tween_;
};

}  // namespace unstack::engine
