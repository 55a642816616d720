#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/EnumNames.h"

namespace unstack {

// Where an ad is requested from. Analytics reports placements by name, so the names are data.

enum class InterstitialAdsPlacement : std::int32_t {
    restart = 0,
    in_game = 1,
    continue_game = 2,  // no request uses it today
    lose_retry = 3,     // no request uses it today
    win = 4,
};

enum class RewardedAdsPlacement : std::int32_t {
    revive = 0,
    add_hint = 1,
    add_shuffle = 2,
    add_undo = 3,
    double_gift = 4,
    add_time = 5,
    multiply_stars = 6,
    add_coins = 7,
};

inline constexpr auto kInterstitialAdsPlacementNames = engine::MakeEnumNames<InterstitialAdsPlacement>({
    {InterstitialAdsPlacement::restart, "restart"},
    {InterstitialAdsPlacement::in_game, "in_game"},
    {InterstitialAdsPlacement::continue_game, "continue_game"},
    {InterstitialAdsPlacement::lose_retry, "lose_retry"},
    {InterstitialAdsPlacement::win, "win"},
});

// The member's name as authored; empty for a value outside the enumeration.
constexpr std::string_view ToString(InterstitialAdsPlacement placement) noexcept {
    return kInterstitialAdsPlacementNames.Name(placement);
}

inline constexpr auto kRewardedAdsPlacementNames = engine::MakeEnumNames<RewardedAdsPlacement>({
    {RewardedAdsPlacement::revive, "revive"},
    {RewardedAdsPlacement::add_hint, "add_hint"},
    {RewardedAdsPlacement::add_shuffle, "add_shuffle"},
    {RewardedAdsPlacement::add_undo, "add_undo"},
    {RewardedAdsPlacement::double_gift, "double_gift"},
    {RewardedAdsPlacement::add_time, "add_time"},
    {RewardedAdsPlacement::multiply_stars, "multiply_stars"},
    {RewardedAdsPlacement::add_coins, "add_coins"},
});

constexpr std::string_view ToString(RewardedAdsPlacement placement) noexcept {
    return kRewardedAdsPlacementNames.Name(placement);
}

}  // namespace unstack
