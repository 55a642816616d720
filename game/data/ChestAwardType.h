#pragma once

#include <cstdint>
#include <string_view>

namespace unstack {

// What a chest prize is.
enum class ChestAwardType : std::int32_t {
    HINT = 0,
    COINS = 1,
};

// The member's name as authored; empty for a value outside the enumeration.
constexpr std::string_view ToString(ChestAwardType type) noexcept {
    switch (type) {
        case ChestAwardType::HINT:
            return "HINT";
        case ChestAwardType::COINS:
            return "COINS";
    }
    return {};
}

}  // namespace unstack
