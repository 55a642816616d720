/*
 * Forwards chained timeline and settings calls to the sequence behind the handle. When the lookup
 * of the sequence or of the tween to add gives null, the call does nothing. The results of the
 * timeline calls are dropped, so a chain carries on after a refused item.
 */
#include "engine/tween/SequenceHandle.h"

namespace unstack::engine {

// Only a Sequence ever makes a SequenceHandle.
Sequence* SequenceHandle::GetSequence() const {
    return static_cast<Sequence*>(Get());
}

SequenceHandle& SequenceHandle::Append(const TweenHandle& tween) {
    Sequence* sequence = GetSequence();
    Tween* item = tween.Get();
    if (sequence != nullptr && item != nullptr) sequence->Append(*item);
    return *this;
}

// An interval does not move the joining point: after a tween at 0, an interval of 0.5 and a Join,
// the joined tween also starts at 0.
SequenceHandle& SequenceHandle::Join(const TweenHandle& tween) {
    Sequence* sequence = GetSequence();
    Tween* item = tween.Get();
    if (sequence != nullptr && item != nullptr) sequence->Join(*item);
    return *this;
}

SequenceHandle& SequenceHandle::Insert(float at, const TweenHandle& tween) {
    Sequence* sequence = GetSequence();
    Tween* item = tween.Get();
    if (sequence != nullptr && item != nullptr) sequence->Insert(at, *item);
    return *this;
}

// Moves the end of the timeline, so on one 2 seconds long an interval of 0.5 puts the next
// appended item at 2.5.
SequenceHandle& SequenceHandle::AppendInterval(float seconds) {
    if (Sequence* sequence = GetSequence()) sequence->AppendInterval(seconds);
    return *this;
}

SequenceHandle& SequenceHandle::AppendCallback(std::function<void()> callback) {
    if (Sequence* sequence = GetSequence()) sequence->AppendCallback(std::move(callback));
    return *this;
}

SequenceHandle& SequenceHandle::InsertCallback(float at, std::function<void()> callback) {
    if (Sequence* sequence = GetSequence()) sequence->InsertCallback(at, std::move(callback));
    return *this;
}

// An ease other than Linear bends the item times: with InQuad, halfway through a 4 second sequence
// the items stand at second 1.
SequenceHandle& SequenceHandle::SetEase(Ease ease) {
    TweenHandle::SetEase(ease);
    return *this;
}

SequenceHandle& SequenceHandle::SetDelay(float seconds) {
    TweenHandle::SetDelay(seconds);
    return *this;
}

SequenceHandle& SequenceHandle::SetLoops(int count, LoopType type) {
    TweenHandle::SetLoops(count, type);
    return *this;
}

SequenceHandle& SequenceHandle::SetUpdate(bool unscaled) {
    TweenHandle::SetUpdate(unscaled);
    return *this;
}

SequenceHandle& SequenceHandle::OnUpdate(std::function<void()> callback) {
    TweenHandle::OnUpdate(std::move(callback));
    return *this;
}

SequenceHandle& SequenceHandle::OnComplete(std::function<void()> callback) {
    TweenHandle::OnComplete(std::move(callback));
    return *this;
}

}  // namespace unstack::engine
