#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/EnumNames.h"

namespace unstack {

// Analytics reports these by name, so the names are data: keep them as authored.

enum class LevelResult : std::int32_t {
    win = 0,
    lose = 1,
    restart = 2,
    leave = 3,  // no level ends this way today
};

enum class AdsResult : std::int32_t {
    success = 0,
    not_available = 1,
    start = 2,
    cancel = 3,  // unused; a closed video without reward reports `canceled`
    watched = 4,
    clicked = 5,
    canceled = 6,
    fail = 7,
};

inline constexpr auto kLevelResultNames = engine::MakeEnumNames<LevelResult>({
    {LevelResult::win, "win"},
    {LevelResult::lose, "lose"},
    {LevelResult::restart, "restart"},
    {LevelResult::leave, "leave"},
});

// The member's name as authored; empty for a value outside the enumeration.
constexpr std::string_view ToString(LevelResult result) noexcept {
    return kLevelResultNames.Name(result);
}

inline constexpr auto kAdsResultNames = engine::MakeEnumNames<AdsResult>({
    {AdsResult::success, "success"},
    {AdsResult::not_available, "not_available"},
    {AdsResult::start, "start"},
    {AdsResult::cancel, "cancel"},
    {AdsResult::watched, "watched"},
    {AdsResult::clicked, "clicked"},
    {AdsResult::canceled, "canceled"},
    {AdsResult::fail, "fail"},
});

constexpr std::string_view ToString(AdsResult result) noexcept {
    return kAdsResultNames.Name(result);
}

}  // namespace unstack
