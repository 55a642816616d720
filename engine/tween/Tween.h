#pragma once

#include <functional>

#include "engine/core/Handle.h"
#include "engine/scene/Node.h"
#include "engine/tween/Ease.h"

namespace unstack::engine {

class Sequence;

// How a looping tween begins its next repetition. Restart jumps back to the start values taken
// when the tween first began.
enum class LoopType { Restart };

// One running animation. The runner owns the top-level tweens, a sequence owns the tweens put
// into it, and callers hold TweenHandles. The base class alone waits out its duration and writes
// nothing, which is all a delayed call needs.
//
// A tween takes its start values when it begins (after its delay, or when its sequence reaches
// it) and keeps them for every loop. A tween with a target node ends silently once the node is
// destroyed: no further writes and no completion callback.
class Tween {
public:
    explicit Tween(float duration);
    virtual ~Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    // Settings; TweenHandle offers them fluently.
    void SetEase(Ease ease) { ease_ = ease; }
    void SetDelay(float seconds);
    void SetLoops(int count, LoopType type);
    void SetUnscaled(bool unscaled) { unscaled_ = unscaled; }
    void SetPaused(bool paused);
    void SetOnUpdate(std::function<void()> callback) { onUpdate_ = std::move(callback); }
    void SetOnComplete(std::function<void()> callback) { onComplete_ = std::move(callback); }

    bool IsActive() const;
    bool IsPlaying() const;
    bool Unscaled() const { return unscaled_; }
    float Elapsed() const { return float(elapsed_); }
    int CompletedLoops() const { return completedLoops_; }
    // One loop, without the delay.
    virtual float Duration() const { return duration_; }
    bool Targets(const Node* node) const { return hasTarget_ && target_.Get() == node; }

    // Plays `dt` more seconds of the tween's own time. Returns true once it has ended.
    bool Advance(float dt);
    // Jumps to the end state and runs the completion callback once (unless ended already).
    void Complete();
    // Stops the tween, at its end state when `complete` is set. Tweens inside a sequence are
    // controlled through the sequence, so this does nothing for them.
    void Kill(bool complete);

protected:
    Tween(float duration, Node& target);

    // Takes the start values from the target; false when the target is gone.
    virtual bool Capture() { return true; }
    // Writes the state at eased fraction `e` of one loop (exactly 1 at the end); false when the
    // target is gone.
    virtual bool Apply(float /*e*/) { return true; }
    // A restart loop begins; false when the target is gone.
    virtual bool OnRestart() { return true; }
    // Writes the start state again (a sequence that restarts); false when the target is gone.
    virtual bool ShowStart() { return !captured_ || Apply(0.0f); }
    // Rewind() has put the tween back to before its first step.
    virtual void OnRewind() {}
    bool Ended() const { return finished_ || killed_; }

    // Times this close count as reached: frame deltas rarely sum to a time exactly.
    static constexpr double kTimeTolerance = 1e-6;

    Handle<Node> target_;

private:
    friend class Sequence;
    friend class TweenRunner;
    friend class TweenHandle;

    bool Begin();
    void EndSilently();
    // Back to before the first step, keeping the captured start values.
    void Rewind();
    // The time the tween fills inside a sequence: delay and every loop.
    float Span() const;

    LifeToken life_;
    Sequence* parent_ = nullptr;
    float duration_;
    float delay_ = 0.0f;
    // Times add up in double so that many small frames land on the intended times.
    double delayLeft_ = 0.0;
    double elapsed_ = 0.0;
    int loops_ = 1;  // -1 repeats forever
    int completedLoops_ = 0;
    Ease ease_ = Ease::OutQuad;
    bool hasTarget_ = false;
    bool unscaled_ = false;
    bool paused_ = false;
    bool touched_ = false;  // advanced at least once; a sequence no longer takes it
    bool started_ = false;
    bool captured_ = false;
    bool completing_ = false;
    bool finished_ = false;  // reached its end, or its target went away
    bool silent_ = false;    // ended because its target went away
    bool killed_ = false;
    bool stopped_ = false;  // killed without completing: no completion callback
    std::function<void()> onUpdate_;
    std::function<void()> onComplete_;
};

}  // namespace unstack::engine
