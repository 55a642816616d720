/*
 * Keeps the notification channels and scheduled notifications in contents_ and mirrors them to a
 * JSON file. On the way in, Initialize calls Read, which takes the raw text from ReadWhole and
 * hands it to Parse, where one Reader collects the first fault. On the way out, each change edits
 * contents_ and calls Save, which writes the full list anew. Initialize has to come before the
 * first change: Save writes just what memory holds, so an unread list from an earlier run would be
 * replaced. An empty file_ turns both Initialize and Save into no-ops.
 */
#include "platform/notifications/StoredLocalNotifications.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/content/ContentText.h"
#include "engine/core/Log.h"
#include "platform/storage/DataFile.h"

namespace unstack::platform {

namespace {

using Json = nlohmann::json;

// The member names must match those ChannelFrom reads, or a saved channel comes back with
// defaults. The two enums are stored as their integer values, so renumbering them changes the
// meaning of lists already on disk.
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

// The members read back, each checked for its type: a list written by hand or torn by a stray
// program is refused with the member that is wrong, never with a parser's exception text.
struct Reader {
    // The first fault is kept and later ones are ignored. Reading carries on with fallback values
    // after a fault, which is harmless because Parse throws away everything read once this is set.
    std::string fault;

    // The result points into the object passed in, so it lives no longer than that. Null means
    // absent or of the wrong type. An optional member may be absent without a fault, but one that
    // is present with the wrong type, JSON null included, is still a fault.
    const Json* Member(const Json& object, const char* name, Json::value_t type, const std::string& where,
                       bool required = true) {
        const auto it = object.find(name);
        if (it == object.end()) {
            if (required && fault.empty()) fault = where + " has no \"" + name + "\"";
            return nullptr;
        }
        // The JSON library parses 3 as an unsigned number and -3 as a signed one, so comparing
        // types alone would refuse ordinary whole numbers. A value such as 3.0 is a float and is
        // still refused.
        const bool number =
            type == Json::value_t::number_integer && (it->is_number_integer() || it->is_number_unsigned());
        if (!number && it->type() != type) {
            if (fault.empty()) fault = where + ": \"" + name + "\" is not " + Kind(type);
            return nullptr;
        }
        return &*it;
    }
    // Empty text stands for both an absent and a mistyped member; only the fault tells them apart.
    std::string Text(const Json& object, const char* name, const std::string& where, bool required = true) {
        const Json* value = Member(object, name, Json::value_t::string, where, required);
        return value != nullptr ? value->get<std::string>() : std::string();
    }
    // An absent flag reads as false without a fault.
    bool Flag(const Json& object, const char* name, const std::string& where) {
        const Json* value = Member(object, name, Json::value_t::boolean, where, false);
        return value != nullptr && value->get<bool>();
    }
    // Accepts 0 to max, both included. An unsigned value too large for long long turns negative in
    // the conversion, so the test for n below 0 catches it too: 18446744073709551615 becomes -1
    // and is out of range.
    int Small(const Json& object, const char* name, int fallback, int max, const std::string& where) {
        const Json* value = Member(object, name, Json::value_t::number_integer, where, false);
        if (value == nullptr) return fallback;
        const auto n = value->get<long long>();
        if (n < 0 || n > max) {
            if (fault.empty()) fault = where + ": \"" + name + "\" is out of range";
            return fallback;
        }
        return static_cast<int>(n);
    }
    // The default case serves number_integer, the one other type the callers ask for.
    static const char* Kind(Json::value_t type) {
        switch (type) {
            case Json::value_t::string:
                return "text";
            case Json::value_t::boolean:
                return "true or false";
            case Json::value_t::array:
                return "a list";
            case Json::value_t::object:
                return "an object";
            default:
                return "a whole number";
        }
    }
};

// Only the id is required. The ranges given to Small, 0 to 5 for importance and 0 to 2 for
// visibility, are checked before the casts, so a number outside them never becomes an enum value;
// absent members fall back to 3 and 0.
engine::NotificationChannel ChannelFrom(const Json& j, const std::string& where, Reader& read) {
    engine::NotificationChannel c;
    c.Id = read.Text(j, "id", where);
    c.Name = read.Text(j, "name", where, false);
    c.Description = read.Text(j, "description", where, false);
    c.Importance = static_cast<engine::NotificationImportance>(read.Small(j, "importance", 3, 5, where));
    c.CanBypassDnd = read.Flag(j, "canBypassDnd", where);
    c.CanShowBadge = read.Flag(j, "canShowBadge", where);
    c.EnableLights = read.Flag(j, "enableLights", where);
    c.EnableVibration = read.Flag(j, "enableVibration", where);
    if (const Json* pattern = read.Member(j, "vibrationPattern", Json::value_t::array, where, false)) {
        for (const Json& step : *pattern) {
            if (!step.is_number_integer() && !step.is_number_unsigned()) {
                if (read.fault.empty())
                    read.fault = where + ": \"vibrationPattern\" is not a list of whole numbers";
                // One bad step already condemns the whole list, so the remaining steps are not
                // looked at.
                break;
            }
            c.VibrationPattern.push_back(step.get<long>());
        }
    }
    c.Visibility =
        static_cast<engine::LockScreenVisibility>(read.Small(j, "lockScreenVisibility", 0, 2, where));
    return c;
}

// The whole text, read through a descriptor that does not follow a link and checked for size
// before a byte of it is read.
bool ReadWhole(const std::filesystem::path& file, std::string& text, std::string& fault, bool& missing) {
    // A missing file is reported apart from a fault: the function returns false with missing set
    // and fault untouched, which Read turns into empty contents without an error.
    missing = false;
    const int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) {
            missing = true;
        } else {
            fault = errno == ELOOP ? "it is a symbolic link, which is not followed" : std::strerror(errno);
        }
        return false;
    }
    // The checks go through the open descriptor rather than the path, so they describe the very
    // file that is read, even if the name is given to another file meanwhile.
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0;
    if (!ok) {
        fault = std::strerror(errno);
    } else if (!S_ISREG(st.st_mode)) {
        fault = "it is not a plain file";
        ok = false;
    } else if (static_cast<std::uintmax_t>(st.st_size) > StoredLocalNotifications::kMaxFileBytes) {
        fault = "the file is " + std::to_string(st.st_size) + " bytes, more than the " +
                std::to_string(StoredLocalNotifications::kMaxFileBytes) + " a list of reminders may hold";
        ok = false;
    }
    if (ok) {
        // The size seen by fstat bounds the read, so a file that grows meanwhile cannot push the
        // text past the limit.
        text.resize(static_cast<std::size_t>(st.st_size));
        std::size_t done = 0;
        while (done < text.size()) {
            const ssize_t n = ::read(fd, text.data() + done, text.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            done += static_cast<std::size_t>(n);
        }
        // Drops the zero bytes that the first resize put in when fewer bytes arrived than fstat
        // announced.
        text.resize(done);
    }
    ::close(fd);
    return ok;
}

}  // namespace

