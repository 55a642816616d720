#pragma once

#include <cstdint>

namespace unstack {

// What the level controller needs of the top bar: the level's countdown and the stars it shows.
// The bar lives above the level in the house, so the level speaks to it through this face.
class ILevelTopBar {
public:
    virtual ~ILevelTopBar() = default;
    // Prepares the bar for the level now current, with the countdown stopped; an untimed level
    // shows no clock at all.
    virtual void Setup(bool timed) = 0;
    // Sets the remaining time and starts the countdown.
    virtual void AddTime(std::int32_t seconds) = 0;
    // Holds the countdown where it stands, or lets a held one run on from there. A countdown that
    // is not running stays as it is.
    virtual void HoldCountdown(bool hold) = 0;
    // Seconds the countdown has ticked since the last Setup.
    virtual std::int32_t AllTime() const = 0;
    virtual std::int32_t GetStars() const = 0;
};

}  // namespace unstack
