#pragma once

#include <cstdint>
#include <string_view>

namespace unstack {

enum class HapticType : std::int32_t {
    PICK = 0,
    CLICK = 1,
    COLLAPSE = 2,
};

// The member's name as authored; empty for a value outside the enumeration.
constexpr std::string_view ToString(HapticType type) noexcept {
    switch (type) {
        case HapticType::PICK:
            return "PICK";
        case HapticType::CLICK:
            return "CLICK";
        case HapticType::COLLAPSE:
            return "COLLAPSE";
    }
    return {};
}

}  // namespace unstack
