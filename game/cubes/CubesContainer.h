#pragma once

#include <cstdint>

#include "engine/scene/Component.h"

namespace unstack {

// The component of the cube container: every child of its node is a cube view.
class CubesContainer : public engine::Component {
public:
    // Taps are locked while the view is dragged.
    void LockClick();
    void UnlockClick();
    // Taps are locked by the tutorial.
    void TutorLockClick();
    void TutorUnlockClick();
    // Pushes every cube view by a random impulse. Nothing in the game calls it yet.
    void ShuffleToys();
    // Detaches and destroys every child, last first.
    void Clear();
    std::int32_t GetCubesCount() const;
};

}  // namespace unstack
