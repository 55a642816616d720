#pragma once

#include <memory>

#include "engine/sdk/Audio.h"

namespace unstack::platform {

// The game's "click", made in code rather than shipped as a file: a 45 ms pop for button taps,
// a bright tone falling from 2 kHz towards 1.4 kHz over a soft lower body, peaking at -6 dBFS and
// starting and ending at exactly zero. Rates outside 8 to 192 kHz are brought into that range.
std::shared_ptr<const engine::AudioClip> MakeClickSound(int sampleRate = 44100);

// The background track "bg": 8 s of a soft, slowly changing pad (four warm seventh chords that
// melt into one another) made to loop without a seam: every partial completes a whole number of
// cycles in the clip, and the last chord fades into the first across the wrap. Quiet by design
// (peaking at -14 dBFS), so clicks stay clear above it. Rates as for the click.
std::shared_ptr<const engine::AudioClip> MakeBackgroundLoop(int sampleRate = 44100);

}  // namespace unstack::platform
