#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/EnumNames.h"

namespace unstack {

// Kinds of rewarded offer. Kept with its authored values; nothing in the game reads it yet.
enum class AdsType : std::int32_t {
    Revive = 0,
    AddHint = 1,
    AddShuffle = 2,
    AddUndo = 3,
    UnlockTile = 4,
    UnlockBG = 5,
    RandomReward = 6,
    Combo = 7,
};

inline constexpr auto kAdsTypeNames = engine::MakeEnumNames<AdsType>({
    {AdsType::Revive, "Revive"},
    {AdsType::AddHint, "AddHint"},
    {AdsType::AddShuffle, "AddShuffle"},
    {AdsType::AddUndo, "AddUndo"},
    {AdsType::UnlockTile, "UnlockTile"},
    {AdsType::UnlockBG, "UnlockBG"},
    {AdsType::RandomReward, "RandomReward"},
    {AdsType::Combo, "Combo"},
});

// The member's name as authored; empty for a value outside the enumeration.
constexpr std::string_view ToString(AdsType type) noexcept {
    return kAdsTypeNames.Name(type);
}

}  // namespace unstack
