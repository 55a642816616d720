#pragma once

#include "engine/tween/TransformTween.h"

namespace unstack::engine {

// Knocks a vector property toward `punch` and lets it swing back and forth around its start like
// on a spring, damped to nothing, ending exactly at the start. `vibrato` counts the swings (out,
// back, out, ...); `elasticity` (0..1) is how far each swing back overshoots the start, relative
// to the swing out.
class PunchTween : public Tween {
public:
    PunchTween(Node& node, TransformProperty property, Vec3 punch, float duration, int vibrato,
               float elasticity);

    // The offset, as a multiple of the punch vector, at fraction `t` of the punch.
    static float Curve(float t, int vibrato, float elasticity);

protected:
    bool Capture() override;
    bool Apply(float e) override;

private:
    TransformProperty property_;
    Vec3 punch_;
    int vibrato_;
    float elasticity_;
    Vec3 start_{0.0f};
};

}  // namespace unstack::engine
