/*
 * Builds, blends and applies rotations as thin wrappers over the maths library, adding guards for
 * zero-length input.
 */
#include "engine/math/Math.h"

#include <algorithm>
#include <cmath>

namespace unstack::engine {

Quat AngleAxis(float degrees, Vec3 axis) {
    const float length = glm::length(axis);
    // A zero axis has no direction, so it yields no rotation instead of dividing by zero.
    if (length == 0.0f) return Identity();
    return glm::angleAxis(degrees * kDegToRad, axis / length);
}

Quat EulerDegrees(float x, float y, float z) {
    return AngleAxis(y, {0, 1, 0}) * AngleAxis(x, {1, 0, 0}) * AngleAxis(z, {0, 0, 1});
}

Quat Nlerp(Quat from, Quat to, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // q and -q are the same rotation; flipping one end avoids the long way round.
    if (glm::dot(from, to) < 0.0f) to = -to;
    Quat q(from.w + (to.w - from.w) * t, from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t,
           from.z + (to.z - from.z) * t);
    const float len = std::sqrt(q.w * q.w + q.x * q.x + q.y * q.y + q.z * q.z);
    if (len == 0.0f) return to;
    return Quat(q.w / len, q.x / len, q.y / len, q.z / len);
}

Vec3 Rotate(Quat q, Vec3 v) {
    return q * v;
}

}  // namespace unstack::engine
