/*
 * Keeps the level's countdown and star total and shows them. Setup prepares the numbers for a
 * level, AddTime starts a looping one-second sequence, and its ticks lower the time until it runs
 * out and a signal is fired. Stars arrive by signal and add up until the next Setup. The closing
 * animations write only to the labels, so the totals can still be read while they run.
 */
#include "game/hud/TopBar.h"

#include <cstdio>

#include "engine/Engine.h"
#include "engine/core/Handle.h"
#include "engine/di/DiContainer.h"
#include "engine/scene/Node.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/Label.h"
#include "game/core/IGameLevel.h"
#include "game/data/GameDataModel.h"
#include "game/popups/PausePopup.h"
#include "game/popups/PopupsManager.h"
#include "game/signals/CubeSignals.h"
#include "game/signals/SoundsSignals.h"
#include "game/signals/TutorialSignals.h"
#include "game/text/LocalizedText.h"

namespace unstack {

void TopBar::Inject(engine::DiContainer& container) {
    Initialization(container.Bus(), container.Resolve<unstack::GameDataModel>());
}

void TopBar::Initialization(engine::SignalBus& signalBus, const unstack::GameDataModel& gameDataModel) {
    SignalBus = &signalBus;
    GameDataModel = &gameDataModel;
    SignalBus->Subscribe<ChangePauseSignal>(this, &TopBar::OnPauseChanged);
    SignalBus->Subscribe<TutorialEndedSignal>(this, &TopBar::OnTutorialEnded);
    SignalBus->Subscribe<TutorialStartedSignal>(this, &TopBar::OnTutorialStarted);
    SignalBus->Subscribe<AddStarSignal>(this, &TopBar::AddStar);
}

void TopBar::OnDestroy() {
    // The countdown has no target node, so it would outlive the bar.
    loop.Kill();
    starsAnimation_.Kill();
    timeAnimation_.Kill();
}

// Splits off whole minutes: 75 gives 1 and 15, shown as "01:15", and 6000 gives "100:00".
std::string TopBar::FormatTime(std::int32_t seconds) {
    const std::int32_t minutes = seconds / 60;
    const std::int32_t rest = seconds - 60 * minutes;
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d", static_cast<int>(minutes), static_cast<int>(rest));
    return text;
}

void TopBar::ShowTime(std::int32_t seconds) {
    if (TimerText != nullptr) TimerText->text = FormatTime(seconds);
}

void TopBar::Setup(bool timed) {
    loop.Kill();
    loop.Reset();
    if (LevelText != nullptr)
        LocalizedText::Set(*LevelText, "topbar.level", {std::to_string(GameDataModel->Level())});
    stars = 0;
    allTime = 0;
    if (StarsText != nullptr) StarsText->text = "0";
    const auto level = GameDataModel->GetCurrentLevelData();
    // An untimed level and missing level data both end up as 0, which hides the clock.
    time = timed && level != nullptr ? level->GetSeconds() : 0;
    // Set before HasClock is asked below, since that reads this value and not the running time.
    levelSeconds = time;
    if (Timer != nullptr) Timer->SetActive(HasClock());
    // Until a countdown starts, the bar shows the time the level allows.
    ShowTime(time);
}

// Leaves the level's allowance and the seconds played untouched, so HasClock still answers for the
// last Setup and a continued level keeps adding to its total. After 60 ticks, a call with 30 and
// 10 more ticks, AllTime gives 70.
void TopBar::AddTime(std::int32_t seconds) {
    time = seconds;
    ShowTime(time);
    // Callers start it only while none runs; a second one would make the bar tick twice a second.
    loop.Kill();
    engine::Handle<TopBar> self(this);
    // A one-second interval then the tick, repeated without end on game time.
    loop = GetEngine().Tweens().CreateSequence();
    // The interval comes first, so the given time stays up for a full second. From 3 the label
    // goes to 2, 1 and 0, and time runs out three seconds after the start.
    loop.AppendInterval(1.0f)
        .AppendCallback([self] {
            if (TopBar* bar = self.Get()) bar->OnTimer();
        })
        .SetLoops(-1);
}

float TopBar::TimeLeft() const {
    if (!HasClock()) return -1.0f;
    // The whole seconds drop only on a tick, so the played part of the current second is taken
    // off: 42 left and 0.4 s into the second gives 41.6.
    return static_cast<float>(time) - (loop.IsActive() ? loop.Elapsed() : 0.0f);
}

// Pausing keeps the sequence and its place in the current second, whereas AddTime would begin a
// new second.
void TopBar::HoldCountdown(bool hold) {
    if (hold) {
        loop.Pause();
    } else {
        loop.Play();
    }
}

void TopBar::OnTimer() {
    ++allTime;
    --time;
    ShowTime(time);
    if (time <= 0) {
        // The countdown is cleared before the signal goes out. A listener may call AddTime in
        // answer, and clearing afterwards would kill the countdown it had just started.
        loop.Kill();
        loop.Reset();
        SignalBus->Fire(TimeIsOverSignal{});
    }
}

void TopBar::OnPausePressed() {
    // A press during the tutorial is ignored without a sound, while one during a pause still
    // clicks but opens no second popup.
    if (tutorialIsRunning) return;
    SignalBus->Fire(PlaySoundSignal("click"));
    if (paused) return;
    if (PopupsManager* manager = PopupsManager::Instance.Get()) manager->Show<PausePopup>();
}

void TopBar::AnimateStarsToZero(float duration) {
    engine::Handle<TopBar> self(this);
    // A second call replaces the first run, so that two tweens don't write different numbers to
    // the same label.
    starsAnimation_.Kill();
    starsAnimation_ = GetEngine()
                          .Tweens()
                          .IntValue(stars, 0, duration,
                                    [self](int value) {
                                        TopBar* bar = self.Get();
                                        if (bar != nullptr && bar->StarsText != nullptr) {
                                            bar->StarsText->text = std::to_string(value);
                                        }
                                    })
                          .SetUpdate(true);
}

// The running countdown writes the same label on each tick, so it should be held or finished
// before this starts. Real time lets the animation play while the game is paused.
void TopBar::AnimateTimeToZero(float duration, float delay) {
    engine::Handle<TopBar> self(this);
    timeAnimation_.Kill();
    timeAnimation_ = GetEngine()
                         .Tweens()
                         .IntValue(time, 0, duration,
                                   [self](int value) {
                                       if (TopBar* bar = self.Get()) bar->ShowTime(value);
                                   })
                         .SetDelay(delay)
                         .SetUpdate(true);
}

void TopBar::OnPauseChanged(const ChangePauseSignal& signal) {
    // Only the pause button reads this flag. The countdown needs no help from it, since it follows
    // game time.
    paused = signal.value;
}

void TopBar::OnTutorialStarted() {
    tutorialIsRunning = true;
}

void TopBar::OnTutorialEnded() {
    tutorialIsRunning = false;
}

void TopBar::AddStar(const AddStarSignal& signal) {
    // The signal carries the stars of one removal, not a total: counts of 1, 2 and 3 leave 6 here.
    stars += signal.Count;
    if (StarsText != nullptr) StarsText->text = std::to_string(stars);
}

}  // namespace unstack
