/*
 * Turns a direction into a float vector and to and from its name. The vector comes from the grid
 * step and parsing searches the names ToString gives, so each axis and each spelling is kept in
 * one place.
 */
#include "game/core/CubeDirectionType.h"

namespace unstack {

engine::Vec3 DirectionVector(CubeDirectionType type) {
    const GridOffset step = DirectionOffset(type);
    return {static_cast<float>(step.x), static_cast<float>(step.y), static_cast<float>(step.z)};
}

std::string_view ToString(CubeDirectionType type) {
    switch (type) {
        case CubeDirectionType::TOP:
            return "TOP";
        case CubeDirectionType::BOTTOM:
            return "BOTTOM";
        case CubeDirectionType::LEFT:
            return "LEFT";
        case CubeDirectionType::RIGHT:
            return "RIGHT";
        case CubeDirectionType::FRONT:
            return "FRONT";
        case CubeDirectionType::BACK:
            return "BACK";
    }
    return {};
}

std::optional<CubeDirectionType> ParseCubeDirectionType(std::string_view name) {
    for (CubeDirectionType type : kAllCubeDirections) {
        if (ToString(type) == name) return type;
    }
    // An empty name also ends here, since none of the six values has an empty name.
    return std::nullopt;
}

}  // namespace unstack
