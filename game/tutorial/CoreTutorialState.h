#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/EnumNames.h"

namespace unstack {

// The states of the hint lesson on level 5.
enum class CoreTutorialState : std::int32_t {
    WAIT = 0,
    HIGHLIGHT_HINT = 1,
    HIGHLIGHT_CUBE = 2,
    REMOVE_CUBE = 3,
    COMPLETE = 4,
};

inline constexpr auto kCoreTutorialStateNames = engine::MakeEnumNames<CoreTutorialState>({
    {CoreTutorialState::WAIT, "WAIT"},
    {CoreTutorialState::HIGHLIGHT_HINT, "HIGHLIGHT_HINT"},
    {CoreTutorialState::HIGHLIGHT_CUBE, "HIGHLIGHT_CUBE"},
    {CoreTutorialState::REMOVE_CUBE, "REMOVE_CUBE"},
    {CoreTutorialState::COMPLETE, "COMPLETE"},
});

// The member's name as authored; empty for a value outside the enumeration.
constexpr std::string_view ToString(CoreTutorialState state) noexcept {
    return kCoreTutorialStateNames.Name(state);
}

}  // namespace unstack
