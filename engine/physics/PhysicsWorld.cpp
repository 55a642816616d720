/*
 * Moves each active, non-kinematic body, adding gravity to its velocity before the position step
 * so the new velocity already counts.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/physics/Rigidbody.h"
#include "engine/scene/Scene.h"

namespace unstack::engine {

void PhysicsWorld::Step(const std::vector<Scene*>& scenes, float deltaTime) const {
    if (deltaTime <= 0.0f) return;
    for (Scene* scene : scenes) {
        for (Rigidbody* body : scene->FindComponents<Rigidbody>(/*includeInactive=*/false)) {
            if (body->isKinematic || !body->IsActiveAndEnabled()) continue;
            // From rest, a 0.1 s step under default gravity gives y velocity -0.981 and a 0.0981
            // drop.
            if (body->useGravity) body->velocity += gravity * deltaTime;
            Node& node = body->GetNode();
            node.SetWorldPosition(node.WorldPosition() + body->velocity * deltaTime);
        }
    }
}

}  // namespace unstack::engine
