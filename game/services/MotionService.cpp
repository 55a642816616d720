/*
 * Copies the reduced-motion value from the settings into the engine, once at initialisation and
 * again after a GameSettingsChanged that alters it.
 */
#include "game/services/MotionService.h"

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "game/data/GameSettings.h"
#include "game/signals/DataModelSignals.h"

namespace unstack {

void MotionService::Construct(engine::Engine& engine, engine::SignalBus& signalBus,
                              const unstack::GameSettings& gameSettings) {
    Engine = &engine;
    SignalBus = &signalBus;
    GameSettings = &gameSettings;
}

void MotionService::Initialize() {
    SignalBus->Subscribe<GameSettingsChanged>(this, &MotionService::Apply);
    Apply();
}

void MotionService::Apply() {
    const bool reduced = GameSettings->ReducedMotion();
    // The signal does not say which setting changed, so an unchanged value stops here without a
    // log line. applied_ lets the first call through even if the engine already agrees.
    if (applied_ && Engine->ReducedMotion() == reduced) return;
    applied_ = true;
    Engine->SetReducedMotion(reduced);
    const char* by = GameSettings->ReducedMotionChosen() ? "the player's choice" : "the system's wish";
    engine::Log::Info(std::string("Reduced motion: ") + (reduced ? "on" : "off") + " (" + by + ")");
}

}  // namespace unstack
