#pragma once

#include <string_view>
#include <vector>

#include "engine/signals/SignalBus.h"
#include "game/services/Sound.h"

namespace unstack::engine {
class IAudioDevice;
struct AudioLibrary;
}  // namespace unstack::engine

namespace unstack {

class GameSettings;
struct PlaySoundSignal;
struct SoundTable;

// Plays the game's named sounds on PlaySoundSignal while the sound switch is on, and stops every
// voice the moment it is turned off. "bg" is the looping background track: it starts once and is
// never restarted while it plays; any other sound restarts from its beginning at each request.
//
// Start-up: construct with the table, the platform's clips and its audio device (either may be
// null: the game is then silent and says so once), then Construct (injection, which subscribes).
// The device must outlive the service.
class SoundsService {
public:
    SoundsService(const SoundTable& table, const engine::AudioLibrary* library, engine::IAudioDevice* device);
    SoundsService(const SoundsService&) = delete;
    SoundsService& operator=(const SoundsService&) = delete;

    void Construct(unstack::GameSettings& gameSettings, engine::SignalBus& signalBus);

    void Play(std::string_view name);

private:
    void OnPlaySound(const PlaySoundSignal& signal);
    void OnSettingsChanged();

    std::vector<Sound> Sounds;
    unstack::GameSettings* GameSettings = nullptr;
    engine::SignalBus* SignalBus = nullptr;
};

}  // namespace unstack
