#pragma once

#include <memory>
#include <string>

#include "engine/sdk/Audio.h"

namespace unstack {

// One entry of the sound table with the voice made for it. An entry whose clip the platform does
// not have, or made while no audio device is bound, has no source and stays silent.
struct Sound {
    std::string Name;
    std::shared_ptr<const engine::AudioClip> Clip;
    float Volume = 1.0f;
    std::unique_ptr<engine::IAudioSource> Source;
};

}  // namespace unstack
