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

std::shared_ptr<const engine::AudioClip> MakeBackgroundLoop(int sampleRate) {
    sampleRate = std::clamp(sampleRate, 8000, 192000);
    constexpr int kSeconds = 8;
    constexpr int kChords = 4;
    constexpr int kVoices = 4;
    constexpr int kTable = 4096;
    constexpr double kTwoPi = 2.0 * std::numbers::pi;
    const std::int64_t count = std::int64_t{kSeconds} * sampleRate;

    // One cycle of the pad's tone: the fundamental, a quiet octave and a faint twelfth. Read from
    // a table, since the clip is made at start-up and has millions of samples.
    std::vector<double> tone(kTable + 1);
    std::vector<double> sine(kTable + 1);
    for (int i = 0; i <= kTable; ++i) {
        const double a = kTwoPi * i / kTable;
        sine[i] = std::sin(a);
        tone[i] = std::sin(a) + 0.30 * std::sin(2.0 * a + 0.6) + 0.10 * std::sin(3.0 * a + 1.1);
    }
    // The value at `cycles` whole turns per loop, at sample i: exact integer phase, so the end of
    // the clip runs on into its start.
    const auto at = [count](const std::vector<double>& table, std::int64_t cycles, std::int64_t i) {
        const std::int64_t turn = (cycles * i) % count;
        const double index = static_cast<double>(turn) * kTable / static_cast<double>(count);
        const auto low = static_cast<std::size_t>(index);
        const double frac = index - static_cast<double>(low);
        return table[low] + (table[low + 1] - table[low]) * frac;
    };

    // Cmaj7, Am7, Fmaj7, G6, low and close together, so the pad stays warm and unobtrusive. Each
    // frequency becomes a whole number of cycles per loop (at most 1/16 Hz away).
    const double chords[kChords][kVoices] = {{130.81, 164.81, 196.00, 246.94},
                                             {110.00, 130.81, 164.81, 196.00},
                                             {87.31, 110.00, 130.81, 164.81},
                                             {98.00, 123.47, 146.83, 164.81}};
    std::int64_t cycles[kChords][kVoices];
    for (int k = 0; k < kChords; ++k) {
        for (int n = 0; n < kVoices; ++n) cycles[k][n] = std::llround(chords[k][n] * kSeconds);
    }

    // Chord k sounds fully in the middle of its quarter and crossfades with its neighbours over
    // the outer halves, the last into the first across the wrap; the fades are cos² and sin² of
    // one another, so the level never dips.
    const auto weight = [](double position, int chord) {
        double x = position * kChords - chord - 0.5;  // in chord lengths from the chord's middle
        x -= kChords * std::floor((x + kChords * 0.5) / kChords);
        const double distance = std::abs(x);
        if (distance <= 0.25) return 1.0;
        if (distance >= 0.75) return 0.0;
        const double c = std::cos(0.5 * std::numbers::pi * (distance - 0.25) / 0.5);
        return c * c;
    };

    std::vector<double> wave(static_cast<std::size_t>(count));
    double peak = 0.0;
    for (std::int64_t i = 0; i < count; ++i) {
        const double position = static_cast<double>(i) / static_cast<double>(count);
        double sum = 0.0;
        for (int k = 0; k < kChords; ++k) {
            const double w = weight(position, k);
            if (w == 0.0) continue;
            for (int n = 0; n < kVoices; ++n) {
                // A slow swell per voice, a whole number of times per loop, keeps the pad alive.
                const double swell = 1.0 + 0.18 * at(sine, n + 1, i + count * n / 7);
                sum += w * swell * at(tone, cycles[k][n], i);
            }
        }
        wave[static_cast<std::size_t>(i)] = sum;
        peak = std::max(peak, std::abs(sum));
    }

    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = "bg";
    clip->sampleRate = sampleRate;
    clip->samples.resize(static_cast<std::size_t>(count));
    // -14 dBFS at its loudest: a bed under the game's sounds, never over them.
    const double scale = peak > 0.0 ? 0.2 * 32767.0 / peak : 0.0;
    for (std::size_t i = 0; i < clip->samples.size(); ++i) {
        clip->samples[i] = static_cast<std::int16_t>(std::lround(wave[i] * scale));
    }
    return clip;
}

}  // namespace unstack::platform
