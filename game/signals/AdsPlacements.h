#pragma once

#include <cstdint>
#include <string_view>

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

// The member's name as authored; empty for a value outside the enumeration.
constexpr std::string_view ToString(InterstitialAdsPlacement placement) noexcept {
    switch (placement) {
        case InterstitialAdsPlacement::restart:
            return "restart";
        case InterstitialAdsPlacement::in_game:
            return "in_game";
        case InterstitialAdsPlacement::continue_game:
            return "continue_game";
        case InterstitialAdsPlacement::lose_retry:
            return "lose_retry";
        case InterstitialAdsPlacement::win:
            return "win";
    }
    return {};
}

constexpr std::string_view ToString(RewardedAdsPlacement placement) noexcept {
    switch (placement) {
        case RewardedAdsPlacement::revive:
            return "revive";
        case RewardedAdsPlacement::add_hint:
            return "add_hint";
        case RewardedAdsPlacement::add_shuffle:
            return "add_shuffle";
        case RewardedAdsPlacement::add_undo:
            return "add_undo";
        case RewardedAdsPlacement::double_gift:
            return "double_gift";
        case RewardedAdsPlacement::add_time:
            return "add_time";
        case RewardedAdsPlacement::multiply_stars:
            return "multiply_stars";
        case RewardedAdsPlacement::add_coins:
            return "add_coins";
    }
    return {};
}

}  // namespace unstack