// An empty directory must leave file_ empty rather than give a bare file name, which would land in
// the working directory.
StoredLocalNotifications::StoredLocalNotifications(std::filesystem::path dataDirectory)
    : file_(dataDirectory.empty() ? std::filesystem::path() : FileIn(dataDirectory)) {}

// Rounding down to the day, not toward zero, keeps the clock part from going negative before 1970:
// one second before the epoch gives 1969-12-31T23:59:59.
std::string StoredLocalNotifications::FormatTime(engine::LocalTime time) {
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

// Leaves time untouched when it returns false.
bool StoredLocalNotifications::ParseTime(std::string_view text, engine::LocalTime& time) {
    int year = 0;
    unsigned month = 0, day = 0;
    int hour = 0, minute = 0, second = 0;
    char tail = 0;
    // A string_view need not end in a null character, which sscanf relies on.
    const std::string copy(text);
    // Exactly six conversions are wanted. A missing part or separator gives fewer, and the final
    // %c catches anything left over: "2026-12-24T19:00:00Z" fills seven and is refused.
    if (std::sscanf(copy.c_str(), "%4d-%2u-%2uT%2d:%2d:%2d%c", &year, &month, &day, &hour, &minute, &second,
                    &tail) != 6)
        return false;
    const std::chrono::year_month_day date{std::chrono::year(year), std::chrono::month(month),
                                           std::chrono::day(day)};
    // The pattern checks only the shape: 2026-02-30 gets through it and is refused by date.ok().
    // The tests below zero are needed because %2d also accepts a sign, as in "-5".
    if (!date.ok() || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        return false;
    time = std::chrono::local_days(date) + std::chrono::hours(hour) + std::chrono::minutes(minute) +
           std::chrono::seconds(second);
    return true;
}

// Only looks: a link or a damaged file is reported in the error and left in place, unlike in
// Initialize, which moves a link aside first.
StoredLocalNotifications::Contents StoredLocalNotifications::Read(const std::filesystem::path& file) {
    Contents contents;
    std::string text;
    bool missing = false;
    std::string fault;
    if (!ReadWhole(file, text, fault, missing)) {
        if (!missing) contents.error = file.string() + ": " + fault;
        return contents;
    }
    return Parse(text, file.string());
}

// The result is all or nothing: a single fault anywhere gives empty lists and an error, never the
// part that could be read.
StoredLocalNotifications::Contents StoredLocalNotifications::Parse(std::string_view text,
                                                                   const std::string& where) {
    Contents contents;
    const engine::JsonParse parsed = engine::ParseJson(text);
    Reader read;
    if (!parsed.Ok()) {
        read.fault = parsed.fault;
    } else if (!parsed.value.is_object()) {
        read.fault = "not a JSON object";
    } else {
        const Json& root = parsed.value;
        // Lets the loops below run zero times when a list is absent or mistyped; Member has
        // recorded the fault by then.
        const Json empty = Json::array();
        const Json* channels = read.Member(root, "channels", Json::value_t::array, "the list");
        const Json* notifications = read.Member(root, "notifications", Json::value_t::array, "the list");
        std::size_t i = 0;
        for (const Json& c : channels != nullptr ? *channels : empty) {
            // Items are counted from one, so the first in the list is "channel 1" in a fault.
            const std::string item = "channel " + std::to_string(++i);
            if (!c.is_object()) {
                if (read.fault.empty()) read.fault = item + " is not an object";
                break;
            }
            contents.Channels.push_back(ChannelFrom(c, item, read));
        }
        i = 0;
        for (const Json& n : notifications != nullptr ? *notifications : empty) {
            const std::string item = "notification " + std::to_string(++i);
            if (!n.is_object()) {
                if (read.fault.empty()) read.fault = item + " is not an object";
                break;
            }
            Scheduled scheduled;
            scheduled.ChannelId = read.Text(n, "channel", item);
            scheduled.Notification.Title = read.Text(n, "title", item);
            scheduled.Notification.Text = read.Text(n, "text", item);
            scheduled.Notification.SmallIcon = read.Text(n, "smallIcon", item, false);
            scheduled.Notification.LargeIcon = read.Text(n, "largeIcon", item, false);
            const std::string fire = read.Text(n, "fireTime", item);
            // The time is parsed only while there is no fault. A missing fireTime yields empty
            // text and has already been reported as missing, not as badly formed.
            if (read.fault.empty() && !ParseTime(fire, scheduled.Notification.FireTime))
                read.fault =
                    item + ": the fire time " + engine::QuoteForLine(fire) + " is not YYYY-MM-DDTHH:MM:SS";
            contents.Notifications.push_back(std::move(scheduled));
        }
    }
    if (!read.fault.empty()) {
        // Emptied before the error is set, since assigning a fresh Contents afterwards would wipe
        // the error as well.
        contents = Contents{};
        contents.error = where + ": " + read.fault;
    }
    return contents;
}

void StoredLocalNotifications::Initialize() {
    if (file_.empty()) return;
    // The list is the game's own file: a link in its place is moved aside, not read or written.
    DataFile::SetAsideLink(file_);
    // Replaces everything held in memory, so channels registered before this call are lost from
    // it.
    contents_ = Read(file_);
    if (!contents_.error.empty()) {
        // A damaged list is dropped; the next scheduling writes a fresh one.
        engine::Log::Warning("Stored notifications cannot be read, starting with none: " + contents_.error);
        // The fault has been logged, and contents_ is the live state from here on, so it starts as
        // a plain empty list.
        contents_.error.clear();
    }
}

// A channel with a known id is overwritten where it stands and keeps its place in the list; a new
// id goes to the end. The loop does not stop at the first match, so if the file held the same id
// twice, both entries are updated.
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

// Entries are appended as they come, with no look at the registered channels or at earlier
// entries: sending the same notification twice stores it twice.
void StoredLocalNotifications::SendNotification(const engine::LocalNotification& notification,
                                                std::string_view channelId) {
    contents_.Notifications.push_back(Scheduled{std::string(channelId), notification});
    Save();
}

// The channels stay registered; only the schedule is emptied.
void StoredLocalNotifications::CancelAllNotifications() {
    contents_.Notifications.clear();
    Save();
}

// A failure is logged and not returned. contents_ keeps the change, so the next Save tries again
// with the full list.
void StoredLocalNotifications::Save() {
    if (file_.empty()) return;
    // Both arrays are made up front so that an empty list is still written as []; Parse requires
    // both members and would refuse the file otherwise.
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
    // The temporary stands in the same folder because a rename works only within one file system.
    std::filesystem::path temporary = file_;
    temporary += ".tmp";
    // Flushed to the disk before the rename, so the name never points at a half-written list.
    const std::string text = root.dump(2) + "\n";
    const int fd = DataFile::Open(temporary, O_WRONLY | O_CREAT | O_TRUNC);
    bool written = fd >= 0;
    for (std::size_t done = 0; written && done < text.size();) {
        // write may take fewer bytes than offered, so the loop continues from what was accepted.
        // An interrupted call is repeated; any other result of 0 or less ends the attempt.
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        written = n > 0;
        if (written) done += static_cast<std::size_t>(n);
    }
    written = written && ::fsync(fd) == 0;
    // close comes first in the condition so that the descriptor is released even after a failed
    // write; the other way round, the short circuit would skip it.
    if (fd >= 0) written = ::close(fd) == 0 && written;
    if (!written) {
        engine::Log::Warning("Notifications cannot be stored in " + temporary.string());
        // Leaving before the rename keeps the previous list at its name.
        return;
    }
    // rename(2) replaces a link at the name rather than writing through it; it is set aside first
    // so that it is seen and said.
    DataFile::SetAsideLink(file_);
    std::error_code error;
    std::filesystem::rename(temporary, file_, error);
    if (error)
        engine::Log::Warning("Notifications cannot be stored in " + file_.string() + ": " + error.message());
}

}  // namespace unstack::platform
