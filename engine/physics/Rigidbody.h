#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace unstack::engine {

// A body the physics step moves by its velocity. Only what the game needs: impulses and gravity.
class Rigidbody : public Component {
public:
    float mass = 1.0f;
    bool useGravity = true;
    bool isKinematic = false;
    Vec3 velocity{0.0f};

    // An instantaneous push: the velocity changes by impulse / mass.
    void AddImpulse(Vec3 impulse) {
        if (!isKinematic && mass > 0.0f) velocity += impulse / mass;
    }
};

}  // namespace unstack::engine
