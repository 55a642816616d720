#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/time/WallClock.h"

namespace unstack::engine {

// How loudly a channel's notifications present themselves, on the device scale.
enum class NotificationImportance { None = 0, Low = 2, Default = 3, High = 4 };

// What a locked screen shows of a notification.
enum class LockScreenVisibility { Secret = -1, Private = 0, Public = 1 };

// The group a notification is posted on; the player can silence a channel as a whole.
struct NotificationChannel {
    std::string Id;
    std::string Name;
    std::string Description;
    NotificationImportance Importance = NotificationImportance::Default;
    bool CanBypassDnd = false;
    bool CanShowBadge = false;
    bool EnableLights = false;
    bool EnableVibration = false;
    std::vector<long> VibrationPattern;  // milliseconds off, on, off, ...; empty: none
    LockScreenVisibility Visibility = LockScreenVisibility::Private;
};

// One notification for a moment on the device's calendar. Icons name resources of the package.
struct LocalNotification {
    std::string Title;
    std::string Text;
    std::string SmallIcon;
    std::string LargeIcon;
    LocalTime FireTime{};
};

// The device's local notifications: reminders the system shows at their time, with the game
// closed. Main thread only; no call blocks for long.
class ILocalNotifications {
public:
    virtual ~ILocalNotifications() = default;

    virtual void Initialize() = 0;
    // Registering a channel again replaces its settings.
    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    virtual void SendNotification(const LocalNotification& notification, std::string_view channelId) = 0;
    // Removes every notification of the application: those still to come and those shown.
    virtual void CancelAllNotifications() = 0;
};

}  // namespace unstack::engine
