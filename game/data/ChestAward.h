#pragma once

#include <cstdint>

#include "engine/assets/Assets.h"
#include "game/data/ChestAwardType.h"

namespace unstack {

// One prize a chest can hold.
struct ChestAward {
    ChestAwardType Type = ChestAwardType::HINT;
    std::int32_t Count = 0;  // hints or coins
    engine::Sprite Icon;
    friend bool operator==(const ChestAward&, const ChestAward&) = default;
};

}  // namespace unstack
