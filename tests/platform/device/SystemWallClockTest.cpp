#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <ctime>
#include <optional>
#include <string>

#include "platform/device/SystemWallClock.h"

namespace unstack::platform {
namespace {

using namespace std::chrono;

// The calendar time is the UTC moment moved by the machine's zone: zones without daylight saving,
// written out so no zone database is needed.
TEST(SystemWallClock, ReadsTheMachinesZone) {
    std::optional<std::string> old;
    if (const char* tz = getenv("TZ")) old = tz;
    struct Case {
        const char* zone;
        minutes offset;  // local time minus UTC
    };
    for (const auto& [zone, offset] :
         {Case{"UTC0", minutes(0)}, Case{"XST-5:30", minutes(330)}, Case{"YST10", minutes(-600)}}) {
        setenv("TZ", zone, 1);
        tzset();
        const auto before = floor<seconds>(system_clock::now());
        const engine::LocalTime local = SystemWallClock().Now();
        const auto after = floor<seconds>(system_clock::now());
        const auto asUtc = sys_seconds(local.time_since_epoch() - offset);
        EXPECT_GE(asUtc, before) << zone;
        EXPECT_LE(asUtc, after) << zone;
    }
    if (old) {
        setenv("TZ", old->c_str(), 1);
    } else {
        unsetenv("TZ");
    }
    tzset();
}

}  // namespace
}  // namespace unstack::platform
