#pragma once

#include <cstdint>
#include <string_view>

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

// The member's name as authored; empty for a value outside the enumeration.
constexpr std::string_view ToString(AdsType type) noexcept {
    switch (type) {
        case AdsType::Revive:
            return "Revive";
        case AdsType::AddHint:
            return "AddHint";
        case AdsType::AddShuffle:
            return "AddShuffle";
        case AdsType::AddUndo:
            return "AddUndo";
        case AdsType::UnlockTile:
            return "UnlockTile";
        case AdsType::UnlockBG:
            return "UnlockBG";
        case AdsType::RandomReward:
            return "RandomReward";
        case AdsType::Combo:
            return "Combo";
    }
    return {};
}

}  // namespace unstack
