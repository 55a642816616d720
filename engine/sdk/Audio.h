#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace unstack::engine {

// A sound held in memory: 16-bit mono samples at `sampleRate` Hz. Clips are shared and never
// change once made, so a device may turn each one into a buffer of its own once.
struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    std::vector<std::int16_t> samples;
};

// The clips the platform made or loaded for the game, by name ("click"); the game's sound table
// takes its clips from here.
struct AudioLibrary {
    std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips;

    // Null for a name the library does not hold.
    std::shared_ptr<const AudioClip> Find(std::string_view name) const {
        const auto it = clips.find(name);
        return it == clips.end() ? nullptr : it->second;
    }
};

// One voice of the game's sound table. Every call is cheap, never blocks and never fails: a
// source that cannot sound (no device, no clip, a clip with no samples) accepts the call and stays
// quiet. Main thread only.
//
// A source outlives nothing: it must be destroyed before the device that made it.
class IAudioSource {
public:
    virtual ~IAudioSource() = default;

    // Replaces the clip, stopping the source first; null leaves the source with nothing to play.
    virtual void SetClip(std::shared_ptr<const AudioClip> clip) = 0;
    // Clamped to 0..1 (anything that is not a number is 0); applies to a playing sound at once.
    virtual void SetVolume(float volume) = 0;
    // Plays the clip from its start, restarting it when it is already playing.
    virtual void Play() = 0;
    // Stopping a source that is not playing is not an error.
    virtual void Stop() = 0;
    // False once a clip that does not loop has played to its end.
    virtual bool IsPlaying() const = 0;
    // Takes effect at once, also on a playing sound.
    virtual void SetLoop(bool loop) = 0;
};

// The sound output. A machine without one still gets a device: a silent one.
class IAudioDevice {
public:
    virtual ~IAudioDevice() = default;

    // Never null; when the device cannot give a voice, the source is silent.
    virtual std::unique_ptr<IAudioSource> CreateSource() = 0;
    // False for the silent device: nothing will be heard whatever the game plays.
    virtual bool Available() const = 0;
};

}  // namespace unstack::engine
