/*
 * Linear searches over the loaded lists that skip null entries; the raw pointer from
 * GetChestByType is not owned by the caller.
 */
#include "game/data/GameMeta.h"

namespace unstack {

std::shared_ptr<const StarsChestSettings> GameMeta::GetStarsChestSettingsByID(std::int32_t instanceId) const {
    for (const auto& chest : StarsChests) {
        if (chest && chest->GetInstanceID() == instanceId) return chest;
    }
    return StarsChests.empty() ? nullptr : StarsChests.front();
}

const unstack::ChestSettings* GameMeta::GetChestByType(ChestType type) const {
    for (const auto& chest : ChestSettings) {
        if (chest && chest->Type == type) return chest.get();
    }
    return nullptr;
}

bool GameMeta::PlaysAuthoredLevel(std::int32_t n) const {
    // Tested before the subtraction, which must not go below zero: of three levels, 1 to 3 pass.
    if (n < 1 || static_cast<std::size_t>(n) > GameLevels.size()) return false;
    const auto index = static_cast<std::size_t>(n - 1);
    return GameLevels[index] != nullptr && !UnplayableGameLevels.contains(index);
}

}  // namespace unstack
