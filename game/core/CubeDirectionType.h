#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/core/EnumNames.h"
#include "engine/math/Math.h"

namespace unstack {

// The arrow of a cube. The values are stored in authored templates, so they never change.
enum class CubeDirectionType : std::int32_t {
    TOP = 0,
    BOTTOM = 1,
    LEFT = 2,
    RIGHT = 3,
    FRONT = 4,
    BACK = 5,
};

// One step through the cube grid, in cells.
struct GridOffset {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t z = 0;
    friend bool operator==(const GridOffset&, const GridOffset&) = default;
};

inline constexpr std::array<CubeDirectionType, 6> kAllCubeDirections = {
    CubeDirectionType::TOP,   CubeDirectionType::BOTTOM, CubeDirectionType::LEFT,
    CubeDirectionType::RIGHT, CubeDirectionType::FRONT,  CubeDirectionType::BACK,
};

// Values outside the six can reach us through content; every helper below treats them gently.
constexpr bool IsValid(CubeDirectionType type) {
    const auto value = static_cast<std::int32_t>(type);
    return value >= 0 && value <= 5;
}

// TOP<->BOTTOM, LEFT<->RIGHT, FRONT<->BACK. An invalid value is returned unchanged.
constexpr CubeDirectionType Opposite(CubeDirectionType type) {
    constexpr std::array<CubeDirectionType, 6> kOpposite = {
        CubeDirectionType::BOTTOM, CubeDirectionType::TOP,  CubeDirectionType::RIGHT,
        CubeDirectionType::LEFT,   CubeDirectionType::BACK, CubeDirectionType::FRONT,
    };
    return IsValid(type) ? kOpposite[static_cast<std::size_t>(type)] : type;
}

// The step in the grid and in the cube container's local frame (left-handed, y up):
// TOP +y, BOTTOM -y, LEFT -x, RIGHT +x, FRONT -z, BACK +z. An invalid value gives no step.
constexpr GridOffset DirectionOffset(CubeDirectionType type) {
    switch (type) {
        case CubeDirectionType::TOP:
            return {0, 1, 0};
        case CubeDirectionType::BOTTOM:
            return {0, -1, 0};
        case CubeDirectionType::LEFT:
            return {-1, 0, 0};
        case CubeDirectionType::RIGHT:
            return {1, 0, 0};
        case CubeDirectionType::FRONT:
            return {0, 0, -1};
        case CubeDirectionType::BACK:
            return {0, 0, 1};
    }
    return {};
}

// The same step as a unit vector; zero for an invalid value.
engine::Vec3 DirectionVector(CubeDirectionType type);

// The arrow names that authored containers carry and the tools print.
inline constexpr auto kCubeDirectionTypeNames = engine::MakeEnumNames<CubeDirectionType>({
    {CubeDirectionType::TOP, "TOP"},
    {CubeDirectionType::BOTTOM, "BOTTOM"},
    {CubeDirectionType::LEFT, "LEFT"},
    {CubeDirectionType::RIGHT, "RIGHT"},
    {CubeDirectionType::FRONT, "FRONT"},
    {CubeDirectionType::BACK, "BACK"},
});

// "TOP", "BOTTOM", ...; empty for an invalid value.
std::string_view ToString(CubeDirectionType type);

// Exact, case-sensitive match of the names above.
std::optional<CubeDirectionType> ParseCubeDirectionType(std::string_view name);

}  // namespace unstack
