#include "app/shell/LiveAnnouncer.h"

#include <cmath>

#include "engine/di/DiContainer.h"
#include "engine/scene/Scene.h"
#include "game/boot/GameApplication.h"
#include "game/hud/TopBar.h"
#include "game/signals/StatisticsSignals.h"
#include "game/text/Texts.h"

namespace unstack {

namespace {

// The marks the countdown is announced at, in seconds left.
constexpr std::int32_t kMarks[] = {10, 5};

}  // namespace

// In the player's language, as the screen is; without the table (a bare test), the key.
std::string LiveAnnouncer::Text(std::string_view key, const std::vector<std::string>& args) const {
    if (const auto* texts = app_.Project().TryResolve<Texts>()) return texts->Format(key, args);
    return std::string(key);
}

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
    say_(Text("topbar.level", {std::to_string(signal.level)}));
}

void LiveAnnouncer::OnLevelFinish(const StatisticsLevelFinishSignal& signal) {
    if (signal.result == LevelResult::win) say_(Text("live.complete"));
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
            say_(Text("live.time_up"));
        } else {
            // The lowest mark passed, should a long frame pass two.
            std::int32_t passed = 0;
            for (const std::int32_t mark : kMarks) {
                if (seconds <= mark && lastSeconds_ > mark) passed = mark;
            }
            if (passed > 0) say_(Text("live.seconds_left", {std::to_string(passed)}));
        }
    }
    lastSeconds_ = seconds;
}

}  // namespace unstack
