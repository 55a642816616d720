#include "engine/physics/BoxCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"

namespace unstack::engine {

bool BoxCollider::Raycast(const Ray& ray, float& distance, float maxDistance) const {
    if (!IsActiveAndEnabled()) return false;
    const Mat4 localToWorld = GetNode().LocalToWorld();
    // A zero scale somewhere up the chain flattens the box to nothing.
    if (std::abs(glm::determinant(localToWorld)) < 1e-12f) return false;
    const Mat4 worldToLocal = glm::inverse(localToWorld);
    // An affine map keeps the ray parameter, so the local entry parameter is the world distance.
    const Vec3 origin = Vec3(worldToLocal * Vec4(ray.origin, 1.0f)) - center;
    const Vec3 direction = Vec3(worldToLocal * Vec4(ray.direction, 0.0f));
    const Vec3 half = glm::abs(size) * 0.5f;

    float enter = -std::numeric_limits<float>::infinity();
    float exit = std::numeric_limits<float>::infinity();
    for (int axis = 0; axis < 3; ++axis) {
        const float o = origin[axis];
        const float d = direction[axis];
        if (std::abs(d) < 1e-12f) {
            if (o < -half[axis] || o > half[axis]) return false;
            continue;
        }
        float t0 = (-half[axis] - o) / d;
        float t1 = (half[axis] - o) / d;
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        exit = std::min(exit, t1);
        if (enter > exit) return false;
    }
    if (enter < 0.0f || enter > maxDistance) return false;
    distance = enter;
    return true;
}

}  // namespace unstack::engine
