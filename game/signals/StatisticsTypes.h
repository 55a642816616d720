#pragma once

#include <cstdint>
#include <string_view>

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

// The member's name as authored; empty for a value outside the enumeration.
constexpr std::string_view ToString(LevelResult result) noexcept {
    switch (result) {
        case LevelResult::win:
            return "win";
        case LevelResult::lose:
            return "lose";
        case LevelResult::restart:
            return "restart";
        case LevelResult::leave:
            return "leave";
    }
    return {};
}

constexpr std::string_view ToString(AdsResult result) noexcept {
    switch (result) {
        case AdsResult::success:
            return "success";
        case AdsResult::not_available:
            return "not_available";
        case AdsResult::start:
            return "start";
        case AdsResult::cancel:
            return "cancel";
        case AdsResult::watched:
            return "watched";
        case AdsResult::clicked:
            return "clicked";
        case AdsResult::canceled:
            return "canceled";
        case AdsResult::fail:
            return "fail";
    }
    return {};
}

}  // namespace unstack
