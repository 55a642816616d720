#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "platform/audio/SynthSounds.h"

using unstack::platform::MakeBackgroundLoop;
using unstack::platform::MakeClickSound;

namespace {

double Decibels(double level) {
    return 20.0 * std::log10(level / 32767.0);
}

// The share of the clip's energy between `low` and `high` Hz, against all of it up to 8 kHz
// (a plain DFT in 20 Hz steps: the clip is short).
double EnergyShare(const unstack::engine::AudioClip& clip, double low, double high) {
    double inside = 0.0, total = 0.0;
    for (double hz = 20.0; hz < 8000.0; hz += 20.0) {
        double re = 0.0, im = 0.0;
        for (std::size_t i = 0; i < clip.samples.size(); ++i) {
            const double phase = 2.0 * std::numbers::pi * hz * static_cast<double>(i) / clip.sampleRate;
            re += clip.samples[i] * std::cos(phase);
            im += clip.samples[i] * std::sin(phase);
        }
        total += re * re + im * im;
        if (hz >= low && hz < high) inside += re * re + im * im;
    }
    return inside / total;
}

class ClickSound : public ::testing::TestWithParam<int> {};

TEST_P(ClickSound, IsAShortSoftTapAtEveryRate) {
    const int rate = GetParam();
    const auto clip = MakeClickSound(rate);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name, "click");
    EXPECT_EQ(clip->sampleRate, rate);

    const double ms = 1000.0 * static_cast<double>(clip->samples.size()) / rate;
    EXPECT_GE(ms, 30.0);
    EXPECT_LE(ms, 60.0);

    int peak = 0;
    double energy = 0.0;
    for (const std::int16_t s : clip->samples) {
        peak = std::max(peak, std::abs(static_cast<int>(s)));
        energy += static_cast<double>(s) * s;
    }
    EXPECT_NEAR(Decibels(peak), -6.0, 1.0);
    // Loud enough to be heard as a tap, not a faint tail.
    EXPECT_GT(Decibels(std::sqrt(energy / static_cast<double>(clip->samples.size()))), -24.0);

    // No step into or out of silence, so the sound never pops at its edges.
    EXPECT_LE(std::abs(clip->samples.front()), 100);
    EXPECT_LE(std::abs(clip->samples.back()), 100);

    // A bright tick, not a low thump or a whistle, whatever the rate: most of it sits between
    // 1 and 2.5 kHz.
    EXPECT_GT(EnergyShare(*clip, 1000.0, 2500.0), 0.7);
}

INSTANTIATE_TEST_SUITE_P(Rates, ClickSound, ::testing::Values(44100, 48000, 22050));

TEST(ClickSoundRate, OutOfRangeRatesAreBroughtIntoRange) {
    EXPECT_EQ(MakeClickSound(0)->sampleRate, 8000);
    EXPECT_EQ(MakeClickSound(1'000'000)->sampleRate, 192000);
    EXPECT_FALSE(MakeClickSound(0)->samples.empty());
}

class BackgroundLoop : public ::testing::TestWithParam<int> {};

// Quiet, a few seconds long, never silent, and without a seam where it wraps.
TEST_P(BackgroundLoop, IsAQuietSeamlessLoopOfAFewSeconds) {
    const int rate = GetParam();
    const auto clip = MakeBackgroundLoop(rate);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name, "bg");
    EXPECT_EQ(clip->sampleRate, rate);
    const auto& s = clip->samples;
    const double seconds = static_cast<double>(s.size()) / rate;
    EXPECT_GE(seconds, 4.0);
    EXPECT_LE(seconds, 12.0);

    int peak = 0;
    int largestStep = 0;
    double energy = 0.0;
    double quietestSecond = 1e300;
    double second = 0.0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        peak = std::max(peak, std::abs(static_cast<int>(s[i])));
        energy += static_cast<double>(s[i]) * s[i];
        second += static_cast<double>(s[i]) * s[i];
        if ((i + 1) % static_cast<std::size_t>(rate) == 0) {
            quietestSecond = std::min(quietestSecond, second / rate);
            second = 0.0;
        }
        if (i > 0) largestStep = std::max(largestStep, std::abs(s[i] - s[i - 1]));
    }
    EXPECT_NEAR(Decibels(peak), -14.0, 1.0);
    EXPECT_LT(Decibels(std::sqrt(energy / static_cast<double>(s.size()))), -18.0);
    // The chords melt into one another: no second of the loop drops out.
    EXPECT_GT(Decibels(std::sqrt(quietestSecond)), -40.0);
    // Across the wrap the wave moves as it does on either side of it.
    const int seam = std::abs(s.front() - s.back());
    const int around = std::max(std::abs(s[1] - s[0]), std::abs(s[s.size() - 1] - s[s.size() - 2]));
    EXPECT_LE(seam, 2 * around + 2);
    EXPECT_LE(seam, largestStep);

    // A low, warm pad: most of it sits below 1 kHz (one second is enough to tell).
    unstack::engine::AudioClip first = *clip;
    first.samples.resize(static_cast<std::size_t>(rate));
    EXPECT_GT(EnergyShare(first, 20.0, 1000.0), 0.9);
}

INSTANTIATE_TEST_SUITE_P(Rates, BackgroundLoop, ::testing::Values(44100, 22050));

}  // namespace
