/*
 * Checks the countdown shown before an interstitial ad, from ShowSplash through the changing
 * caption to the callback and HideSplash. The length comes from the game settings, which
 * WithSplashOf fills in before the game is built. One test samples the caption in small frames and
 * compares the moment of each change with a table. The other covers a length of zero and a second
 * ShowSplash during a running countdown.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Label.h"
#include "game/data/GameMeta.h"
#include "game/data/GamePrefs.h"
#include "game/hud/InterstitialSplash.h"
#include "game/level/GameController.h"
#include "tests/support/GameHarness.h"

namespace unstack::testing {
namespace {

GameHarness::Options WithSplashOf(int seconds) {
    GameHarness::Options options;
    options.prepareStore = [](engine::KeyValueStore& store) { store.SetInt(GamePrefs::LEVEL, 7); };
    options.configure = [seconds](GameMeta& meta) { meta.inGameInterstitialSplashTime = seconds; };
    return options;
}

TEST(InterstitialSplash, FiveSecondsStepDownFastThenSlowlyAndEndBeforeTheFullTimeOnRealTime) {
    GameHarness game(WithSplashOf(5));
    auto* splash = game.Scene().FindComponent<InterstitialSplash>();
    EXPECT_FALSE(splash->GetNode().ActiveSelf());  // hidden until asked for
    int calls = 0;
    float calledAt = -1.0f;
    float now = 0.0f;
    // The callback runs inside Frame, before now is advanced, so calledAt can be one frame of
    // 0.005 s early. The tolerance of 0.02 covers that.
    splash->ShowSplash([&] {
        ++calls;
        calledAt = now;
    });
    EXPECT_TRUE(splash->GetNode().ActiveSelf());
    EXPECT_TRUE(game.Controller().isPause);
    EXPECT_EQ(splash->TimerText->text, "(Ad in 5)");

    // When the caption first shows each value: the default ease falls fast at first.
    struct Step {
        std::string caption;
        float at;
    };
    // The times fit a value easing out from 5 to 0 as 5 * (1 - t/5)^2 and rounded to the nearest
    // whole number. The caption turns to 4 when the value passes 4.5, at 5 * (1 - sqrt(0.9)) =
    // 0.26 s. The value passes 0.5 at 5 * (1 - sqrt(0.1)) = 3.42 s, which is when the callback
    // comes, well before 5 s.
    const std::vector<Step> expected{
        {"(Ad in 4)", 0.26f}, {"(Ad in 3)", 0.82f}, {"(Ad in 2)", 1.46f}, {"(Ad in 1)", 2.26f}};
    std::vector<Step> seen;
    const float frame = 0.005f;
    // Runs on past the callback to the full 5 s, so that a second call would be counted.
    while (now < 5.0f) {
        game.Frame(frame);
        now += frame;
        const std::string& text = splash->TimerText->text;
        // Keeps changes alone: the opening caption is skipped until another has been seen, and the
        // empty text after the end is left out.
        if (!text.empty() && (seen.empty() ? text != "(Ad in 5)" : text != seen.back().caption))
            seen.push_back({text, now});
    }
    // An assertion that stops the test, because the loop below indexes seen by the size of
    // expected.
    ASSERT_EQ(seen.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(seen[i].caption, expected[i].caption);
        EXPECT_NEAR(seen[i].at, expected[i].at, 0.02f) << expected[i].caption;
    }
    EXPECT_EQ(calls, 1);
    EXPECT_NEAR(calledAt, 3.42f, 0.02f);
    EXPECT_EQ(splash->TimerText->text, "");
    // The splash stays up until the ad is over and its caller hides it.
    EXPECT_TRUE(splash->GetNode().ActiveSelf());
    splash->HideSplash();
    EXPECT_FALSE(splash->GetNode().ActiveSelf());
    EXPECT_FALSE(game.Controller().isPause);
}

TEST(InterstitialSplash, ZeroSecondsCallBackAtTheFirstUpdateAndAShowAgainRestartsWithOnlyTheNewCallback) {
    GameHarness instant(WithSplashOf(0));
    auto* splash = instant.Scene().FindComponent<InterstitialSplash>();
    int calls = 0;
    splash->ShowSplash([&] { ++calls; });
    instant.Frame();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(splash->TimerText->text, "");

    GameHarness game(WithSplashOf(3));
    // The pointer must move to the new game's splash, as the first harness is still alive with its
    // own.
    splash = game.Scene().FindComponent<InterstitialSplash>();
    int first = 0;
    int second = 0;
    splash->ShowSplash([&] { ++first; });
    // Halfway through 3 s the eased value is 3 * 0.5^2 = 0.75, so the caption has clearly left 3
    // and its return shows a real restart.
    game.Advance(1.5f);
    EXPECT_NE(splash->TimerText->text, "(Ad in 3)");
    splash->ShowSplash([&] { ++second; });
    EXPECT_EQ(splash->TimerText->text, "(Ad in 3)");
    // Longer than a full countdown of 3 s, so the replaced callback would have had time to run if
    // it were still held.
    game.Advance(4.0f);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

}  // namespace
}  // namespace unstack::testing
