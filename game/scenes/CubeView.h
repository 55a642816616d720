#pragma once

#include "engine/di/DiContainer.h"

namespace unstack {

// The cube view copied once per voxel: a box that takes taps, its body mesh, and the arrow view
// that turns to show the cube's direction.
engine::ViewTemplate CubeViewTemplate();

// The size of a cube's box, a little under the cell pitch so that neighbours never touch.
inline constexpr float kCubeSize = 2.0f;
// The visible body inside that box, rounded like a soft toy.
inline constexpr float kCubeBodySize = 1.84f;
// How far a removed cube flies, in the container's units.
inline constexpr float kFlyDistance = 40.0f;
// How long that flight takes, in seconds.
inline constexpr float kKillDuration = 0.6f;

}  // namespace unstack
