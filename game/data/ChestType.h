#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/EnumNames.h"

namespace unstack {

// Which chest a chest record describes. The values are authored in the configuration.
enum class ChestType : std::int32_t {
    STAR_CHEST = 0,
    LEVEL_CHEST = 1,
};

inline constexpr ChestType kAllChestTypes[] = {ChestType::STAR_CHEST, ChestType::LEVEL_CHEST};

inline constexpr auto kChestTypeNames = engine::MakeEnumNames<ChestType>({
    {ChestType::STAR_CHEST, "STAR_CHEST"},
    {ChestType::LEVEL_CHEST, "LEVEL_CHEST"},
});

// The member's name as authored; empty for a value outside the enumeration.
constexpr std::string_view ToString(ChestType type) noexcept {
    return kChestTypeNames.Name(type);
}

}  // namespace unstack
