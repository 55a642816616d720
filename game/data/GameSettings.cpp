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

void GameSettings::Changed() {
    if (SignalBus != nullptr) SignalBus->Fire(GameSettingsChanged{});
}

}  // namespace unstack
