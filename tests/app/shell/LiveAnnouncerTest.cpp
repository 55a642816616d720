// What the browser's live region is told, from the game itself on a manual clock.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/shell/LiveAnnouncer.h"
#include "engine/scene/Scene.h"
#include "game/ads/AdsService.h"
#include "game/data/GameMeta.h"
#include "game/data/GamePrefs.h"
#include "game/hud/TopBar.h"
#include "game/popups/PausePopup.h"
#include "game/popups/PopupsManager.h"
#include "game/popups/TimesUpPopup.h"
#include "game/popups/VictoryPopup.h"
#include "tests/support/GameHarness.h"

namespace unstack::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

GameHarness::Options AtLevel(int level) {
    GameHarness::Options options;
    options.prepareStore = [level](engine::KeyValueStore& store) {
        store.SetInt(GamePrefs::LEVEL, level);
        store.SetInt(AdsService::HAS_CONSENT_KEY, 1);
    };
    options.configure = [](GameMeta& meta) { meta.InGameInterstitialEnabled = false; };
    return options;
}

struct Listener {
    explicit Listener(int level)
        : game(AtLevel(level)),
          announcer(game.App(), [this](const std::string& text) { said.push_back(text); }) {}

    // Frames of a thirtieth of a second, the announcer reading the top bar after each.
    void Play(float seconds) {
        for (float t = 0.0f; t < seconds; t += 1.0f / 30.0f) {
            game.Frame(1.0f / 30.0f);
            announcer.Frame();
        }
    }

    GameHarness game;
    std::vector<std::string> said;
    LiveAnnouncer announcer;
};

TEST(LiveAnnouncer, TheCountdownIsAnnouncedAtTenAndFiveSecondsAndWhenTimeIsUp) {
    Listener l(12);
    l.Play(0.5f);
    l.said.clear();
    l.game.Bar().AddTime(14);  // however this level's countdown began, 14 seconds are left now
    l.Play(3.5f);
    EXPECT_THAT(l.said, IsEmpty());
    l.Play(1.0f);
    EXPECT_THAT(l.said, ElementsAre("10 seconds left"));

    // Paused, the countdown stands still and nothing is said.
    ASSERT_TRUE(l.game.Press("Canvas/TopBar/PauseButton"));
    l.Play(20.0f);
    EXPECT_THAT(l.said, ElementsAre("10 seconds left"));
    l.game.Popups().Hide<PausePopup>();
    l.Play(9.5f);
    EXPECT_THAT(l.said, ElementsAre("10 seconds left", "5 seconds left", "Time is up"));

    // Extra time arms the marks again.
    l.said.clear();
    ASSERT_TRUE(l.game.Popups().IsShowed<TimesUpPopup>());
    l.game.Popups().Hide<TimesUpPopup>();
    l.game.Bar().AddTime(11);
    l.Play(1.5f);
    EXPECT_THAT(l.said, ElementsAre("10 seconds left"));
}

TEST(LiveAnnouncer, AWonLevelIsAnnouncedAndSoIsTheNextOneAsItStarts) {
    Listener l(3);
    l.game.Solve();
    l.Play(3.0f);
    ASSERT_TRUE(l.game.Popups().IsShowed<VictoryPopup>());
    EXPECT_THAT(l.said, ElementsAre("Level complete"));
    l.Play(3.0f);  // the stars fly in before the way on shows
    ASSERT_TRUE(l.game.Press("Canvas/Popups/VictoryPopup/NextLevel") ||
                l.game.Press("Canvas/Popups/VictoryPopup/SecondNextLevel"));
    l.Play(2.0f);
    EXPECT_THAT(l.said, ElementsAre("Level complete", "Level 4"));
}

}  // namespace
}  // namespace unstack::testing
