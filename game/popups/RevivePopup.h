#pragma once

#include <cstdint>

#include "engine/signals/SignalBus.h"
#include "engine/tween/TweenHandle.h"
#include "game/popups/Popup.h"

namespace unstack::engine {
class Label;
}

namespace unstack {

// Counts down a few seconds while offering a revive for a rewarded video; when the count runs out
// or the video fails it gives way to the lose popup.
class RevivePopup : public Popup {
public:
    // Seconds left.
    engine::Label* Counter = nullptr;
    // Length of the countdown in seconds, at least 1; set by the scene.
    std::int32_t Time = 5;
    std::int32_t CurrentTime = 0;
    // The pending one-second step.
    engine::TweenHandle wait;

    void Inject(engine::DiContainer& container) override;
    void Initialize(engine::SignalBus& signalBus);

    // Starts the count from Time; no entrance animation, the count itself is the show.
    void Show() override;
    // A close from elsewhere stops the count, so it cannot open the lose popup later.
    void Hide() override;

    void OnRevivePressed();
    // The way on without a video: the count stops and the lose popup opens at once.
    void OnNoThanksPressed();

private:
    void WaitSecond();
    void UpdateCounter();
    void OnSecondPassed();

    engine::SignalBus* SignalBus = nullptr;
};

}  // namespace unstack
