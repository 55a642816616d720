#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/sdk/Notifications.h"

namespace unstack::platform {

// Local notifications for a machine without a notification centre: the channels and the scheduled
// notifications are kept, in a small JSON file in the player's data folder when one is given (so
// the developer tool can list them and they survive a restart), else in memory only. Nothing is
// shown on screen. Every change rewrites the whole file through a temporary one, so a crash leaves
// either the old list or the new one.
class StoredLocalNotifications final : public engine::ILocalNotifications {
public:
    static constexpr const char* kFileName = "notifications.json";
    // A channel and a handful of reminders take about a kilobyte; a larger file is not ours.
    static constexpr std::size_t kMaxFileBytes = 64u << 10;

    struct Scheduled {
        std::string ChannelId;
        engine::LocalNotification Notification;
    };
    // What the file holds; `error` is set (and the lists empty) when it cannot be read: one line,
    // "<file>: <why>" (too large, a link, not JSON and where, the member that is wrong). A missing
    // file is no error: nothing is scheduled.
    struct Contents {
        std::vector<engine::NotificationChannel> Channels;
        std::vector<Scheduled> Notifications;
        std::string error;
    };

    // Empty `dataDirectory`: memory only.
    explicit StoredLocalNotifications(std::filesystem::path dataDirectory = {});

    // Reads what an earlier run left.
    void Initialize() override;
    void RegisterChannel(const engine::NotificationChannel& channel) override;
    void SendNotification(const engine::LocalNotification& notification, std::string_view channelId) override;
    void CancelAllNotifications() override;

    const std::vector<engine::NotificationChannel>& Channels() const { return contents_.Channels; }
    const std::vector<Scheduled>& Notifications() const { return contents_.Notifications; }
    const std::filesystem::path& File() const { return file_; }

    static std::filesystem::path FileIn(const std::filesystem::path& dataDirectory) {
        return dataDirectory / kFileName;
    }
    static Contents Read(const std::filesystem::path& file);
    // The same from the file's text; `where` names it in the error.
    static Contents Parse(std::string_view text, const std::string& where);
    // "2026-12-24T19:00:00", the form the file keeps fire times in; ParseTime is false on any other.
    static std::string FormatTime(engine::LocalTime time);
    static bool ParseTime(std::string_view text, engine::LocalTime& time);

private:
    void Save();

    std::filesystem::path file_;
    Contents contents_;
};

}  // namespace unstack::platform
