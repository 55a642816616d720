#pragma once

#include "engine/di/IInitializable.h"
#include "engine/signals/SignalBus.h"

namespace unstack::engine {
class IHapticsDevice;
}

namespace unstack {

class GameSettings;
struct PlayHapticSignal;

// One medium pulse for every haptic request while the vibration switch is on. The request's kind
// is not consulted: every kind feels the same.
//
// Start-up: construct with the platform's motor (null: no vibration, said once at start), then
// Construct (injection), then Initialize (subscribes). The device must outlive the service.
class HapticService : public engine::IInitializable {
public:
    // The medium impact: 40 ms at 120 on the device scale of 1 to 255.
    static constexpr int kMediumPulseMs = 40;
    static constexpr int kMediumPulseAmplitude = 120;

    explicit HapticService(engine::IHapticsDevice* device);
    HapticService(const HapticService&) = delete;
    HapticService& operator=(const HapticService&) = delete;

    void Construct(engine::SignalBus& signalBus, unstack::GameSettings& gameSettings);
    void Initialize() override;

private:
    void OnPlayHaptic(const PlayHapticSignal& signal);

    engine::IHapticsDevice* device_;
    engine::SignalBus* SignalBus = nullptr;
    unstack::GameSettings* GameSettings = nullptr;
};

}  // namespace unstack
