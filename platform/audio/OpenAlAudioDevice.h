#pragma once

#include <memory>

#include "engine/sdk/Audio.h"

namespace unstack::platform {

// Sound through OpenAL: one device, one context, a buffer per clip and an OpenAL source per
// IAudioSource. Every call is a quick state change on the main thread; OpenAL mixes on its own.
//
// - A clip is uploaded once, the first time a source takes it, and reused by every source that
//   plays it; its buffer is freed once the clip itself is gone.
// - Sources are non-positional: UI sounds play centred whatever the listener does.
// - When OpenAL runs out of voices, further sources are silent (one warning says so).
// - Sources must be destroyed before the device. One still alive when the device closes is
//   released then (with a warning) and stays silent, rather than left dangling.
class OpenAlAudioDevice final : public engine::IAudioDevice {
public:
    // Opens the named output, or the system's default when null. Never fails: without an output
    // device or a context the game gets a silent device, and one plain line says so.
    static std::unique_ptr<engine::IAudioDevice> Open(const char* deviceName = nullptr);

    ~OpenAlAudioDevice() override;
    OpenAlAudioDevice(const OpenAlAudioDevice&) = delete;
    OpenAlAudioDevice& operator=(const OpenAlAudioDevice&) = delete;

    std::unique_ptr<engine::IAudioSource> CreateSource() override;
    bool Available() const override { return true; }

    struct State;  // the OpenAL handles, the clip buffers and the live sources

private:
    explicit OpenAlAudioDevice(std::unique_ptr<State> state);

    std::unique_ptr<State> state_;
};

}  // namespace unstack::platform
