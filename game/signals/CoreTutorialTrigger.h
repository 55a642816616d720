#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/EnumNames.h"

namespace unstack {

// Triggers that drive the in-level tutorial's state machine.
enum class CoreTutorialTrigger : std::int32_t {
    LevelStarted = 0,
    HintSelected = 1,
    ClickCube = 2,
    GoToHome = 3,
};

inline constexpr auto kCoreTutorialTriggerNames = engine::MakeEnumNames<CoreTutorialTrigger>({
    {CoreTutorialTrigger::LevelStarted, "LevelStarted"},
    {CoreTutorialTrigger::HintSelected, "HintSelected"},
    {CoreTutorialTrigger::ClickCube, "ClickCube"},
    {CoreTutorialTrigger::GoToHome, "GoToHome"},
});

// The member's name as authored; empty for a value outside the enumeration.
constexpr std::string_view ToString(CoreTutorialTrigger trigger) noexcept {
    return kCoreTutorialTriggerNames.Name(trigger);
}

}  // namespace unstack
