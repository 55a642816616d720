/*
 * Prints the stored notifications one per line, with each fire time shown as local time and as
 * UTC. Run finds the data folder, reads the stored file, sorts the entries by fire time and writes
 * them out. LocalOf and UtcOf start from the same zone-less time: the first only reshapes its
 * text, the second needs the machine's time zone.
 */
#include "app/tool/NotificationsCommand.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <ostream>
#include <string>

#include "app/tool/ToolArgs.h"
#include "platform/notifications/StoredLocalNotifications.h"

namespace unstack::tool {
namespace {

using platform::StoredLocalNotifications;

int UsageError(std::ostream& err, const std::string& fault) {
    err << "unstack-tool notifications: " << fault << '\n' << NotificationsCommand::kUsage << '\n';
    return 2;
}

std::string Format(const std::tm& t) {
    // The format gives 16 characters for a four-digit year, so 32 leaves ample room for the
    // terminating zero.
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &t);
    return text;
}

// The fire time is a calendar time of this machine; its UTC moment follows from the machine's
// zone (TZ), daylight saving included.
std::string UtcOf(engine::LocalTime time) {
    // Splits the time into a date and a time of day: 2026-12-24T19:00:00 becomes the day
    // 2026-12-24 and a clock of 19:00:00.
    const auto day = std::chrono::floor<std::chrono::days>(time);
    const std::chrono::year_month_day date{day};
    const std::chrono::hh_mm_ss clock{time - day};
    std::tm local{};
    // std::tm counts years from 1900 and months from 0, so December 2026 is stored as 126 and 11.
    local.tm_year = static_cast<int>(date.year()) - 1900;
    local.tm_mon = static_cast<int>(static_cast<unsigned>(date.month())) - 1;
    local.tm_mday = static_cast<int>(static_cast<unsigned>(date.day()));
    local.tm_hour = static_cast<int>(clock.hours().count());
    local.tm_min = static_cast<int>(clock.minutes().count());
    local.tm_sec = static_cast<int>(clock.seconds().count());
    // A negative value makes mktime work out itself whether daylight saving applies on that date;
    // 0 would force standard time and shift summer entries.
    local.tm_isdst = -1;
    const std::time_t moment = std::mktime(&local);
    std::tm utc{};
    // mktime reports a time it cannot represent as -1. The listing then shows "unknown" for this
    // entry and goes on with the others.
    if (moment == static_cast<std::time_t>(-1) || gmtime_r(&moment, &utc) == nullptr) return "unknown";
    return Format(utc);
}

std::string LocalOf(engine::LocalTime time) {
    std::string text = StoredLocalNotifications::FormatTime(time);  // 2026-12-24T19:00:00
    // Relies on FormatTime putting the 'T' at index 10 and giving at least 16 characters:
    // "2026-12-24T19:00:00" becomes "2026-12-24 19:00", the same form Format gives the UTC time.
    text[10] = ' ';
    return text.substr(0, 16);
}

}  // namespace

int NotificationsCommand::Run(std::span<const std::string_view> args, std::ostream& out, std::ostream& err) {
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        out << kUsage << '\n';
        return 0;
    }
    constexpr std::array<std::string_view, 1> kKnown = {"data-dir"};
    ToolArgs flags;
    if (!flags.Parse(args, kKnown)) return UsageError(err, flags.Error());
    const auto directory = DataFolderOf(flags, "notifications", err);
    if (directory.empty()) return 1;
    const auto file = StoredLocalNotifications::FileIn(directory);
    auto contents = StoredLocalNotifications::Read(file);
    // Tested before the empty check, so a list that could not be read is not reported as having no
    // notifications.
    if (!contents.error.empty()) {
        err << "unstack-tool notifications: " << contents.error << '\n';
        return 1;
    }
    if (contents.Notifications.empty()) {
        out << "No notifications are scheduled (" << file.string() << ")\n";
        out.flush();
        return out ? 0 : 1;
    }
    // The stable sort keeps entries with equal fire times in their stored order, so repeated runs
    // print the same listing.
    std::stable_sort(
        contents.Notifications.begin(), contents.Notifications.end(),
        [](const auto& a, const auto& b) { return a.Notification.FireTime < b.Notification.FireTime; });
    out << contents.Notifications.size() << " scheduled (" << file.string() << "):\n";
    for (const auto& s : contents.Notifications) {
        const auto& n = s.Notification;
        out << LocalOf(n.FireTime) << " local  " << UtcOf(n.FireTime) << " UTC  [" << s.ChannelId << "]  "
            << n.Title << " | " << n.Text << '\n';
    }
    out.flush();
    return out ? 0 : 1;
}

}  // namespace unstack::tool
