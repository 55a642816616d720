#pragma once

#include "engine/di/IInitializable.h"
#include "engine/signals/SignalBus.h"
#include "engine/store/KeyValueStore.h"

namespace unstack {

// The player's switches: sound and vibration, both on for a new player, then reduced motion and
// larger text. The pause popup flips them; the sound service hears GameSettingsChanged and the
// haptics read Vibra before each pulse. Every write is stored at once and announced, even one
// that changes nothing.
//
// Reduced motion follows the system's wish (the platform reports it) until the player has
// chosen; a choice once made is stored and beats the system from then on.
//
// Start-up: construct with the store, then Initialize(signalBus) (injection), then Initialize()
// (reads the stored switches).
class GameSettings : public engine::IInitializable {
public:
    explicit GameSettings(engine::KeyValueStore& store);
    GameSettings(const GameSettings&) = delete;
    GameSettings& operator=(const GameSettings&) = delete;

    void Initialize(engine::SignalBus& signalBus);
    void Initialize() override;

    bool Sounds() const { return sounds; }
    void Sounds(bool value);
    bool Vibra() const { return vibra; }
    void Vibra(bool value);

    // What the game plays by: the player's stored choice, else the system's wish.
    bool ReducedMotion() const { return reducedMotionChosen ? reducedMotion : systemReducedMotion; }
    bool ReducedMotionChosen() const { return reducedMotionChosen; }
    void ReducedMotion(bool value);
    // The platform's report (a browser's prefers-reduced-motion); announced only when it changes
    // what the game plays by.
    void SystemReducedMotion(bool value);

    // Larger text scales the texts of the HUD and the popups by kLargerTextScale.
    static constexpr float kLargerTextScale = 1.25f;
    bool LargerText() const { return largerText; }
    void LargerText(bool value);
    float TextScale() const { return largerText ? kLargerTextScale : 1.0f; }

private:
    void Changed();

    engine::KeyValueStore& store_;

    bool sounds = false;
    bool vibra = false;
    bool reducedMotion = false;
    bool reducedMotionChosen = false;
    bool systemReducedMotion = false;
    bool largerText = false;
    engine::SignalBus* SignalBus = nullptr;
};

}  // namespace unstack
