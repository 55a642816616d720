#pragma once

#include <functional>

#include "engine/tween/Sequence.h"
#include "engine/tween/TweenHandle.h"

namespace unstack::engine {

// A TweenHandle to a sequence, with the timeline calls. Items go in before the sequence first
// plays (it plays from the runner's next update), and only tweens that have not played yet can
// go in; items play on the sequence's time mode. The setters return this type so that chains can
// mix settings and items.
class SequenceHandle : public TweenHandle {
public:
    SequenceHandle() = default;
    explicit SequenceHandle(Sequence& sequence) : TweenHandle(sequence) {}

    // After everything added so far.
    SequenceHandle& Append(const TweenHandle& tween);
    // At the same time as the item added last.
    SequenceHandle& Join(const TweenHandle& tween);
    // At `at` seconds from the sequence's start.
    SequenceHandle& Insert(float at, const TweenHandle& tween);
    SequenceHandle& AppendInterval(float seconds);
    SequenceHandle& AppendCallback(std::function<void()> callback);
    SequenceHandle& InsertCallback(float at, std::function<void()> callback);

    SequenceHandle& SetEase(Ease ease);
    SequenceHandle& SetDelay(float seconds);
    SequenceHandle& SetLoops(int count, LoopType type = LoopType::Restart);
    SequenceHandle& SetUpdate(bool unscaled);
    SequenceHandle& OnUpdate(std::function<void()> callback);
    SequenceHandle& OnComplete(std::function<void()> callback);

private:
    Sequence* GetSequence() const;
};

}  // namespace unstack::engine
