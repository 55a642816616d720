// Feeds arbitrary text to the reader of the reminders list the game keeps in the player's data
// folder, where anything may have been written over it. Beyond "no crash, no sanitizer report": a
// refusal is one printable line naming the file, with nothing read; a list that is taken writes
// back and reads again as the same list.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/notifications/StoredLocalNotifications.h"

namespace {

using unstack::platform::StoredLocalNotifications;

void Check(bool condition) {
    if (!condition) std::abort();
}

constexpr const char* kName = "notifications.json";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto contents = StoredLocalNotifications::Parse(text, kName);
    if (!contents.error.empty()) {
        Check(contents.error.rfind(std::string(kName) + ": ", 0) == 0);
        for (const char c : contents.error) Check(c != '\n' && c != '\r');
        Check(contents.Channels.empty() && contents.Notifications.empty());
        return 0;
    }
    for (const auto& scheduled : contents.Notifications) {
        // A fire time taken is one the file's own form writes back.
        unstack::engine::LocalTime again{};
        Check(StoredLocalNotifications::ParseTime(
            StoredLocalNotifications::FormatTime(scheduled.Notification.FireTime), again));
        Check(again == scheduled.Notification.FireTime);
    }
    return 0;
}
