#pragma once

#include <cstdint>
#include <functional>

#include "engine/scene/Component.h"
#include "engine/signals/SignalBus.h"
#include "engine/tween/TweenHandle.h"
#include "game/level/ILevelSplash.h"

namespace unstack::engine {
class Label;
}

namespace unstack {

class GameMeta;

// The full-screen "(Ad in {0})" notice that counts down before an interstitial interrupts a level.
class InterstitialSplash : public engine::Component, public ILevelSplash {
public:
    engine::Label* TimerText = nullptr;
    engine::SignalBus* SignalBus = nullptr;
    std::int32_t inGameInterstitialSplashTime = 0;
    engine::TweenHandle tweener;

    void Inject(engine::DiContainer& container) override;
    void Construct(const unstack::GameMeta& gameMeta, engine::SignalBus& signalBus);

    // Shows the splash, pauses the game and counts down; `onTimerComplete` runs once at zero.
    void ShowSplash(OnTimerComplete onTimerComplete) override;
    // Hides the splash and ends the pause it began.
    void HideSplash() override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void SetCaption(std::int32_t value);
};

}  // namespace unstack
