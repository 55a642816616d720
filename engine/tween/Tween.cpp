/*
 * Drives one tween's clock. Advance waits out the delay, captures the start values once through
 * Begin, adds the time, wraps finished loops and hands the eased fraction to Apply. When the last
 * loop is full it passes to Complete, which writes the end state and runs the callbacks. A false
 * from Capture, Apply or OnRestart ends the tween silently. User callbacks can run inside these
 * steps and kill the tween, so Ended is tested again after them.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/tween/Sequence.h"

namespace unstack::engine {

Tween::Tween(float duration) : duration_(std::max(0.0f, duration)) {}

Tween::Tween(float duration, Node& target) : Tween(duration) {
    target_ = target.GetHandle();
    hasTarget_ = true;
}

void Tween::SetDelay(float seconds) {
    delay_ = std::max(0.0f, seconds);
    // After the first step a new delay no longer changes the current wait; Rewind picks it up.
    if (!touched_) delayLeft_ = delay_;
}

void Tween::SetLoops(int count, LoopType /*type*/) {
    loops_ = count < 0 ? -1 : std::max(1, count);
}

void Tween::SetPaused(bool paused) {
    if (parent_ == nullptr) paused_ = paused;
}

bool Tween::IsActive() const {
    if (Ended()) return false;
    return parent_ == nullptr || parent_->IsActive();
}

bool Tween::IsPlaying() const {
    if (!IsActive() || paused_) return false;
    return parent_ == nullptr || parent_->IsPlaying();
}

bool Tween::Begin() {
    started_ = true;
    if (!captured_) {
        captured_ = true;
        if (!Capture()) {
            EndSilently();
            return false;
        }
    }
    return true;
}

void Tween::EndSilently() {
    finished_ = true;
    silent_ = true;
}

bool Tween::Advance(float dt) {
    touched_ = true;
    if (Ended()) return true;
    if (paused_) return false;
    if (hasTarget_ && target_.Expired()) {
        EndSilently();
        return true;
    }
    double step = dt;
    if (!started_) {
        if (delayLeft_ > step + kTimeTolerance) {
            delayLeft_ -= step;
            return false;
        }
        // The part of the step beyond the delay is played at once: with 0.5 left, a step of 0.6
        // advances the tween by 0.1.
        step = std::max(0.0, step - delayLeft_);
        delayLeft_ = 0.0;
        if (!Begin()) return true;
    }

    elapsed_ += step;
    const double duration = Duration();
    if (duration <= 0.0 || elapsed_ + kTimeTolerance >= duration) {
        // Whole loops played in this step; a zero-length loop counts one per step.
        const double wraps = duration <= 0.0 ? 1.0 : std::floor((elapsed_ + kTimeTolerance) / duration);
        if (loops_ >= 0 && double(completedLoops_) + wraps >= double(loops_)) {
            Complete();
            return true;
        }
        // Time past the loop's end carries over: with a duration of 1, three loops and 2.5
        // elapsed, two loops are counted and 0.5 remains.
        if (duration > 0.0) elapsed_ = std::clamp(elapsed_ - wraps * duration, 0.0, duration);
        completedLoops_ = int(std::min(double(INT_MAX), double(completedLoops_) + wraps));
        if (!OnRestart()) {
            EndSilently();
            return true;
        }
        if (Ended()) return true;
    }

    const float fraction = duration <= 0.0 ? 1.0f : float(elapsed_ / duration);
    if (!Apply(EaseValue(ease_, fraction))) {
        EndSilently();
        return true;
    }
    if (Ended()) return true;
    if (onUpdate_) onUpdate_();
    return Ended();
}

void Tween::Complete() {
    // completing_ keeps a callback that calls Kill(true) during the final step from entering here
    // again.
    if (Ended() || completing_) return;
    completing_ = true;
    if (!started_ && !Begin()) {
        completing_ = false;
        return;
    }
    // Apply(1) itself is exact: every tween writes its end value at 1, not an eased estimate.
    if (!Apply(1.0f)) {
        EndSilently();
        completing_ = false;
        return;
    }
    elapsed_ = Duration();
    if (loops_ > 0) completedLoops_ = loops_;
    // A setter or update callback may kill the tween on its last step; that kill wins.
    if (!stopped_ && !finished_ && onUpdate_) onUpdate_();
    const bool runCallback = !stopped_ && !finished_;
    // Set before the completion callback, so that inside it the tween already counts as ended.
    finished_ = true;
    if (runCallback && onComplete_) {
        // Moved out: the callback runs once and may drop the last reference to what it captured.
        auto callback = std::move(onComplete_);
        onComplete_ = nullptr;
        callback();
    }
    completing_ = false;
}

void Tween::Kill(bool complete) {
    if (parent_ != nullptr || Ended()) return;
    if (complete) {
        Complete();
    } else {
        // Tells a Complete call still in progress not to run the completion callback.
        stopped_ = true;
    }
    killed_ = true;
}

void Tween::Rewind() {
    delayLeft_ = delay_;
    elapsed_ = 0.0;
    completedLoops_ = 0;
    // Begin runs again after the delay, but captured_ stays set, so the start values are not read
    // anew.
    started_ = false;
    finished_ = false;
    OnRewind();
}

float Tween::Span() const {
    // A delay of 0.5 and three loops of 2 seconds span 6.5; an endless tween counts as one loop.
    return delay_ + Duration() * float(std::max(1, loops_));
}

}  // namespace unstack::engine
