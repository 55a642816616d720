#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/Tween.h"

namespace unstack::engine {

class TweenRunner;

// A timeline of tweens and callbacks, each placed at a time from the sequence's start. The
// sequence takes a tween over from the runner when it is added, so the tween then plays only as
// part of the sequence. Items are added before the sequence first plays; afterwards the timeline
// is fixed. Entries are processed in order of their times (ties in the order they were added).
// If the target of any of its tweens is destroyed, the whole sequence ends silently.
// A sequence's own ease defaults to Linear, so its times mean seconds.
class Sequence : public Tween {
public:
    explicit Sequence(TweenRunner& runner);

    // Each returns false (and changes nothing) when the sequence has already played or the tween
    // cannot be taken: ended, already playing, inside a sequence, or the sequence itself.
    bool Append(Tween& tween);
    bool Join(Tween& tween);  // at the start time of the last item added
    bool Insert(float at, Tween& tween);
    bool AppendInterval(float seconds);
    bool AppendCallback(std::function<void()> callback);
    bool InsertCallback(float at, std::function<void()> callback);

    float Duration() const override;

protected:
    bool Apply(float e) override;
    bool OnRestart() override;
    bool ShowStart() override;
    void OnRewind() override;

private:
    struct Item {
        float start;
        std::unique_ptr<Tween> tween;  // or else
        std::function<void()> callback;
        double played = 0.0;
        bool done = false;
    };

    bool Add(float at, Tween* tween, std::function<void()> callback);
    // Plays every item up to sequence time `time`; false when a target has gone.
    bool RunTo(double time);

    TweenRunner& runner_;
    std::vector<Item> items_;
    float intervalEnd_ = 0.0f;
    float lastStart_ = 0.0f;
};

}  // namespace unstack::engine
