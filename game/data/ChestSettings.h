#pragma once

#include <vector>

#include "engine/assets/Assets.h"
#include "game/data/ChestAward.h"
#include "game/data/ChestAwardType.h"
#include "game/data/ChestType.h"

namespace unstack {

// One chest kind: its pictures and its prizes.
struct ChestSettings {
    // The prize records belong to the chest in the authored data; these names keep that reading.
    using ChestAward = unstack::ChestAward;
    using ChestAwardType = unstack::ChestAwardType;

    ChestType Type = ChestType::STAR_CHEST;
    engine::Sprite OpenedChest;
    engine::Sprite ClosedChest;
    std::vector<ChestAward> ChestAwards;  // drawn at random, each equally likely
    ChestAward FirstAward;                // the prize of the very first chest the player opens
};

}  // namespace unstack
