/*
 * Builds one voice per table entry up front, then serves play requests by looking the name up in
 * that list. Signals reach it only after Construct. The sound switch is read at each request, and
 * turning it off also stops voices already running.
 */
#include "game/services/SoundsService.h"

#include <algorithm>
#include <string>

#include "engine/content/ContentText.h"
#include "engine/core/Log.h"
#include "engine/sdk/Audio.h"
#include "game/data/GameSettings.h"
#include "game/services/SoundTable.h"
#include "game/signals/DataModelSignals.h"
#include "game/signals/SoundsSignals.h"

namespace unstack {

namespace {
// The one name that loops and is never restarted while it plays.
constexpr std::string_view kBackground = "bg";
}  // namespace

SoundsService::SoundsService(const SoundTable& table, const engine::AudioLibrary* library,
                             engine::IAudioDevice* device) {
    if (device == nullptr) engine::Log::Info("No audio device: the game plays no sound");
    Sounds.reserve(table.Sounds.size());
    for (const auto& entry : table.Sounds) {
        Sound sound;
        sound.Name = entry.Name;
        sound.Volume = entry.Volume;
        // With a device but no library every clip is null, so each entry gets its own warning
        // below.
        sound.Clip = library != nullptr ? library->Find(entry.Clip) : nullptr;
        // Without a device nothing sounds anyway, and that was said once above.
        if (sound.Clip == nullptr && device != nullptr) {
            // Both names come from content: escaped, so the warning stays one line.
            engine::Log::Warning("Sound " + engine::QuoteForLine(entry.Name) + ": no clip named " +
                                 engine::QuoteForLine(entry.Clip) + " was made; it stays silent");
        } else if (device != nullptr) {
            // Each entry owns its source, so different sounds can overlap, while a repeated name
            // reuses the same one.
            sound.Source = device->CreateSource();
            sound.Source->SetClip(sound.Clip);
            sound.Source->SetVolume(sound.Volume);
        }
        // Silent entries are kept too, so a request for one finds it and ends quietly in Play.
        Sounds.push_back(std::move(sound));
    }
}

void SoundsService::Construct(unstack::GameSettings& gameSettings, engine::SignalBus& signalBus) {
    GameSettings = &gameSettings;
    SignalBus = &signalBus;
    SignalBus->Subscribe<GameSettingsChanged>(this, &SoundsService::OnSettingsChanged);
    SignalBus->Subscribe<PlaySoundSignal>(this, &SoundsService::OnPlaySound);
}

void SoundsService::OnPlaySound(const PlaySoundSignal& signal) {
    Play(signal.Name);
}

void SoundsService::Play(std::string_view name) {
    if (GameSettings == nullptr || !GameSettings->Sounds()) return;
    const auto it =
        std::find_if(Sounds.begin(), Sounds.end(), [name](const Sound& s) { return s.Name == name; });
    // The first entry with the name decides: if it has no source, a later duplicate that has one
    // is not tried.
    if (it == Sounds.end() || it->Source == nullptr) return;
    engine::IAudioSource& source = *it->Source;
    if (name != kBackground) {
        source.Play();
    } else if (!source.IsPlaying()) {
        source.Play();
        source.SetLoop(true);
    }
}

void SoundsService::OnSettingsChanged() {
    // The signal comes for any settings change, so nothing happens while sounds are on. Switching
    // them back on resumes nothing here: "bg" needs a new request.
    if (GameSettings == nullptr || GameSettings->Sounds()) return;
    for (Sound& sound : Sounds) {
        if (sound.Source != nullptr) sound.Source->Stop();
    }
}

}  // namespace unstack
