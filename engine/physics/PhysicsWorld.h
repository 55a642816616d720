#pragma once

#include <vector>

#include "engine/math/Math.h"

namespace unstack::engine {

class Scene;

// Moves the rigid bodies of the scenes by their velocities, under a settable gravity.
class PhysicsWorld {
public:
    Vec3 gravity{0.0f, -9.81f, 0.0f};

    void Step(const std::vector<Scene*>& scenes, float deltaTime) const;
};

}  // namespace unstack::engine
