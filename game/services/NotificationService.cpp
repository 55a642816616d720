#include "game/services/NotificationService.h"

#include <chrono>
#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/sdk/Notifications.h"
#include "engine/time/WallClock.h"
#include "game/data/GameMeta.h"
#include "game/signals/BootSignals.h"
#include "game/text/Texts.h"

namespace unstack {

namespace {

// Today's date (from `now`) at hours:minutes:00, `days` later. Calendar arithmetic on the local
// date: a day is a calendar day whatever the clock changes in between.
engine::LocalTime AtTimeOfDay(engine::LocalTime now, int days, int hours, int minutes) {
    const auto today = std::chrono::floor<std::chrono::days>(now);
    return today + std::chrono::days(days) + std::chrono::hours(hours) + std::chrono::minutes(minutes);
}

}  // namespace

NotificationService::NotificationService(engine::ILocalNotifications* notifications,
                                         const engine::IWallClock* clock, engine::Random& random)
    : CHANNEL_ID("default_chanel"), notifications_(notifications), clock_(clock), random_(random) {}

void NotificationService::Construct(engine::SignalBus& signalBus, unstack::GameMeta& gameMeta) {
    SignalBus = &signalBus;
    GameMeta = &gameMeta;
}

void NotificationService::Initialize() {
    if (clock_ == nullptr) notifications_ = nullptr;
    if (notifications_ != nullptr) {
        notifications_->Initialize();
    } else {
        engine::Log::Info("No local notifications: the game sets no reminders");
    }
    if (SignalBus != nullptr)
        SignalBus->Subscribe<ApplicationFocusSignal>(this, &NotificationService::OnApplicationFocus);
}

void NotificationService::OnApplicationFocus(const ApplicationFocusSignal& signal) {
    if (signal.hasFocus) {
        ClearNotifications();
    } else {
        ScheduleNotifications();
    }
}

void NotificationService::ClearNotifications() {
    if (notifications_ != nullptr) notifications_->CancelAllNotifications();
}

std::string NotificationService::Localized(const std::string& key) const {
    return Texts != nullptr ? Texts->Get(key) : key;
}

void NotificationService::SetupChanel() {
    if (notifications_ == nullptr) return;
    engine::NotificationChannel channel;
    channel.Id = CHANNEL_ID;
    channel.Name = Texts != nullptr ? Texts->Get("notification.channel") : "Default Channel";
    channel.Description =
        Texts != nullptr ? Texts->Get("notification.channel_description") : "Generic notifications";
    channel.Importance = engine::NotificationImportance::High;
    channel.CanBypassDnd = false;
    channel.CanShowBadge = false;
    channel.EnableLights = false;
    channel.EnableVibration = false;
    channel.VibrationPattern.clear();
    channel.Visibility = engine::LockScreenVisibility::Private;
    notifications_->RegisterChannel(channel);
}

void NotificationService::ScheduleNotifications() {
    if (notifications_ == nullptr || GameMeta == nullptr) return;
    // What an earlier absence scheduled goes first, the last run's included (a run that ended
    // while the player was away never saw the focus come back): reminders never pile up.
    ClearNotifications();
    SetupChanel();
    std::vector<std::shared_ptr<NotificationTextSettings>> texts = GameMeta->NotificationsText;
    const auto& times = GameMeta->NotificationsTime;
    // The content loader refuses a configuration without reminder times or with fewer texts than
    // times; this only keeps a hand-made one from reading past the end.
    if (times.empty() || !times.front()) return;

    // One reading for the whole schedule: a clock set back between two readings (a time sync, the
    // player's own change) or a midnight passed between them would put reminders in the past or
    // a day off.
    const engine::LocalTime now = clock_->Now();
    // The first reminder decides for all: too close (or past) and every reminder moves a day.
    const NotificationTimeSettings& first = *times.front();
    const engine::LocalTime firstFire = AtTimeOfDay(now, first.Day, first.Hours, first.Minutes);
    const std::chrono::duration<double, std::ratio<3600>> lead = firstFire - now;
    const int shift = lead.count() < kMinimumLeadHours ? 1 : 0;

    for (const auto& time : times) {
        if (!time || texts.empty()) break;
        engine::LocalNotification notification;
        notification.FireTime = AtTimeOfDay(now, time->Day + shift, time->Hours, time->Minutes);
        // A later reminder listed for an earlier hour of today would show the moment the player
        // leaves: it goes to the same time tomorrow, as the first one does.
        if (notification.FireTime <= now) notification.FireTime += std::chrono::days(1);
        const int index = random_.Range(0, static_cast<int>(texts.size()));
        const NotificationTextSettings& text = *texts[static_cast<std::size_t>(index)];
        notification.Title = Localized(text.Title);
        notification.Text = Localized(text.Text);
        notification.SmallIcon = "icon_0";
        notification.LargeIcon = "icon_1";
        notifications_->SendNotification(notification, CHANNEL_ID);
        texts.erase(texts.begin() + index);
    }
}

}  // namespace unstack
