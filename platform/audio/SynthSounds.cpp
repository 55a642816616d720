#include "platform/audio/SynthSounds.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace unstack::platform {

std::shared_ptr<const engine::AudioClip> MakeClickSound(int sampleRate) {
    sampleRate = std::clamp(sampleRate, 8000, 192000);
    const double rate = sampleRate;
    const int count = static_cast<int>(std::lround(0.045 * rate));

    // A 1.2 ms rise keeps the onset from clicking hard; the last 10 ms fade to zero, so the
    // sound never ends on a step however it is cut.
    const double attack = 0.0012;
    const int fadeStart = count - static_cast<int>(std::lround(0.010 * rate));
    constexpr double kTwoPi = 2.0 * std::numbers::pi;

    std::vector<double> wave(count);
    double tonePhase = 0.0;
    double peak = 0.0;
    for (int i = 0; i < count; ++i) {
        const double t = i / rate;
        // The falling pitch is what makes it a pop rather than a beep.
        const double toneHz = 1400.0 + 600.0 * std::exp(-t / 0.006);
        const double tone = std::sin(tonePhase) * std::exp(-t / 0.009);
        tonePhase += kTwoPi * toneHz / rate;
        // A soft body below, and a brief bright edge that gives the tap its crispness.
        const double body = 0.30 * std::sin(kTwoPi * 650.0 * t) * std::exp(-t / 0.014);
        const double edge = 0.12 * std::sin(kTwoPi * 3100.0 * t) * std::exp(-t / 0.0025);

        double envelope = t < attack ? 0.5 - 0.5 * std::cos(std::numbers::pi * t / attack) : 1.0;
        if (i >= fadeStart) {
            envelope *= 0.5 + 0.5 * std::cos(std::numbers::pi * (i - fadeStart) / (count - 1 - fadeStart));
        }
        wave[i] = (tone + body + edge) * envelope;
        peak = std::max(peak, std::abs(wave[i]));
    }

    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = "click";
    clip->sampleRate = sampleRate;
    clip->samples.resize(count);
    // Half of full scale (-6 dBFS) leaves room for several sounds at once.
    const double scale = peak > 0.0 ? 0.5 * 32767.0 / peak : 0.0;
    for (int i = 0; i < count; ++i) {
        clip->samples[i] = static_cast<std::int16_t>(std::lround(wave[i] * scale));
    }
    return clip;
}

}  // namespace unstack::platform
