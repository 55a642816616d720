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
    constexpr int kBlock = 32;  // samples between updates of the slow gains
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
    // A voice at a whole number of turns per loop: its phase is counted in samples, exactly, so
    // the end of the clip runs on into its start.
    struct Oscillator {
        std::int64_t step = 0;   // turns per loop
        std::int64_t phase = 0;  // in 1/count of a turn
    };
    const double toIndex = static_cast<double>(kTable) / static_cast<double>(count);
    const auto advance = [count](Oscillator& o) {
        o.phase += o.step;
        if (o.phase >= count) o.phase -= count;
    };
    const auto read = [toIndex, &advance](const std::vector<double>& table, Oscillator& o) {
        const double index = static_cast<double>(o.phase) * toIndex;
        const auto low = static_cast<std::size_t>(index);
        const double value = table[low] + (table[low + 1] - table[low]) * (index - static_cast<double>(low));
        advance(o);
        return value;
    };

    // Cmaj7, Am7, Fmaj7, G6, low and close together, so the pad stays warm and unobtrusive. Each
    // frequency becomes a whole number of cycles per loop (at most 1/16 Hz away).
    const double chords[kChords][kVoices] = {{130.81, 164.81, 196.00, 246.94},
                                             {110.00, 130.81, 164.81, 196.00},
                                             {87.31, 110.00, 130.81, 164.81},
                                             {98.00, 123.47, 146.83, 164.81}};
    Oscillator voices[kChords][kVoices];
    // A slow swell per voice, a whole number of times per loop, keeps the pad alive.
    Oscillator swells[kVoices];
    for (int n = 0; n < kVoices; ++n) {
        for (int k = 0; k < kChords; ++k) voices[k][n].step = std::llround(chords[k][n] * kSeconds);
        swells[n] = {(n + 1) * kBlock, count * n / 7};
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
    double weights[kChords] = {};
    double swell[kVoices] = {};
    for (std::int64_t i = 0; i < count; ++i) {
        // The fades and swells take a second or more: their gains are worked out every block.
        if (i % kBlock == 0) {
            const double position = static_cast<double>(i) / static_cast<double>(count);
            for (int k = 0; k < kChords; ++k) weights[k] = weight(position, k);
            for (int n = 0; n < kVoices; ++n) swell[n] = 1.0 + 0.18 * read(sine, swells[n]);
        }
        double sum = 0.0;
        for (int k = 0; k < kChords; ++k) {
            for (int n = 0; n < kVoices; ++n) {
                // A silent chord's voices keep turning, so they come back in phase.
                if (weights[k] == 0.0) {
                    advance(voices[k][n]);
                } else {
                    sum += weights[k] * swell[n] * read(tone, voices[k][n]);
                }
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
