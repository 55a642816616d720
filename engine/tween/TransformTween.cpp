/*
 * Reads and writes node transforms as vectors, and uses that to move a node from captured values
 * to fixed ones. A rotation given as a quaternion bypasses the vectors and is interpolated on the
 * sphere. Capture must come before Apply, which blends from what it stored. Both look the node up
 * again and return false once it is gone, which ends the tween.
 */
#include "engine/tween/TransformTween.h"

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtx/euler_angles.hpp>

namespace unstack::engine {

Vec3 ReadVector(const Node& node, TransformProperty property) {
    switch (property) {
        case TransformProperty::Position:
            return node.WorldPosition();
        case TransformProperty::LocalPosition:
            return node.LocalPosition();
        case TransformProperty::LocalScale:
            return node.LocalScale();
        case TransformProperty::LocalEulerAngles:
        case TransformProperty::LocalRotation: {
            // EulerDegrees composes y * x * z, the order this decomposition undoes.
            float y = 0.0f, x = 0.0f, z = 0.0f;
            // Angles come back in the decomposition's range, not as they were once set: a y of 270
            // reads as -90, so a tween to 360 from there turns 450 degrees.
            glm::extractEulerAngleYXZ(glm::mat4_cast(node.LocalRotation()), y, x, z);
            // The angles arrive as y, x, z in radians and are put back in x, y, z order in
            // degrees.
            return Vec3(x, y, z) / kDegToRad;
        }
    }
    return Vec3(0.0f);
}

void WriteVector(Node& node, TransformProperty property, Vec3 value) {
    switch (property) {
        case TransformProperty::Position:
            node.SetWorldPosition(value);
            break;
        case TransformProperty::LocalPosition:
            node.SetLocalPosition(value);
            break;
        case TransformProperty::LocalScale:
            node.SetLocalScale(value);
            break;
        case TransformProperty::LocalEulerAngles:
        case TransformProperty::LocalRotation:
            node.SetLocalRotation(EulerDegrees(value));
            break;
    }
}

TransformTween::TransformTween(Node& node, TransformProperty property, Vec3 to, float duration)
    : Tween(duration, node), property_(property), to_(to) {}

TransformTween::TransformTween(Node& node, Quat to, float duration)
    : Tween(duration, node), property_(TransformProperty::LocalRotation), toRotation_(to) {}

bool TransformTween::Capture() {
    Node* node = target_.Get();
    if (node == nullptr) return false;
    if (property_ == TransformProperty::LocalRotation) {
        fromRotation_ = node->LocalRotation();
    } else {
        from_ = ReadVector(*node, property_);
    }
    return true;
}

bool TransformTween::Apply(float e) {
    Node* node = target_.Get();
    if (node == nullptr) return false;
    // slerp takes the shorter arc: a target 270 degrees away turns 90 the other way, while
    // LocalEulerAngles would pass through all 270.
    if (property_ == TransformProperty::LocalRotation) {
        // At the very end the target rotation itself, not an interpolated approximation.
        node->SetLocalRotation(e == 1.0f ? toRotation_ : glm::slerp(fromRotation_, toRotation_, e));
    } else {
        // mix is a * (1 - e) + b * e: exactly the end value at 1 and the start at 0.
        WriteVector(*node, property_, glm::mix(from_, to_, e));
    }
    return true;
}

}  // namespace unstack::engine
