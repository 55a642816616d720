#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/EnumNames.h"

namespace unstack {

enum class HapticType : std::int32_t {
    PICK = 0,
    CLICK = 1,
    COLLAPSE = 2,
};

inline constexpr auto kHapticTypeNames = engine::MakeEnumNames<HapticType>({
    {HapticType::PICK, "PICK"},
    {HapticType::CLICK, "CLICK"},
    {HapticType::COLLAPSE, "COLLAPSE"},
});

// The member's name as authored; empty for a value outside the enumeration.
constexpr std::string_view ToString(HapticType type) noexcept {
    return kHapticTypeNames.Name(type);
}

}  // namespace unstack
