#pragma once

#include <limits>

#include "engine/math/Math.h"
#include "engine/physics/Ray.h"
#include "engine/scene/Component.h"

namespace unstack::engine {

// A box in its node's local frame, hit through the node's full world transform (every parent's
// position, rotation and scale). A disabled collider or one on an inactive node is never hit.
class BoxCollider : public Component {
public:
    Vec3 center{0.0f};
    Vec3 size{1.0f};

    // On a hit, `distance` is where the ray enters the box, in units of the ray's direction
    // (world units for a unit direction). A ray that starts inside the box does not hit it.
    bool Raycast(const Ray& ray, float& distance,
                 float maxDistance = std::numeric_limits<float>::infinity()) const;
};

}  // namespace unstack::engine
