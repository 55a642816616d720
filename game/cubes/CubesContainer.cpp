/*
 * Applies one change to the cubes under its node: a lock flag, a push, or removal. The drag lock
 * and the tutorial lock are separate flags on the cube, so releasing one does not lift the other.
 * Locks reach the cubes present at the call; one added later keeps its own flags.
 */
#include "game/cubes/CubesContainer.h"

#include "engine/Engine.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Node.h"
#include "game/cubes/CubeObject.h"
#include "game/data/Utils.h"

namespace unstack {

namespace {
// Visits direct children and skips those without a CubeObject.
template <class F>
void ForEachCube(engine::Node& node, F&& f) {
    for (engine::Node* child : node.Children()) {
        if (auto* cube = child->GetComponent<CubeObject>()) f(*cube);
    }
}
}  // namespace

void CubesContainer::LockClick() {
    ForEachCube(GetNode(), [](CubeObject& c) { c.locked = true; });
}

void CubesContainer::UnlockClick() {
    ForEachCube(GetNode(), [](CubeObject& c) { c.locked = false; });
}

void CubesContainer::TutorLockClick() {
    ForEachCube(GetNode(), [](CubeObject& c) { c.tutorLocked = true; });
}

void CubesContainer::TutorUnlockClick() {
    ForEachCube(GetNode(), [](CubeObject& c) { c.tutorLocked = false; });
}

void CubesContainer::ShuffleToys() {
    const auto children = GetNode().Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (auto* body = (*it)->GetComponent<engine::Rigidbody>()) {
            body->AddImpulse(8.0f * Utils::GetRandomVector(GetEngine().GetRandom()));
        }
    }
}

void CubesContainer::Clear() {
    const auto children = GetNode().Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        (*it)->SetParent(nullptr);
        (*it)->Destroy();
    }
}

// Counts children of any kind, so it equals the number of cubes only while nothing else is
// parented here.
std::int32_t CubesContainer::GetCubesCount() const {
    return static_cast<std::int32_t>(GetNode().ChildCount());
}

}  // namespace unstack
