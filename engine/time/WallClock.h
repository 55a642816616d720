#pragma once

#include <chrono>

namespace unstack::engine {

// The calendar time of the player's device, as its clock shows it: a local date and time without
// a zone. Reminders are set by the calendar ("tomorrow at 19:00"), so the game reads it through
// this interface and tests can hold it still.
using LocalTime = std::chrono::local_time<std::chrono::seconds>;

class IWallClock {
public:
    virtual ~IWallClock() = default;
    virtual LocalTime Now() const = 0;
};

}  // namespace unstack::engine
