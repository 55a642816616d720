/*
 * Converts arrows to float vectors and to and from text, leaning on the header's single step
 * function and name table.
 */
#include "game/core/CubeDirectionType.h"

namespace unstack {

engine::Vec3 DirectionVector(CubeDirectionType type) {
    const GridOffset step = DirectionOffset(type);
    // A valid step is 1 or -1 on one axis, so it needs no normalising.
    return {static_cast<float>(step.x), static_cast<float>(step.y), static_cast<float>(step.z)};
}

std::string_view ToString(CubeDirectionType type) {
    return kCubeDirectionTypeNames.Name(type);
}

std::optional<CubeDirectionType> ParseCubeDirectionType(std::string_view name) {
    return kCubeDirectionTypeNames.Parse(name);
}

}  // namespace unstack
