#pragma once

#include "engine/di/IInitializable.h"
#include "engine/signals/SignalBus.h"
#include "engine/store/KeyValueStore.h"

namespace unstack {

// The player's two switches, sound and vibration, both on for a new player. The pause popup flips
// them; the sound service hears GameSettingsChanged and the haptics read Vibra before each pulse.
// Every write is stored at once and announced, even one that changes nothing.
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

private:
    void Changed();

    engine::KeyValueStore& store_;

    bool sounds = false;
    bool vibra = false;
    engine::SignalBus* SignalBus = nullptr;
};

}  // namespace unstack
