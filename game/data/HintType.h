#pragma once

#include <cstdint>
#include <string_view>

namespace unstack {

// The two boosters the player owns.
enum class HintType : std::int32_t {
    HINT = 0,
    UNDO = 1,
};

// The member's name as authored; empty for a value outside the enumeration.
constexpr std::string_view ToString(HintType type) noexcept {
    switch (type) {
        case HintType::HINT:
            return "HINT";
        case HintType::UNDO:
            return "UNDO";
    }
    return {};
}

}  // namespace unstack
