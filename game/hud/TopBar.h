#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/Component.h"
#include "engine/signals/SignalBus.h"
#include "engine/tween/SequenceHandle.h"
#include "engine/tween/TweenHandle.h"
#include "game/level/ILevelTopBar.h"

namespace unstack::engine {
class Label;
class Node;
}  // namespace unstack::engine

namespace unstack {

class GameDataModel;
struct ChangePauseSignal;
struct AddStarSignal;

// The strip at the top of the game screen: the level title, the level's countdown, the stars
// won in the level and the pause button. It owns the countdown, which ticks once per second of
// game time and so stands still while the game is paused.
class TopBar : public engine::Component, public ILevelTopBar {
public:
    engine::Label* TimerText = nullptr;
    engine::Label* LevelText = nullptr;
    engine::Label* StarsText = nullptr;
    // The clock's picture and TimerText together; hidden on a level without a countdown.
    engine::Node* Timer = nullptr;

    void Inject(engine::DiContainer& container) override;
    void Initialization(engine::SignalBus& signalBus, const unstack::GameDataModel& gameDataModel);

    // Prepares the bar for the level now current: stops the countdown, shows the title, clears the
    // stars and the seconds played, and shows the level's time without counting it down, or no
    // clock when the level is not timed.
    void Setup(bool timed) override;
    // Sets the remaining time (not added to it), shows it and starts the countdown.
    void AddTime(std::int32_t seconds) override;
    std::int32_t GetStars() const override { return stars; }
    // Seconds the countdown has ticked since the last Setup.
    std::int32_t AllTime() const override { return allTime; }
    void HoldCountdown(bool hold) override;
    // Whether the countdown is running: started, not run out and not held.
    bool IsCounting() const { return loop.IsPlaying(); }
    // The exact seconds left as the countdown counts them (the label shows whole seconds): the
    // whole seconds not yet ticked less the part of the current second played. Negative when
    // the level allows no time.
    float TimeLeft() const;
    // Whether the level now set up has a countdown at all.
    bool HasClock() const { return levelSeconds > 0; }

    void OnPausePressed();

    // Count the shown value down to zero on real time; only the labels change.
    void AnimateStarsToZero(float duration);
    void AnimateTimeToZero(float duration, float delay);

    // "{minutes:00}:{seconds:00}"; minutes may have more digits.
    static std::string FormatTime(std::int32_t seconds);

protected:
    void OnDestroy() override;

private:
    void OnTimer();
    void ShowTime(std::int32_t seconds);
    void OnPauseChanged(const ChangePauseSignal& signal);
    void OnTutorialStarted();
    void OnTutorialEnded();
    void AddStar(const AddStarSignal& signal);

    std::int32_t allTime = 0;
    std::int32_t time = 0;
    std::int32_t levelSeconds = 0;  // what the level allows, from the last Setup
    std::int32_t stars = 0;
    bool tutorialIsRunning = false;
    engine::SignalBus* SignalBus = nullptr;
    const unstack::GameDataModel* GameDataModel = nullptr;
    bool paused = false;
    engine::SequenceHandle loop;
    engine::TweenHandle starsAnimation_;
    engine::TweenHandle timeAnimation_;
};

}  // namespace unstack
