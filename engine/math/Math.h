#pragma once

#define GLM_FORCE_SILENT_WARNINGS
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace unstack::engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using IVec3 = glm::ivec3;
using Quat = glm::quat;
using Mat4 = glm::mat4;

// The frame is left-handed with y up, like the game's content. Quaternion arithmetic is the
// usual one; handedness only decides which way a positive angle looks on screen.

constexpr float kDegToRad = 0.017453292f;

inline Quat Identity() {
    return Quat(1.0f, 0.0f, 0.0f, 0.0f);
}

// Rotation of `degrees` about `axis` (normalised here).
Quat AngleAxis(float degrees, Vec3 axis);

// Euler angles in degrees, applied about z first, then x, then y (q = Ry * Rx * Rz).
Quat EulerDegrees(float x, float y, float z);
inline Quat EulerDegrees(Vec3 euler) {
    return EulerDegrees(euler.x, euler.y, euler.z);
}

// Normalised linear interpolation along the shorter arc; t is clamped to [0, 1].
Quat Nlerp(Quat from, Quat to, float t);

Vec3 Rotate(Quat q, Vec3 v);

}  // namespace unstack::engine
