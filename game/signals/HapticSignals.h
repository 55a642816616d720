/*
 * Requests a haptic pulse, carrying a kind fixed at construction.
 */
#pragma once

#include "game/signals/HapticType.h"

namespace unstack {

struct PlayHapticSignal {
    explicit PlayHapticSignal(HapticType type) : Type(type) {}
    const HapticType Type;
};

}  // namespace unstack
