#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Random.h"
#include "engine/math/Math.h"
#include "engine/time/ManualWallClock.h"
#include "platform/ads/AdsSimulatorSettings.h"

namespace unstack::engine {
class Node;
}  // namespace unstack::engine

namespace unstack {

class CountingAdsMediation;
class HeadlessGame;

// The whole game under random events, with what must always hold checked after each one. Taps
// anywhere and at cubes, drags, presses of whatever buttons show, popups answered at random, focus
// lost and regained, ads closed early or clicked, and jumps of the clock, all drawn from one
// seeded generator: a seed replays its run on a fresh data folder.
class Soak {
public:
    struct Options {
        std::filesystem::path dataDir;  // already made
        std::filesystem::path contentDir;
        std::uint64_t seed = 1;
    };
    enum class EventKind { TapPoint, TapCube, Drag, PressButton, AnswerPopup, Focus, AdAction, Clock, Count };
    static constexpr std::size_t kEventKinds = static_cast<std::size_t>(EventKind::Count);
    static const char* Name(EventKind kind);

    struct Fault {
        std::string rule;    // "grid", "stock", "pause", "popup input", "level", "ads", "reminders"
        std::string detail;  // what was seen
    };

    // Boots the game, passes the loading scene as a player would and stands in the first level;
    // null with `error` set when the game cannot start.
    static std::unique_ptr<Soak> Start(const Options& options, std::string& error);
    ~Soak();
    Soak(const Soak&) = delete;
    Soak& operator=(const Soak&) = delete;

    // Throws one random event at the game and checks every rule; the first broken one.
    std::optional<Fault> Step();
    // Every rule on the game as it stands.
    std::optional<Fault> Check();
    // While the game is out of focus: the reminders it left scheduled, one per reminder time, each
    // after the calendar's now and no further than the configured days allow. Read from the data
    // folder, so only the focus events ask.
    std::optional<Fault> CheckReminders();

    long Events() const { return events_; }
    // What the last event was, for a report ("tap at 512,880").
    const std::string& LastEvent() const { return lastEvent_; }
    const std::array<long, kEventKinds>& EventsOfKind() const { return kinds_; }
    long Wins() const { return wins_; }
    // How often the rules had something to bite on: checks of a level with cubes in play, and
    // checks with a popup open.
    long GridChecks() const { return gridChecks_; }
    long PopupChecks() const { return popupChecks_; }
    const platform::AdsSimulatorSettings& AdSettings() const { return ads_; }
    HeadlessGame& Game() { return *game_; }
    CountingAdsMediation* Ads() const { return counting_; }

    // Ad network settings drawn from `seed`: fills, failures, latencies, lengths and viewer odds.
    static platform::AdsSimulatorSettings DrawAdSettings(std::uint64_t seed);

private:
    Soak() = default;

    void Frame(float seconds);
    void Frames(float seconds);
    void Tap(engine::Vec2 pixel);
    engine::Vec2 RandomPoint();
    void Throw();
    // A tap on the middle of the control, through the screen as a finger would.
    void TapControl(engine::Node& control, const char* what);

    std::optional<Fault> CheckGrid();
    std::optional<Fault> CheckStock();
    std::optional<Fault> CheckPause();
    std::optional<Fault> CheckLevel();
    std::optional<Fault> CheckAds();

    std::unique_ptr<HeadlessGame> game_;
    CountingAdsMediation* counting_ = nullptr;  // owned by the game's project scope
    platform::AdsSimulatorSettings ads_;
    engine::Random random_;
    long events_ = 0;
    std::string lastEvent_;
    std::array<long, kEventKinds> kinds_{};
    long gridChecks_ = 0;
    long popupChecks_ = 0;

    // The level rule's memory.
    int lastLevel_ = 0;
    long wins_ = 0;
    int winsToSpend_ = 0;             // wins not yet followed by their step to the next level
    std::map<int, int> winsOfLevel_;  // since the level last moved
    bool developerPopupSeen_ = false;

    // The calendar the game sees: frames move it, and the clock events set it back and forward.
    engine::ManualWallClock wallClock_{
        engine::LocalTime(std::chrono::local_days(std::chrono::year(2026) / 12 / 23)) +
        std::chrono::hours(12)};
    std::filesystem::path dataDir_;
    std::optional<Fault> eventFault_;  // seen during the event, before its end
};

}  // namespace unstack
