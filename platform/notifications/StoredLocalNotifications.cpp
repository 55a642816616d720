/*
 * Keeps channels and scheduled notifications in memory and mirrors them to a JSON file when a path
 * is set. Initialize loads the file through Read; each later change edits the lists in memory and
 * then calls Save, which writes both lists out whole. Initialize therefore belongs before the
 * first change: Save knows only what is in memory, so an earlier change would overwrite the list
 * left by the previous run. ToJson and ChannelFrom, like FormatTime and ParseTime, are pairs that
 * must stay in step.
 */
#include "platform/notifications/StoredLocalNotifications.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#include "engine/core/Log.h"

namespace unstack::platform {

namespace {

using Json = nlohmann::json;

Json ToJson(const engine::NotificationChannel& c) {
    return Json{{"id", c.Id},
                {"name", c.Name},
                {"description", c.Description},
                {"importance", static_cast<int>(c.Importance)},
                {"canBypassDnd", c.CanBypassDnd},
                {"canShowBadge", c.CanShowBadge},
                {"enableLights", c.EnableLights},
                {"enableVibration", c.EnableVibration},
                {"vibrationPattern", c.VibrationPattern},
                {"lockScreenVisibility", static_cast<int>(c.Visibility)}};
}

// Only the id is required; any other key may be missing and then takes the default given here. A
// key that is present with the wrong JSON type still throws, which Read turns into an error for
// the whole file.
engine::NotificationChannel ChannelFrom(const Json& j) {
    engine::NotificationChannel c;
    c.Id = j.at("id").get<std::string>();
    c.Name = j.value("name", "");
    c.Description = j.value("description", "");
    c.Importance = static_cast<engine::NotificationImportance>(j.value("importance", 3));
    c.CanBypassDnd = j.value("canBypassDnd", false);
    c.CanShowBadge = j.value("canShowBadge", false);
    c.EnableLights = j.value("enableLights", false);
    c.EnableVibration = j.value("enableVibration", false);
    c.VibrationPattern = j.value("vibrationPattern", std::vector<long>{});
    c.Visibility = static_cast<engine::LockScreenVisibility>(j.value("lockScreenVisibility", 0));
    return c;
}

}  // namespace

// An empty directory has to leave the path empty, since Initialize and Save test for that; joining
// it with the file name would give a relative path in the working directory.
StoredLocalNotifications::StoredLocalNotifications(std::filesystem::path dataDirectory)
    : file_(dataDirectory.empty() ? std::filesystem::path() : FileIn(dataDirectory)) {}

std::string StoredLocalNotifications::FormatTime(engine::LocalTime time) {
    // Rounds down rather than towards zero, so a time before 1970 still falls on its own day and
    // leaves a time of day that is not negative.
    const auto day = std::chrono::floor<std::chrono::days>(time);
    const std::chrono::year_month_day date{day};
    const std::chrono::hh_mm_ss clock{time - day};
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
                  static_cast<int>(clock.seconds().count()));
    return text;
}

