#pragma once

#include <cstdint>
#include <string_view>

namespace unstack {

// Triggers that drive the in-level tutorial's state machine.
enum class CoreTutorialTrigger : std::int32_t {
    LevelStarted = 0,
    HintSelected = 1,
    ClickCube = 2,
    GoToHome = 3,
};

// The member's name as authored; empty for a value outside the enumeration.
constexpr std::string_view ToString(CoreTutorialTrigger trigger) noexcept {
    switch (trigger) {
        case CoreTutorialTrigger::LevelStarted:
            return "LevelStarted";
        case CoreTutorialTrigger::HintSelected:
            return "HintSelected";
        case CoreTutorialTrigger::ClickCube:
            return "ClickCube";
        case CoreTutorialTrigger::GoToHome:
            return "GoToHome";
    }
    return {};
}

}  // namespace unstack
