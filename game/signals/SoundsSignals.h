/*
 * Requests a sound by its Name in the sound table.
 */
#pragma once

#include <string>
#include <utility>

namespace unstack {

struct PlaySoundSignal {
    explicit PlaySoundSignal(std::string soundName) : Name(std::move(soundName)) {}
    const std::string Name;
};

}  // namespace unstack
