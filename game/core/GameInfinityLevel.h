#pragma once

#include <vector>

#include "game/core/GameLevel.h"

namespace unstack {

// The pool of authored levels that random levels are drawn from, past the end of the list.
struct GameInfinityLevel {
    std::vector<GameLevel> GameLevels;
};

}  // namespace unstack
