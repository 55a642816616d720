#pragma once

#include <functional>

#include "engine/tween/TransformTween.h"

namespace unstack::engine {

// Jitters a vector property around its start: `vibrato` random offsets, each within `strength`
// on every axis, joined by straight moves. Each offset points away from the one before, turned by
// up to `randomness` degrees; with fade-out the offsets shrink toward the end. The last step
// returns exactly to the start. Each restart loop draws new offsets.
class ShakeTween : public Tween {
public:
    // `random` gives uniform numbers in [0, 1) and must outlive the tween.
    ShakeTween(Node& node, TransformProperty property, float duration, Vec3 strength, int vibrato,
               float randomness, bool fadeOut, const std::function<float()>& random);

protected:
    bool Capture() override;
    bool Apply(float e) override;
    bool OnRestart() override;

private:
    void ResetPath();
    Vec3 NextOffset(int index);
    Vec3 RandomDirection() const;

    TransformProperty property_;
    Vec3 strength_;
    int segments_;
    float randomness_;
    bool fadeOut_;
    const std::function<float()>& random_;
    Vec3 start_{0.0f};
    // The segment now played runs from offset `from_` to offset `to_`.
    int segment_ = 0;
    Vec3 from_{0.0f};
    Vec3 to_{0.0f};
    Vec3 direction_{0.0f};
};

}  // namespace unstack::engine
