#pragma once

#include <string>

namespace unstack {

// Title and body of one return notification.
struct NotificationTextSettings {
    std::string Title;
    std::string Text;
    friend bool operator==(const NotificationTextSettings&, const NotificationTextSettings&) = default;
};

}  // namespace unstack