// Leaves `time` untouched when it returns false.
bool StoredLocalNotifications::ParseTime(std::string_view text, engine::LocalTime& time) {
    int year = 0;
    unsigned month = 0, day = 0;
    int hour = 0, minute = 0, second = 0;
    char tail = 0;
    const std::string copy(text);
    // The seventh conversion catches trailing text: "2026-12-24T19:00:00" fills six fields, while
    // the same text with a "Z" behind it fills seven and is refused.
    if (std::sscanf(copy.c_str(), "%4d-%2u-%2uT%2d:%2d:%2d%c", &year, &month, &day, &hour, &minute, &second,
                    &tail) != 6)
        return false;
    const std::chrono::year_month_day date{std::chrono::year(year), std::chrono::month(month),
                                           std::chrono::day(day)};
    // ok() refuses days the calendar lacks, such as 30 February. The lower bounds matter because
    // %2d also accepts a sign, so "-5" would be read as an hour.
    if (!date.ok() || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        return false;
    time = std::chrono::local_days(date) + std::chrono::hours(hour) + std::chrono::minutes(minute) +
           std::chrono::seconds(second);
    return true;
}

StoredLocalNotifications::Contents StoredLocalNotifications::Read(const std::filesystem::path& file) {
    Contents contents;
    std::ifstream in(file, std::ios::binary);
    if (!in) return contents;
    std::stringstream text;
    text << in.rdbuf();
    // Parse errors, missing keys, wrong types and bad fire times all end in the one handler below.
    try {
        const Json root = Json::parse(text.str());
        for (const Json& c : root.at("channels")) contents.Channels.push_back(ChannelFrom(c));
        for (const Json& n : root.at("notifications")) {
            Scheduled scheduled;
            scheduled.ChannelId = n.at("channel").get<std::string>();
            scheduled.Notification.Title = n.at("title").get<std::string>();
            scheduled.Notification.Text = n.at("text").get<std::string>();
            scheduled.Notification.SmallIcon = n.value("smallIcon", "");
            scheduled.Notification.LargeIcon = n.value("largeIcon", "");
            const std::string fire = n.at("fireTime").get<std::string>();
            if (!ParseTime(fire, scheduled.Notification.FireTime))
                throw std::runtime_error("fire time '" + fire + "' is not YYYY-MM-DDTHH:MM:SS");
            contents.Notifications.push_back(std::move(scheduled));
        }
    } catch (const std::exception& e) {
        // Drops entries read before the failure, so a caller gets the complete lists or none.
        contents = Contents{};
        contents.error = file.string() + ": " + e.what();
    }
    return contents;
}

void StoredLocalNotifications::Initialize() {
    if (file_.empty()) return;
    contents_ = Read(file_);
    if (!contents_.error.empty()) {
        // A damaged list is dropped; the next scheduling writes a fresh one.
        engine::Log::Warning("Stored notifications cannot be read, starting with none: " + contents_.error);
        // The error has been reported; what stays in memory is an ordinary empty list.
        contents_.error.clear();
    }
}

// Ids are unique: registering a known id overwrites that channel where it stands and keeps its
// position, a new id goes to the end.
void StoredLocalNotifications::RegisterChannel(const engine::NotificationChannel& channel) {
    bool replaced = false;
    for (auto& existing : contents_.Channels) {
        if (existing.Id == channel.Id) {
            existing = channel;
            replaced = true;
        }
    }
    if (!replaced) contents_.Channels.push_back(channel);
    Save();
}

// Adds without looking for duplicates or checking that the channel is registered; sending the same
// notification twice stores two entries.
void StoredLocalNotifications::SendNotification(const engine::LocalNotification& notification,
                                                std::string_view channelId) {
    contents_.Notifications.push_back(Scheduled{std::string(channelId), notification});
    Save();
}

// Channels stay registered; only the scheduled notifications go.
void StoredLocalNotifications::CancelAllNotifications() {
    contents_.Notifications.clear();
    Save();
}

// A failure is only logged. The change stays in memory, and the next Save tries again with the
// full lists.
void StoredLocalNotifications::Save() {
    if (file_.empty()) return;
    Json root{{"channels", Json::array()}, {"notifications", Json::array()}};
    for (const auto& channel : contents_.Channels) root["channels"].push_back(ToJson(channel));
    for (const auto& s : contents_.Notifications) {
        root["notifications"].push_back(Json{{"channel", s.ChannelId},
                                             {"title", s.Notification.Title},
                                             {"text", s.Notification.Text},
                                             {"smallIcon", s.Notification.SmallIcon},
                                             {"largeIcon", s.Notification.LargeIcon},
                                             {"fireTime", FormatTime(s.Notification.FireTime)}});
    }
    // Beside the real file, so the rename stays within one file system, where it replaces the old
    // list in a single step.
    std::filesystem::path temporary = file_;
    temporary += ".tmp";
    // Flushed to the disk before the rename, so the name never points at a half-written list.
    const std::string text = root.dump(2) + "\n";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    bool written = fd >= 0;
    // write may take only part of the text: if 4096 of 5000 bytes go through, the next round
    // starts at 4096 and asks for 904.
    for (std::size_t done = 0; written && done < text.size();) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        // Interrupted by a signal before anything was written: the same range is tried again.
        if (n < 0 && errno == EINTR) continue;
        // Zero counts as failure too, otherwise the loop could spin without progress.
        written = n > 0;
        if (written) done += static_cast<std::size_t>(n);
    }
    written = written && ::fsync(fd) == 0;
    // close stands first in the condition so that the descriptor is released even after a failed
    // write; its own error also counts.
    if (fd >= 0) written = ::close(fd) == 0 && written;
    if (!written) {
        engine::Log::Warning("Notifications cannot be stored in " + temporary.string());
        // Returning before the rename leaves the previous list in place. The leftover temporary
        // file is truncated by the next Save.
        return;
    }
    std::error_code error;
    std::filesystem::rename(temporary, file_, error);
    if (error)
        engine::Log::Warning("Notifications cannot be stored in " + file_.string() + ": " + error.message());
}

}  // namespace unstack::platform
