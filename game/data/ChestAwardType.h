#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/EnumNames.h"

namespace unstack {

// What a chest prize is.
enum class ChestAwardType : std::int32_t {
    HINT = 0,
    COINS = 1,
};

inline constexpr auto kChestAwardTypeNames = engine::MakeEnumNames<ChestAwardType>({
    {ChestAwardType::HINT, "HINT"},
    {ChestAwardType::COINS, "COINS"},
});

// The member's name as authored; empty for a value outside the enumeration.
constexpr std::string_view ToString(ChestAwardType type) noexcept {
    return kChestAwardTypeNames.Name(type);
}

}  // namespace unstack
