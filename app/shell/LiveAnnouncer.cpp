#include "app/shell/LiveAnnouncer.h"

#include <cmath>

#include "engine/di/DiContainer.h"
#include "engine/scene/Scene.h"
#include "game/boot/GameApplication.h"
#include "game/hud/TopBar.h"
#include "game/signals/StatisticsSignals.h"

namespace unstack {

namespace {

// The marks the countdown is announced at, in seconds left.
constexpr std::int32_t kMarks[] = {10, 5};

}  // namespace

LiveAnnouncer::LiveAnnouncer(GameApplication& app, std::function<void(const std::string&)> say)
    : app_(app), bus_(app.Project().Bus()), say_(std::move(say)) {
    bus_.Subscribe<StatisticsLevelStartSignal>(this, &LiveAnnouncer::OnLevelStart);
    bus_.Subscribe<StatisticsLevelFinishSignal>(this, &LiveAnnouncer::OnLevelFinish);
}

LiveAnnouncer::~LiveAnnouncer() {
    bus_.TryUnsubscribe<StatisticsLevelStartSignal>(this, &LiveAnnouncer::OnLevelStart);
    bus_.TryUnsubscribe<StatisticsLevelFinishSignal>(this, &LiveAnnouncer::OnLevelFinish);
}

void LiveAnnouncer::OnLevelStart(const StatisticsLevelStartSignal& signal) {
    say_("Level " + std::to_string(signal.level));
}

void LiveAnnouncer::OnLevelFinish(const StatisticsLevelFinishSignal& signal) {
    if (signal.result == LevelResult::win) say_("Level complete");
}

TopBar* LiveAnnouncer::Bar() {
    if (TopBar* bar = bar_.Get()) return bar;
    if (!app_.InGameScene()) return nullptr;
    bar_ = engine::Handle<TopBar>(app_.GameScene().FindComponent<TopBar>());
    return bar_.Get();
}

void LiveAnnouncer::Frame() {
    const TopBar* bar = Bar();
    if (bar == nullptr || !bar->HasClock()) {
        lastSeconds_ = -1;
        return;
    }
    const auto seconds = static_cast<std::int32_t>(std::ceil(bar->TimeLeft()));
    // The first reading of a level only arms the marks: a level that starts with ten seconds
    // announces its level, not its seconds.
    if (lastSeconds_ >= 0 && seconds < lastSeconds_) {
        if (seconds <= 0) {
            say_("Time is up");
        } else {
            // The lowest mark passed, should a long frame pass two.
            std::int32_t passed = 0;
            for (const std::int32_t mark : kMarks) {
                if (seconds <= mark && lastSeconds_ > mark) passed = mark;
            }
            if (passed > 0) say_(std::to_string(passed) + " seconds left");
        }
    }
    lastSeconds_ = seconds;
}

}  // namespace unstack
