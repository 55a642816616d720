#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/sdk/Audio.h"

namespace unstack::testing {

class FakeAudioDevice;

// A voice that keeps what the game asked of it. It plays until the test says its clip has run
// out (Finish) or the game stops it; a looping voice runs on through Finish.
class FakeAudioSource : public engine::IAudioSource {
public:
    explicit FakeAudioSource(FakeAudioDevice& device) : device_(&device) {}
    ~FakeAudioSource() override;
    FakeAudioSource(const FakeAudioSource&) = delete;
    FakeAudioSource& operator=(const FakeAudioSource&) = delete;

    std::shared_ptr<const engine::AudioClip> clip;
    float volume = 1.0f;
    bool loop = false;
    bool playing = false;
    int plays = 0;
    int stops = 0;

    // The clip has played to its end.
    void Finish() {
        if (!loop) playing = false;
    }
    std::string ClipName() const { return clip ? clip->name : std::string(); }

    void SetClip(std::shared_ptr<const engine::AudioClip> c) override {
        playing = false;
        clip = std::move(c);
    }
    void SetVolume(float v) override { volume = v; }
    void Play() override {
        ++plays;
        playing = true;
    }
    void Stop() override {
        ++stops;
        playing = false;
    }
    bool IsPlaying() const override { return playing; }
    void SetLoop(bool l) override { loop = l; }

private:
    friend class FakeAudioDevice;
    FakeAudioDevice* device_;
};

// Hands out recording voices and lists those alive, in the order they were made.
class FakeAudioDevice : public engine::IAudioDevice {
public:
    FakeAudioDevice() = default;
    FakeAudioDevice(const FakeAudioDevice&) = delete;
    FakeAudioDevice& operator=(const FakeAudioDevice&) = delete;
    ~FakeAudioDevice() override {
        for (FakeAudioSource* source : sources) source->device_ = nullptr;
    }

    std::vector<FakeAudioSource*> sources;

    // The voices holding the clip of this name, in the order they were made.
    std::vector<FakeAudioSource*> SourcesOf(std::string_view clipName) const {
        std::vector<FakeAudioSource*> found;
        for (FakeAudioSource* source : sources) {
            if (source->ClipName() == clipName) found.push_back(source);
        }
        return found;
    }
    // Plays of every voice together.
    int Plays() const {
        int total = 0;
        for (const FakeAudioSource* source : sources) total += source->plays;
        return total;
    }

    std::unique_ptr<engine::IAudioSource> CreateSource() override {
        auto source = std::make_unique<FakeAudioSource>(*this);
        sources.push_back(source.get());
        return source;
    }
    bool Available() const override { return true; }
};

inline FakeAudioSource::~FakeAudioSource() {
    if (device_ == nullptr) return;
    auto& list = device_->sources;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

}  // namespace unstack::testing
