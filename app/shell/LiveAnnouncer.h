#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/signals/SignalBus.h"

namespace unstack {

class GameApplication;
class TopBar;
struct StatisticsLevelFinishSignal;
struct StatisticsLevelStartSignal;

// Says in words what a player who sees the screen learns at a glance, for a screen reader: the
// level as it starts, the countdown's last seconds (at ten and at five, no more, so it does not
// talk over the play), and how the level ended. The page hands each text to its live region.
//
// The level's start and its win come from the game's level signals; the countdown is read from
// the top bar once a frame (a text goes when the seconds left cross a mark, and the marks are
// armed again whenever the seconds left go up: a new level, a restart, extra time). Owned by the
// shell for the game's run.
class LiveAnnouncer {
public:
    LiveAnnouncer(GameApplication& app, std::function<void(const std::string&)> say);
    ~LiveAnnouncer();
    LiveAnnouncer(const LiveAnnouncer&) = delete;
    LiveAnnouncer& operator=(const LiveAnnouncer&) = delete;

    // After each game update.
    void Frame();

private:
    void OnLevelStart(const StatisticsLevelStartSignal& signal);
    void OnLevelFinish(const StatisticsLevelFinishSignal& signal);
    TopBar* Bar();
    std::string Text(std::string_view key, const std::vector<std::string>& args = {}) const;

    GameApplication& app_;
    engine::SignalBus& bus_;
    std::function<void(const std::string&)> say_;
    engine::Handle<TopBar> bar_;
    std::int32_t lastSeconds_ = -1;  // whole seconds left at the last frame; -1: no countdown
};

}  // namespace unstack
