#pragma once

#include "engine/tween/Tween.h"

namespace unstack::engine {

// What a transform tween writes on its node.
enum class TransformProperty {
    Position,  // world position
    LocalPosition,
    LocalScale,
    LocalEulerAngles,  // degrees, in the engine's Euler order
    LocalRotation,     // quaternion, spherical interpolation
};

// The property as a vector (for LocalRotation, its Euler angles in degrees).
Vec3 ReadVector(const Node& node, TransformProperty property);
void WriteVector(Node& node, TransformProperty property, Vec3 value);

// Moves one transform property of a node from its value at the start to a fixed end value.
// Euler angles are interpolated as numbers, so a tween to 360 degrees turns the node a full circle.
class TransformTween : public Tween {
public:
    TransformTween(Node& node, TransformProperty property, Vec3 to, float duration);
    TransformTween(Node& node, Quat to, float duration);

protected:
    bool Capture() override;
    bool Apply(float e) override;

private:
    TransformProperty property_;
    Vec3 from_{0.0f};
    Vec3 to_{0.0f};
    Quat fromRotation_ = Identity();
    Quat toRotation_ = Identity();
};

}  // namespace unstack::engine
