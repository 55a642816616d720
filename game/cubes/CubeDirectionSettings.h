#pragma once

#include "engine/math/Math.h"
#include "game/core/CubeDirectionType.h"

namespace unstack {

// How a cube's arrow view is turned to show one direction.
struct CubeDirectionSettings {
    CubeDirectionType DirectionType = CubeDirectionType::TOP;
    engine::Vec3 Rotation{0.0f};  // Euler angles in degrees: x, y, z
};

}  // namespace unstack
