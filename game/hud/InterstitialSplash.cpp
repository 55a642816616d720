/*
 * Covers the level with a countdown and hands control back through a callback when it reaches
 * zero. ShowSplash pauses the game and starts the count; the caller ends both the splash and the
 * pause with HideSplash, normally once the callback has run.
 */
#include "game/hud/InterstitialSplash.h"

#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/di/DiContainer.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/Label.h"
#include "game/data/GameMeta.h"
#include "game/signals/CubeSignals.h"
#include "game/text/LocalizedText.h"

namespace unstack {

void InterstitialSplash::Inject(engine::DiContainer& container) {
    Construct(container.Resolve<unstack::GameMeta>(), container.Bus());
}

void InterstitialSplash::Construct(const unstack::GameMeta& gameMeta, engine::SignalBus& signalBus) {
    SignalBus = &signalBus;
    inGameInterstitialSplashTime = gameMeta.inGameInterstitialSplashTime;
    // Awake hides the node again, so this has to come before it; in the other order the splash
    // would stay on screen with no countdown.
    GetNode().SetActive(true);
}

// Hidden from the start, until a countdown is asked for.
void InterstitialSplash::Awake() {
    GetNode().SetActive(false);
}

void InterstitialSplash::OnDestroy() {
    tweener.Kill();
}

void InterstitialSplash::SetCaption(std::int32_t value) {
    if (TimerText != nullptr) LocalizedText::Set(*TimerText, "splash.countdown", {std::to_string(value)});
}

void InterstitialSplash::ShowSplash(OnTimerComplete onTimerComplete) {
    GetNode().SetActive(true);
    SignalBus->Fire(ChangePauseSignal(true));
    SetCaption(inGameInterstitialSplashTime);
    // Stops a countdown left from an earlier call, so that two of them don't write the caption and
    // run their callbacks side by side.
    tweener.Kill();
    engine::Handle<InterstitialSplash> self(this);
    // The last step of a tween is written again when it completes; the callback runs once.
    auto done = std::make_shared<bool>(false);
    // The duration in seconds equals the start value, so a setting of 3 goes from 3 to 0 in three
    // seconds, about one number a second. The tween runs on real time, because the pause fired
    // above would hold one that follows game time.
    tweener = GetEngine()
                  .Tweens()
                  .IntValue(inGameInterstitialSplashTime, 0, static_cast<float>(inGameInterstitialSplashTime),
                            [self, done, onTimerComplete](int value) {
                                InterstitialSplash* splash = self.Get();
                                // Covers both a splash destroyed during the count and a zero that
                                // is written a second time.
                                if (splash == nullptr || *done) return;
                                if (value != 0) {
                                    splash->SetCaption(value);
                                    return;
                                }
                                *done = true;
                                splash->tweener.Kill();
                                if (splash->TimerText != nullptr) LocalizedText::Set(*splash->TimerText, "");
                                // The splash is still shown and the game still paused at this
                                // point. Both last until HideSplash.
                                if (onTimerComplete) onTimerComplete();
                            })
                  .SetUpdate(true);
}

void InterstitialSplash::HideSplash() {
    GetNode().SetActive(false);
    SignalBus->Fire(ChangePauseSignal(false));
}

}  // namespace unstack
