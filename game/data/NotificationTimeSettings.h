#pragma once

#include <cstdint>

namespace unstack {

// When one return notification fires: `Day` days after today at Hours:Minutes.
struct NotificationTimeSettings {
    std::int32_t Day = 0;
    std::int32_t Hours = 0;    // 0..23
    std::int32_t Minutes = 0;  // 0..59
    friend bool operator==(const NotificationTimeSettings&, const NotificationTimeSettings&) = default;
};

}  // namespace unstack
