/*
 * Boots the whole game in a harness with fake audio, haptics and log, then checks which sounds and
 * pulses come out. Requests arrive in two ways: a test fires a signal on the project bus, or
 * Solve() plays the level and the game makes its own requests. The results are read from the
 * fakes' play counts, flags, pulse records and log lines. Harness options such as content and
 * devices have to be set before the harness is constructed from them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "game/data/GamePrefs.h"
#include "game/data/GameSettings.h"
#include "game/level/GameController.h"
#include "game/signals/HapticSignals.h"
#include "game/signals/SoundsSignals.h"
#include "tests/support/GameHarness.h"
#include "tests/support/OverlayContent.h"

namespace unstack::testing {
namespace {

// The hook captures the level by value because it runs after this function has returned.
GameHarness::Options AtLevel(int level) {
    GameHarness::Options options;
    options.prepareStore = [level](engine::KeyValueStore& store) { store.SetInt(GamePrefs::LEVEL, level); };
    return options;
}

// Members initialize in declaration order, so the game has to stand before the settings reference
// resolved from it. Each test gets a new fixture, which starts its play counts from zero.
struct Sounds : ::testing::Test {
    GameHarness game{AtLevel(3)};
    GameSettings& settings = game.Project().Resolve<GameSettings>();

    void Play(const std::string& name) { game.Project().Bus().Fire(PlaySoundSignal(name)); }
    FakeAudioSource& Voice(const char* clip) {
        const auto found = game.Audio().SourcesOf(clip);
        // EXPECT only records a wrong count and carries on; with no source at all, at(0) then
        // throws instead of reading past the end.
        EXPECT_EQ(found.size(), 1u) << clip;
        return *found.at(0);
    }
};

TEST_F(Sounds, EveryTableEntryHasItsVoiceWithItsClipAndVolume) {
    // ASSERT ends the test here on a wrong count, before the indexing below could go out of range.
    ASSERT_EQ(game.Audio().sources.size(), 2u);
    EXPECT_EQ(game.Audio().sources[0]->ClipName(), "click");
    EXPECT_FLOAT_EQ(game.Audio().sources[0]->volume, 0.8f);
    EXPECT_EQ(game.Audio().sources[1]->ClipName(), "bg");
    EXPECT_FLOAT_EQ(game.Audio().sources[1]->volume, 0.35f);
    EXPECT_EQ(game.Audio().Plays(), 0);
}

TEST_F(Sounds, AClickRestartsItsOneVoiceAndSoundsOffSilencesAndStopsIt) {
    FakeAudioSource& click = Voice("click");
    Play("click");
    Play("click");  // still playing: started again from the top
    // The count is of starts, not of finished plays: the second request arrives while the first
    // still sounds and counts too.
    EXPECT_EQ(click.plays, 2);
    EXPECT_TRUE(click.playing);
    EXPECT_FALSE(click.loop);

    settings.Sounds(false);
    EXPECT_FALSE(click.playing);
    Play("click");
    // A request made while sounds are off is dropped, not queued, so the count stays at 2 and
    // nothing is left over to play later.
    EXPECT_EQ(click.plays, 2);

    // Turning sounds on starts nothing by itself; the next request plays.
    settings.Sounds(true);
    EXPECT_FALSE(click.playing);
    Play("click");
    EXPECT_EQ(click.plays, 3);
    EXPECT_TRUE(click.playing);
}

TEST_F(Sounds, TheBackgroundTrackStartsOnceLoopsAndStopsWithTheSwitch) {
    FakeAudioSource& bg = Voice("bg");
    Play("bg");
    EXPECT_EQ(bg.plays, 1);
    EXPECT_TRUE(bg.loop);
    Play("bg");  // already playing: left alone
    // The clip's end must not end a looping track: it still plays afterwards, with its single
    // start on the count.
    bg.Finish();
    EXPECT_EQ(bg.plays, 1);
    EXPECT_TRUE(bg.playing);

    settings.Sounds(false);
    EXPECT_FALSE(bg.playing);
    settings.Sounds(true);
    Play("bg");
    // Switching off really stopped the track, so this request no longer meets one already playing
    // and starts it again: 1 + 1 = 2.
    EXPECT_EQ(bg.plays, 2);
}

TEST_F(Sounds, PlayingALevelClicksAtEveryTapAndNeverStartsTheBackgroundTrack) {
    // Counted before solving, so it is the number of cubes the level begins with. The check below
    // is a minimum, which leaves room for further clicks.
    const auto cubes = game.Controller().allCubes.size();
    game.Solve();
    EXPECT_GE(Voice("click").plays, static_cast<int>(cubes));
    EXPECT_EQ(Voice("bg").plays, 0);
}

TEST(SoundTableInGame, TheFirstEntryOfANameIsTheOnlyOnePlayed) {
    auto content = OverlayContent::Make();
    content->With("sounds.json", R"({"Sounds": [{"Name": "click", "Clip": "click", "Volume": 0.5},
                                                {"Name": "click", "Clip": "bg", "Volume": 0.9}]})");
    GameHarness::Options options = AtLevel(3);
    options.content = content;
    GameHarness game(options);
    // Both rows get a source although they share a name; only the lookup by name prefers the
    // first, hence two plays against none.
    ASSERT_EQ(game.Audio().sources.size(), 2u);
    game.Project().Bus().Fire(PlaySoundSignal("click"));
    game.Project().Bus().Fire(PlaySoundSignal("click"));
    EXPECT_EQ(game.Audio().sources[0]->plays, 2);
    EXPECT_FLOAT_EQ(game.Audio().sources[0]->volume, 0.5f);
    EXPECT_EQ(game.Audio().sources[1]->plays, 0);
}

TEST(SoundTableInGame, AClipThePlatformLacksIsOneWarningAndItsEntryStaysSilent) {
    auto content = OverlayContent::Make();
    // The missing clip's name carries a line break and a terminal escape: the warning shows them
    // escaped and stays one line.
    content->With("sounds.json", R"({"Sounds": [{"Name": "click", "Clip": "pop\n\u001b[2J", "Volume": 1},
                                                {"Name": "bg", "Clip": "bg", "Volume": 0.2}]})");
    GameHarness::Options options = AtLevel(3);
    options.content = content;
    GameHarness game(options);
    // Both strings are raw: the JSON parser turns its escapes into real control characters, while
    // this text expects literal backslashes in the log.
    EXPECT_EQ(game.Log().Count(R"(Sound "click": no clip named "pop\n\x1b[2J" was made; it stays silent)"),
              1);
    game.Project().Bus().Fire(PlaySoundSignal("click"));
    game.Project().Bus().Fire(PlaySoundSignal("bg"));
    // The missing clip gets no source at all, so "bg" moves up to index 0 and the click request
    // has nothing to start.
    ASSERT_EQ(game.Audio().sources.size(), 1u);
    EXPECT_EQ(game.Audio().sources[0]->ClipName(), "bg");
    EXPECT_EQ(game.Audio().sources[0]->plays, 1);
}

TEST(SoundTableInGame, WithoutDevicesTheGameSaysSoOnceAndPlaysOn) {
    GameHarness::Options options = AtLevel(3);
    options.devices = false;
    GameHarness game(options);
    // Solving makes many requests with no device present, yet each notice below may appear only
    // once.
    game.Solve();
    EXPECT_EQ(game.Log().Count("No audio device: the game plays no sound"), 1);
    EXPECT_EQ(game.Log().Count("No haptics device: the game gives no vibration"), 1);
    // Nothing would sound anyway: no word about each clip.
    for (const auto& line : game.Log().Lines()) EXPECT_EQ(line.text.rfind("Sound '", 0), std::string::npos);
    EXPECT_TRUE(game.Audio().sources.empty());
    EXPECT_TRUE(game.Haptics().pulses.empty());
}

TEST(Haptics, EveryRemovedCubeGivesOneMediumPulseWhileVibrationIsOn) {
    for (const bool vibra : {true, false}) {
        SCOPED_TRACE(vibra ? "vibration on" : "vibration off");
        // A new game for each pass, so pulses from the first cannot be counted in the second.
        GameHarness game(AtLevel(3));
        game.Project().Resolve<GameSettings>().Vibra(vibra);
        const auto cubes = game.Controller().allCubes.size();
        // With no cubes, both passes would compare empty lists and prove nothing.
        ASSERT_GT(cubes, 0u);
        game.Solve();
        // Parentheses pick the count-and-value constructor: four cubes would give four equal
        // records, and vibration off gives an empty list.
        const std::vector<FakeHaptics::PulseRecord> medium(vibra ? cubes : 0, {40, 120});
        EXPECT_EQ(game.Haptics().pulses, medium);
    }
}

TEST(Haptics, EveryKindOfRequestFeelsTheSame) {
    GameHarness game(AtLevel(3));
    for (const HapticType type : {HapticType::PICK, HapticType::CLICK, HapticType::COLLAPSE})
        game.Project().Bus().Fire(PlayHapticSignal(type));
    EXPECT_EQ(game.Haptics().pulses, (std::vector<FakeHaptics::PulseRecord>(3, {40, 120})));
}

}  // namespace
}  // namespace unstack::testing
