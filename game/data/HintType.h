#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/EnumNames.h"

namespace unstack {

// The two boosters the player owns.
enum class HintType : std::int32_t {
    HINT = 0,
    UNDO = 1,
};

inline constexpr auto kHintTypeNames = engine::MakeEnumNames<HintType>({
    {HintType::HINT, "HINT"},
    {HintType::UNDO, "UNDO"},
});

// The member's name as authored; empty for a value outside the enumeration.
constexpr std::string_view ToString(HintType type) noexcept {
    return kHintTypeNames.Name(type);
}

}  // namespace unstack
