/*
 * Splits the system time into local calendar fields and rebuilds them as a local time in whole
 * seconds.
 */
#include "platform/device/SystemWallClock.h"

#include <chrono>
#include <ctime>

namespace unstack::platform {

engine::LocalTime SystemWallClock::Now() const {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm counts years from 1900 and months from 0: 124 and 0 give January 2024.
    const std::chrono::year_month_day date{std::chrono::year(local.tm_year + 1900),
                                           std::chrono::month(static_cast<unsigned>(local.tm_mon + 1)),
                                           std::chrono::day(static_cast<unsigned>(local.tm_mday))};
    return std::chrono::local_days(date) + std::chrono::hours(local.tm_hour) +
           std::chrono::minutes(local.tm_min) + std::chrono::seconds(local.tm_sec);
}

}  // namespace unstack::platform
