/*
 * Plays short clips through the OpenAL audio device and checks what its sources report and what
 * gets logged, with a working output and without one. The first test takes whatever the default
 * output turns out to be, the second asks for a name that does not exist, and the OnNullOutput
 * cases run in child processes on OpenAL's null driver. In every case Open and CreateSource are
 * expected to hand back usable objects, so silence shows up as IsPlaying() being false and as a
 * log line, not as a null pointer. Results in a child process travel back through its exit code.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <limits>
#include <memory>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "platform/audio/OpenAlAudioDevice.h"
#include "platform/audio/SynthSounds.h"

using namespace unstack;
using engine::AudioClip;
using engine::IAudioDevice;
using engine::IAudioSource;
using engine::LogCapture;
using engine::LogLevel;
using platform::OpenAlAudioDevice;

namespace {

// Must stay in step with the device's own wording: if the two drift apart, the checks that this
// line is absent would still pass but prove nothing.
constexpr const char* kSilentLine = "No audio device: the game plays on silently";

// The sample count is cut down to a whole number: 0.05 s at 22050 Hz is 1102.5, so 1102 samples.
// The sine advances 0.1 radians per sample whatever the rate, about 351 Hz at 22050, and its peak
// of 8000 stays well inside 16 bits.
std::shared_ptr<const AudioClip> Tone(double seconds, int rate = 22050) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = "tone";
    clip->sampleRate = rate;
    clip->samples.resize(static_cast<std::size_t>(seconds * rate));
    for (std::size_t i = 0; i < clip->samples.size(); ++i) {
        clip->samples[i] = static_cast<std::int16_t>(8000.0 * std::sin(0.1 * static_cast<double>(i)));
    }
    return clip;
}

// Asks first and looks at the clock afterwards, so a condition that already holds succeeds at
// once, and one that comes true during the last sleep still counts. The steady clock keeps the
// limit right if the system time is changed meanwhile.
bool WaitUntil(const std::function<bool()>& done, double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// Every call a game might make, checking the source never claims to play.
void ExpectSilent(IAudioSource& source) {
    const auto click = platform::MakeClickSound();
    source.SetClip(click);
    source.SetVolume(0.7f);
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
    source.SetLoop(true);
    // Not-a-number is the volume that slips through ordinary range comparisons, since each of them
    // is false for it.
    source.SetVolume(std::numeric_limits<float>::quiet_NaN());
    source.Play();
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
    source.Stop();
    // Taking the clip away and playing again covers the path without a clip, after the source has
    // already held one.
    source.SetClip(nullptr);
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
}

// Whatever this machine has: a real output that plays, or silence announced once.
TEST(OpenAlAudioDevice, DefaultOutputPlaysOrIsSilentWithOneLine) {
    // The silence line is expected from Open itself, so the capture has to be in place before that
    // call.
    LogCapture log;
    auto device = OpenAlAudioDevice::Open();
    ASSERT_NE(device, nullptr);
    auto source = device->CreateSource();
    ASSERT_NE(source, nullptr);
    if (!device->Available()) {
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_TRUE(log.Contains(kSilentLine, LogLevel::Info));
        ExpectSilent(*source);
    } else {
        EXPECT_EQ(log.Count(kSilentLine), 0);
        source->SetClip(platform::MakeClickSound());
        source->Play();
        // Asked straight after Play: the click lasts only tens of milliseconds, so a delay here
        // could find it already finished.
        EXPECT_TRUE(source->IsPlaying());
        source->Stop();
        EXPECT_FALSE(source->IsPlaying());
    }
    // Lets the source go while its device is still open. The opposite order is a case of its own,
    // the last test here.
    source.reset();
}

TEST(OpenAlAudioDevice, UnknownOutputGivesASilentDeviceWhoseSourcesIgnoreEverything) {
    LogCapture log;
    // An unknown name must not fall back to the default output, so this test takes the silent path
    // even on a machine with a sound card.
    auto device = OpenAlAudioDevice::Open("Unstack test: no such output");
    ASSERT_NE(device, nullptr);
    EXPECT_FALSE(device->Available());
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains(kSilentLine, LogLevel::Info));

    std::vector<std::unique_ptr<IAudioSource>> sources;
    for (int i = 0; i < 8; ++i) sources.push_back(device->CreateSource());
    for (auto& source : sources) {
        ASSERT_NE(source, nullptr);
        ExpectSilent(*source);
    }
    // Still the one line from Open, after eight sources and all their calls: silence is announced
    // per device, not per source or per Play, and the bad volume adds no warning.
    EXPECT_EQ(log.Lines().size(), 1u);
}

// A real device on a machine that may have no sound card: OpenAL's null output mixes in real
// time without one. Its driver is chosen when OpenAL starts, so each case runs in a fresh copy of
// this program (a death test that is expected to live) and reports what failed on its error
// stream.
class OnNullOutput : public ::testing::Test {
protected:
    // GoogleTest's default style forks the running process, which would inherit an OpenAL already
    // started by an earlier test. The "threadsafe" style executes the program again and runs it up
    // to the death test statement.
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }

    // Stands in for EXPECT inside the child process, where a recorded GoogleTest failure would not
    // reach the parent. Each failure is printed and counted, and the count decides the exit code.
    struct Checks {
        int failed = 0;
        void Expect(bool ok, const char* what) {
            if (ok) return;
            std::fprintf(stderr, "FAILED: %s\n", what);
            ++failed;
        }
    };

    // Never returns: it ends the child with 0 when all checks held and 1 otherwise, which the
    // callers match with ExitedWithCode(0). The body receives the owning pointer by reference, so
    // that a test can close the device itself.
    static void Run(const std::function<void(Checks&, std::unique_ptr<IAudioDevice>&)>& body) {
        // Has to come before Open, as the driver is picked when OpenAL starts. The last argument
        // replaces a value already set in the environment.
        setenv("ALSOFT_DRIVERS", "null", 1);
        Checks checks;
        {
            // The device and the capture live in an inner scope because std::exit does not destroy
            // local variables: without the scope the device would never be closed, and its
            // shutdown would go untested.
            LogCapture log;
            auto device = OpenAlAudioDevice::Open();
            checks.Expect(device->Available(), "the null output opens as a real device");
            checks.Expect(log.Count(kSilentLine) == 0, "no silence line for a real device");
            if (device->Available()) body(checks, device);
        }
        std::exit(checks.failed == 0 ? 0 : 1);
    }
};

TEST_F(OnNullOutput, PlayStopAndPlayingToTheEnd) {
    EXPECT_EXIT(Run([](Checks& check, auto& device) {
                    auto source = device->CreateSource();
                    check.Expect(!source->IsPlaying(), "a new source is quiet");
                    source->Play();
                    check.Expect(!source->IsPlaying(), "Play without a clip does nothing");

                    source->SetClip(platform::MakeClickSound());
                    source->SetVolume(0.8f);
                    source->Play();
                    check.Expect(source->IsPlaying(), "Play makes the source play");
                    source->Stop();
                    check.Expect(!source->IsPlaying(), "Stop makes it quiet");
                    source->Stop();
                    check.Expect(!source->IsPlaying(), "a second Stop is harmless");

                    source->Play();
                    // The 5 s is only an upper limit for a busy machine. The wait returns as soon
                    // as the source goes quiet.
                    check.Expect(WaitUntil([&] { return !source->IsPlaying(); }, 5.0),
                                 "a clip that does not loop ends by itself");
                    source->Play();
                    check.Expect(source->IsPlaying(), "Play after the end plays again");

                    // The click started just above is still sounding here, so the quiet checked
                    // next has to come from SetClip and not from a finished clip.
                    source->SetClip(Tone(0.5));
                    check.Expect(!source->IsPlaying(), "a new clip stops the old one");
                    source->SetClip(nullptr);
                    source->Play();
                    check.Expect(!source->IsPlaying(), "no clip, no sound");
                }),
                ::testing::ExitedWithCode(0), "");
}

TEST_F(OnNullOutput, PlayRestartsAPlayingSource) {
    EXPECT_EXIT(Run([](Checks& check, auto& device) {
                    // 1.5 s of sound, played again 1 s in: only a restart still sounds 2 s after
                    // the first Play. The margins leave half a second for a busy machine.
                    auto source = device->CreateSource();
                    source->SetClip(Tone(1.5));
                    source->Play();
                    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
                    check.Expect(source->IsPlaying(), "still playing 1 s into 1.5 s");
                    source->Play();
                    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
                    check.Expect(source->IsPlaying(), "the second Play started from the beginning");
                }),
                ::testing::ExitedWithCode(0), "");
}

TEST_F(OnNullOutput, LoopingKeepsPlayingUntilItIsTurnedOff) {
    EXPECT_EXIT(Run([](Checks& check, auto& device) {
                    auto source = device->CreateSource();
                    source->SetClip(Tone(0.05));
                    source->SetLoop(true);
                    source->Play();
                    // 300 ms is six lengths of the clip, so a source that ignored the loop flag
                    // would have gone quiet long before the check.
                    std::this_thread::sleep_for(std::chrono::milliseconds(300));
                    check.Expect(source->IsPlaying(), "a looping 50 ms clip still plays after 300 ms");
                    // Turned off in the middle of playback and without a Stop: the change must
                    // reach the sound already playing, which then runs out by itself.
                    source->SetLoop(false);
                    check.Expect(WaitUntil([&] { return !source->IsPlaying(); }, 5.0),
                                 "it ends once looping is off");
                }),
                ::testing::ExitedWithCode(0), "");
}

TEST_F(OnNullOutput, UnplayableClipsAreSilentWithOneWarningEach) {
    EXPECT_EXIT(Run([](Checks& check, auto& device) {
                    LogCapture log;
                    auto empty = std::make_shared<AudioClip>(AudioClip{"empty", 44100, {}});
                    // The opposite defect to the clip above: there are samples, but a rate of 0
                    // gives them no duration.
                    auto noRate = std::make_shared<AudioClip>(AudioClip{"no-rate", 0, {1, 2, 3}});
                    auto a = device->CreateSource();
                    auto b = device->CreateSource();
                    // Each clip is set on two sources and played on both, four calls that could
                    // each warn. The counts of 1 below therefore tie the warning to the clip, not
                    // to the source or the call.
                    for (const auto& clip : {empty, noRate}) {
                        a->SetClip(clip);
                        b->SetClip(clip);
                        a->Play();
                        b->Play();
                        check.Expect(!a->IsPlaying() && !b->IsPlaying(), "an unplayable clip is silent");
                    }
                    check.Expect(log.Count("Audio clip \"empty\" is empty or has no sample rate: it stays "
                                           "silent") == 1,
                                 "one warning for the empty clip");
                    check.Expect(log.Count("Audio clip \"no-rate\" is empty or has no sample rate: it "
                                           "stays silent") == 1,
                                 "one warning for the clip without a rate");
                }),
                ::testing::ExitedWithCode(0), "");
}

// Run under the sanitizers, this is where a double delete, a leak or a use after free shows.
TEST_F(OnNullOutput, ManySourcesComeAndGoCleanly) {
    EXPECT_EXIT(Run([](Checks& check, auto& device) {
                    LogCapture log;
                    const auto click = platform::MakeClickSound();
                    std::vector<std::unique_ptr<IAudioSource>> sources;
                    std::vector<bool> playing;
                    // More than OpenAL's usual 256 voices: once they run out, sources are silent
                    // but still usable objects.
                    for (int i = 0; i < 300; ++i) {
                        // The sources stay alive in the vector, so no voice is handed back during
                        // the loop, and once one source finds none left, all later ones must be
                        // silent too.
                        sources.push_back(device->CreateSource());
                        // Clips shared, made fresh and dropped again, so buffers come and go too.
                        sources.back()->SetClip(i % 3 == 0 ? Tone(0.5) : click);
                        sources.back()->Play();
                        playing.push_back(sources.back()->IsPlaying());
                    }
                    // Index of the first source that did not play, which equals the number that
                    // did. If all 300 play, find returns the end and this is 300: the search below
                    // then covers an empty range and no log line is expected.
                    const auto voiced = std::find(playing.begin(), playing.end(), false) - playing.begin();
                    check.Expect(voiced > 0, "the first sources play");
                    check.Expect(std::find(playing.begin() + voiced, playing.end(), true) == playing.end(),
                                 "once the voices run out, no later source plays");
                    check.Expect(log.Count("No more audio voices: further sounds are silent") ==
                                     (voiced < 300 ? 1 : 0),
                                 "running out of voices is said once, and only when it happens");
                    // Swaps the clip on voiced and silent sources alike, some of them perhaps
                    // still playing, right before all of them are destroyed.
                    for (auto& source : sources) source->SetClip(Tone(0.01));
                    sources.clear();

                    // Every voice is back: a new source plays.
                    auto again = device->CreateSource();
                    again->SetClip(click);
                    again->Play();
                    check.Expect(again->IsPlaying(), "voices are given back when sources go");
                }),
                ::testing::ExitedWithCode(0), "");
}

TEST_F(OnNullOutput, ASourceLeftAliveIsSilencedWhenTheDeviceCloses) {
    EXPECT_EXIT(Run([](Checks& check, auto& device) {
                    LogCapture log;
                    auto late = device->CreateSource();
                    late->SetClip(platform::MakeClickSound());
                    late->Play();
                    // Closes the device while a source made by it is still playing. Run's pointer
                    // is now null, so leaving its scope does not close the device a second time.
                    device.reset();
                    check.Expect(log.Contains("Audio device closed with 1 sources still alive: they are "
                                              "silent from now on",
                                              LogLevel::Warning),
                                 "closing with a live source is a warning");
                    late->SetLoop(true);
                    late->Play();
                    check.Expect(!late->IsPlaying(), "the late source is silent");
                    // Destroying a source after its device is part of the test: its destructor
                    // must cope with the device being gone.
                    late.reset();
                }),
                ::testing::ExitedWithCode(0), "");
}

}  // namespace
