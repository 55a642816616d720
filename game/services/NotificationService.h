#pragma once

#include <string>

#include "engine/di/IInitializable.h"
#include "engine/signals/SignalBus.h"

namespace unstack::engine {
class ILocalNotifications;
class IWallClock;
class Random;
}  // namespace unstack::engine

namespace unstack {

class GameMeta;
class Texts;
struct ApplicationFocusSignal;

// Invites the player back: losing focus schedules one notification per configured reminder time,
// each with a different configured text, in place of any scheduled before; gaining focus cancels
// them all.
//
// Start-up: construct with the platform's notifications and the device's calendar clock (either
// null: no reminders, said once at start) and the random source for the texts, then Construct, then
// Initialize (initialises the platform and subscribes). All three must outlive the service.
class NotificationService : public engine::IInitializable {
public:
    // A first reminder closer than this (or already past) moves every reminder a day later.
    static constexpr double kMinimumLeadHours = 2.0;

    NotificationService(engine::ILocalNotifications* notifications, const engine::IWallClock* clock,
                        engine::Random& random);
    NotificationService(const NotificationService&) = delete;
    NotificationService& operator=(const NotificationService&) = delete;

    void Construct(engine::SignalBus& signalBus, unstack::GameMeta& gameMeta);
    // The configured titles and texts are keys of the text table: a reminder reads in the
    // language the player last played in. Without the table they are sent as written.
    void UseTexts(const unstack::Texts& texts) { Texts = &texts; }
    void Initialize() override;

    void ClearNotifications();
    void SetupChanel();
    void ScheduleNotifications();

    std::string CHANNEL_ID;

private:
    std::string Localized(const std::string& key) const;
    void OnApplicationFocus(const ApplicationFocusSignal& signal);

    engine::ILocalNotifications* notifications_;
    const engine::IWallClock* clock_;
    engine::Random& random_;
    engine::SignalBus* SignalBus = nullptr;
    unstack::GameMeta* GameMeta = nullptr;
    const unstack::Texts* Texts = nullptr;
};

}  // namespace unstack
