/*
 * Passes calls on to the tween behind the handle, looked up anew each time. When the lookup gives
 * null, queries return false or zero and the other calls do nothing, so callers can chain settings
 * without checking for a tween first.
 */
#include "engine/tween/TweenHandle.h"

namespace unstack::engine {

bool TweenHandle::IsActive() const {
    const Tween* tween = Get();
    return tween != nullptr && tween->IsActive();
}

bool TweenHandle::IsPlaying() const {
    const Tween* tween = Get();
    return tween != nullptr && tween->IsPlaying();
}

// Zero can also mean a tween that is still waiting out its delay.
float TweenHandle::Elapsed() const {
    const Tween* tween = Get();
    return tween != nullptr ? tween->Elapsed() : 0.0f;
}

float TweenHandle::Duration() const {
    const Tween* tween = Get();
    return tween != nullptr ? tween->Duration() : 0.0f;
}

int TweenHandle::CompletedLoops() const {
    const Tween* tween = Get();
    return tween != nullptr ? tween->CompletedLoops() : 0;
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
    if (Tween* tween = Get()) tween->SetEase(ease);
    return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
    if (Tween* tween = Get()) tween->SetDelay(seconds);
    return *this;
}

TweenHandle& TweenHandle::SetLoops(int count, LoopType type) {
    if (Tween* tween = Get()) tween->SetLoops(count, type);
    return *this;
}

TweenHandle& TweenHandle::SetUpdate(bool unscaled) {
    if (Tween* tween = Get()) tween->SetUnscaled(unscaled);
    return *this;
}

// There is one slot, so a new callback replaces the earlier one.
TweenHandle& TweenHandle::OnUpdate(std::function<void()> callback) {
    if (Tween* tween = Get()) tween->SetOnUpdate(std::move(callback));
    return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
    if (Tween* tween = Get()) tween->SetOnComplete(std::move(callback));
    return *this;
}

// Has no effect on an item of a sequence, which stops and plays with its parent.
TweenHandle& TweenHandle::Pause() {
    if (Tween* tween = Get()) tween->SetPaused(true);
    return *this;
}

TweenHandle& TweenHandle::Play() {
    if (Tween* tween = Get()) tween->SetPaused(false);
    return *this;
}

// Without `complete` the target stays where the last step left it and no completion callback runs.
void TweenHandle::Kill(bool complete) {
    if (Tween* tween = Get()) tween->Kill(complete);
}

}  // namespace unstack::engine
