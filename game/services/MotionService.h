#pragma once

#include "engine/di/IInitializable.h"
#include "engine/signals/SignalBus.h"

namespace unstack::engine {
class Engine;
}

namespace unstack {

class GameSettings;

// Hands the reduced-motion switch to the engine, where every animated component reads it: at
// start and on every change of the settings. It logs each change of what the game plays by.
//
// Start-up: Construct (injection), then Initialize (applies and subscribes).
class MotionService : public engine::IInitializable {
public:
    void Construct(engine::Engine& engine, engine::SignalBus& signalBus,
                   const unstack::GameSettings& gameSettings);
    void Initialize() override;

private:
    void Apply();

    engine::Engine* Engine = nullptr;
    engine::SignalBus* SignalBus = nullptr;
    const unstack::GameSettings* GameSettings = nullptr;
    bool applied_ = false;
};

}  // namespace unstack
