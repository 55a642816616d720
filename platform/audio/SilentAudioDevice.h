#pragma once

#include <memory>

#include "engine/sdk/Audio.h"

namespace unstack::platform {

// What the game gets when there is no sound output: every call is accepted and nothing plays.
class SilentAudioSource final : public engine::IAudioSource {
public:
    void SetClip(std::shared_ptr<const engine::AudioClip>) override {}
    void SetVolume(float) override {}
    void Play() override {}
    void Stop() override {}
    bool IsPlaying() const override { return false; }
    void SetLoop(bool) override {}
};

class SilentAudioDevice final : public engine::IAudioDevice {
public:
    std::unique_ptr<engine::IAudioSource> CreateSource() override {
        return std::make_unique<SilentAudioSource>();
    }
    bool Available() const override { return false; }
};

}  // namespace unstack::platform
