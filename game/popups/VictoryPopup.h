#pragma once

#include <cstdint>

#include "engine/signals/SignalBus.h"
#include "game/popups/Popup.h"

namespace unstack::engine {
class Button;
class Label;
}  // namespace unstack::engine

namespace unstack {

// Opens when a level is won and leads on to the next level.
// First form: it shows the stars won and has one next-level button. The chests, the flying
// stars, the multiplier video and the interstitial before the next level come later.
class VictoryPopup : public Popup {
public:
    engine::Label* StarsText = nullptr;
    engine::Button* NextLevel = nullptr;

    // Stars won in this level, set by Setup.
    std::int32_t StarsCount = 0;

    void Inject(engine::DiContainer& container) override;
    void Initialize(engine::SignalBus& signalBus);

    // Called by the opener right after the popup is shown.
    void Setup(std::int32_t starsCount);

    // The level advances before the next one is built; closing last resumes the game on it.
    void OnNextLevelPressed();

private:
    engine::SignalBus* SignalBus = nullptr;
};

}  // namespace unstack
