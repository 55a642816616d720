/*
 * Loads the player's switches from the store into fields; each setter then changes its field,
 * writes it to the store and last fires GameSettingsChanged. A listener that reads back during the
 * signal therefore finds the field and the store already in step. The system's report is held in
 * memory alone.
 */
#include "game/data/GameSettings.h"

#include "game/data/GamePrefs.h"
#include "game/data/Utils.h"
#include "game/signals/DataModelSignals.h"

namespace unstack {

GameSettings::GameSettings(engine::KeyValueStore& store) : store_(store) {}

void GameSettings::Initialize(engine::SignalBus& signalBus) {
    SignalBus = &signalBus;
}

void GameSettings::Initialize() {
    sounds = Utils::GetPrefsBoolValue(store_, GamePrefs::SOUNDS, true);
    vibra = Utils::GetPrefsBoolValue(store_, GamePrefs::VIBRA, true);
    reducedMotionChosen = store_.HasKey(GamePrefs::REDUCED_MOTION);
    reducedMotion = Utils::GetPrefsBoolValue(store_, GamePrefs::REDUCED_MOTION, false);
    largerText = Utils::GetPrefsBoolValue(store_, GamePrefs::LARGER_TEXT, false);
}

void GameSettings::Sounds(bool value) {
    sounds = value;
    Utils::SetPrefsBoolValue(store_, GamePrefs::SOUNDS, sounds);
    Changed();
}

void GameSettings::Vibra(bool value) {
    vibra = value;
    Utils::SetPrefsBoolValue(store_, GamePrefs::VIBRA, vibra);
    Changed();
}

void GameSettings::ReducedMotion(bool value) {
    reducedMotion = value;
    reducedMotionChosen = true;
    Utils::SetPrefsBoolValue(store_, GamePrefs::REDUCED_MOTION, reducedMotion);
    Changed();
}

void GameSettings::SystemReducedMotion(bool value) {
    // Compares what the game plays by, not the raw report: with a stored choice of false, a report
    // of true reads false before and after, so nothing is fired.
    const bool before = ReducedMotion();
    systemReducedMotion = value;
    if (ReducedMotion() != before) Changed();
}

void GameSettings::LargerText(bool value) {
    largerText = value;
    Utils::SetPrefsBoolValue(store_, GamePrefs::LARGER_TEXT, largerText);
    Changed();
}

void GameSettings::Changed() {
    // Without an injected bus a setter still stores its value, unannounced.
    if (SignalBus != nullptr) SignalBus->Fire(GameSettingsChanged{});
}

}  // namespace unstack
