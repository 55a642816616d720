/*
 * Offsets a captured start vector by the punch scaled with a decaying sine, so nothing accumulates
 * from frame to frame.
 */
#include "engine/tween/PunchTween.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace unstack::engine {

PunchTween::PunchTween(Node& node, TransformProperty property, Vec3 punch, float duration, int vibrato,
                       float elasticity)
    : Tween(duration, node),
      property_(property),
      punch_(punch),
      vibrato_(std::max(1, vibrato)),
      elasticity_(std::clamp(elasticity, 0.0f, 1.0f)) {}

float PunchTween::Curve(float t, int vibrato, float elasticity) {
    // Eased fractions beyond 1, as OutBack gives, also mean no offset.
    if (t <= 0.0f || t >= 1.0f) return 0.0f;
    // One half sine per swing; the envelope falls linearly to zero at the end.
    float swing = std::sin(std::numbers::pi_v<float> * float(vibrato) * t);
    // Negative half waves are the swings back. With vibrato 4, elasticity 0.5 and t = 0.375 the
    // sine is -1, this line makes it -0.5, and the envelope leaves -0.3125.
    if (swing < 0.0f) swing *= elasticity;
    return swing * (1.0f - t);
}

bool PunchTween::Capture() {
    Node* node = target_.Get();
    if (node == nullptr) return false;
    start_ = ReadVector(*node, property_);
    return true;
}

bool PunchTween::Apply(float e) {
    Node* node = target_.Get();
    if (node == nullptr) return false;
    WriteVector(*node, property_, start_ + punch_ * Curve(e, vibrato_, elasticity_));
    return true;
}

}  // namespace unstack::engine
