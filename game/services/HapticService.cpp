/*
 * Answers haptic requests from the signal bus with one fixed pulse, once Construct has supplied
 * the bus and Initialize has subscribed.
 */
#include "game/services/HapticService.h"

#include "engine/core/Log.h"
#include "engine/sdk/Haptics.h"
#include "game/data/GameSettings.h"
#include "game/signals/HapticSignals.h"

namespace unstack {

HapticService::HapticService(engine::IHapticsDevice* device) : device_(device) {}

void HapticService::Construct(engine::SignalBus& signalBus, unstack::GameSettings& gameSettings) {
    SignalBus = &signalBus;
    GameSettings = &gameSettings;
}

void HapticService::Initialize() {
    if (device_ == nullptr) engine::Log::Info("No haptics device: the game gives no vibration");
    if (SignalBus != nullptr) SignalBus->Subscribe<PlayHapticSignal>(this, &HapticService::OnPlayHaptic);
}

void HapticService::OnPlayHaptic(const PlayHapticSignal&) {
    // The switch is read at every request, so a changed setting applies from the next one without
    // subscribing again.
    if (GameSettings == nullptr || !GameSettings->Vibra() || device_ == nullptr) return;
    device_->Pulse(kMediumPulseMs, kMediumPulseAmplitude);
}

}  // namespace unstack
