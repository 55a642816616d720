#pragma once

#include <cstdint>
#include <string_view>

namespace unstack {

// The states of the hint lesson on level 5.
enum class CoreTutorialState : std::int32_t {
    WAIT = 0,
    HIGHLIGHT_HINT = 1,
    HIGHLIGHT_CUBE = 2,
    REMOVE_CUBE = 3,
    COMPLETE = 4,
};

// The member's name as authored; empty for a value outside the enumeration.
constexpr std::string_view ToString(CoreTutorialState state) noexcept {
    switch (state) {
        case CoreTutorialState::WAIT:
            return "WAIT";
        case CoreTutorialState::HIGHLIGHT_HINT:
            return "HIGHLIGHT_HINT";
        case CoreTutorialState::HIGHLIGHT_CUBE:
            return "HIGHLIGHT_CUBE";
        case CoreTutorialState::REMOVE_CUBE:
            return "REMOVE_CUBE";
        case CoreTutorialState::COMPLETE:
            return "COMPLETE";
    }
    return {};
}

}  // namespace unstack
