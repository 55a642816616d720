/*
 * Drives the pause popup over a running level 4 and checks what its buttons do to the settings,
 * the click sound, the vibration, the ads and the level. A PausedGame puts the scripted ads SDK
 * into a GameHarness, and its Pause() plays a little, opens the popup and waits until the buttons
 * can be pressed by their scene paths. Results are read back from the store, the icons, the fake
 * audio source and the signals the fixture records. A test that passes in its own store can read
 * it directly or start a second game on what the first one saved.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/store/MemoryStore.h"
#include "engine/ui/Image.h"
#include "game/ads/AdsService.h"
#include "game/data/GameMeta.h"
#include "game/data/GamePrefs.h"
#include "game/data/GameSettings.h"
#include "game/level/GameController.h"
#include "game/popups/GDPRPopup.h"
#include "game/popups/PausePopup.h"
#include "game/popups/PopupsManager.h"
#include "game/signals/AdsSignals.h"
#include "game/signals/CubeSignals.h"
#include "game/signals/StatisticsSignals.h"
#include "tests/support/FakeAdsMediation.h"
#include "tests/support/GameHarness.h"
#include "tests/support/OverlayContent.h"

namespace unstack::testing {
namespace {

// Ends in a slash, so a button name can be appended to it as it is.
constexpr const char* kPopup = "Canvas/Popups/PausePopup/";

// Level 4 over the real ads service and the scripted SDK, started and consented; the service's
// gate lets an interstitial through from level 4 on, once one has loaded.
struct PausedGame {
    // Options() is called here while the members after sdk are still unbuilt, so it may touch sdk
    // but not game or the recorded values. The handlers below capture this, so a PausedGame has to
    // stay at the address where it was built.
    explicit PausedGame(
        std::shared_ptr<engine::KeyValueStore> store = std::make_shared<engine::MemoryStore>(),
        std::shared_ptr<engine::ContentSource> content = nullptr)
        : game(Options(std::move(store), std::move(content))) {
        sdk.ReportInitialized();
        game.Project().Bus().Subscribe<ShowInterstitialAdsSignal>(
            std::function<void(const ShowInterstitialAdsSignal&)>(
                [this](const auto& s) { interstitials.push_back(s.Action.Placement); }));
        // What the level looks like at the moment the restart reaches it.
        game.SceneScope().Bus().Subscribe<RestartGameFromMenuSignal>(
            std::function<void(const RestartGameFromMenuSignal&)>([this](const auto&) {
                // Both flags are taken inside the handler because the popup is closed and the
                // pause lifted by the time the button press returns.
                restartSawPopup = game.Popups().IsShowed<PausePopup>();
                restartSawPause = game.Controller().isPause;
            }));
    }

    GameHarness::Options Options(std::shared_ptr<engine::KeyValueStore> store,
                                 std::shared_ptr<engine::ContentSource> content) {
        GameHarness::Options options;
        options.store = std::move(store);
        options.content = std::move(content);
        // Just these two keys are written, so the sound and vibration switches saved in a reused
        // store carry over into the next game.
        options.prepareStore = [](engine::KeyValueStore& s) {
            s.SetInt(GamePrefs::LEVEL, 4);
            s.SetInt(AdsService::HAS_CONSENT_KEY, 1);
        };
        options.configure = [](GameMeta& meta) {
            // With the in-level ad off, the interstitials seen by a test come from the popup's
            // buttons. The starting level below equals the stored level, so this is the lowest
            // level at which the gate lets an ad through.
            meta.InGameInterstitialEnabled = false;
            meta.StartInterstitialLevel = 4;
            meta.InterstitialTimeOut = 1;
            meta.RewardedTimeOut = 1;
        };
        options.installProject = [this](engine::DiContainer& project) {
            project.BindInstance<engine::IAdsMediation>(sdk);
        };
        return options;
    }

    // The player pauses after a few seconds of play and waits for the panel to open.
    void Pause() {
        game.Advance(2.0f, 0.25f);
        // A failed ASSERT leaves Pause() but not the test that called it.
        ASSERT_TRUE(game.Press("Canvas/TopBar/PauseButton"));
        ASSERT_TRUE(IsOpen());
        // The popup counts as shown as soon as it opens; its buttons can be pressed once the
        // entrance has run.
        game.Advance(0.5f);
    }
    bool Press(const std::string& button) { return game.Press(kPopup + button); }
    bool IsOpen() { return game.Popups().IsShowed<PausePopup>(); }
    // Works on a closed popup too: its nodes stay in the scene, so an icon can be read before
    // Pause().
    std::string Icon(const std::string& button) {
        return game.Scene().Find(kPopup + button + "/Icon")->GetComponent<engine::Image>()->sprite.name;
    }
    GameSettings& Settings() { return game.Project().Resolve<GameSettings>(); }
    // Counts from the start of the game and includes the pause button's click, so tests compare it
    // with a value taken after Pause().
    int Clicks() { return game.Audio().SourcesOf("click").at(0)->plays; }

    FakeAdsMediation sdk;  // before the game, which holds it
    GameHarness game;
    // Holds the placement of each request, whether or not an ad was then shown.
    std::vector<InterstitialAdsPlacement> interstitials;
    // False until the restart signal arrives, so a restart that never fires it fails the test as
    // well.
    bool restartSawPopup = false;
    bool restartSawPause = false;
};

// The switch acts on the sound in progress and on its own click: going off cuts the click short
// and adds none, going on adds exactly one.
TEST(PausePopup, SwitchingSoundsOffStopsTheClickAndIsSilentSwitchingOnClicksOnce) {
    PausedGame paused;
    paused.Pause();
    FakeAudioSource& click = *paused.game.Audio().SourcesOf("click").at(0);
    ASSERT_TRUE(click.playing);  // the pause button's own click is still sounding
    const int before = click.plays;

    ASSERT_TRUE(paused.Press("SoundsButton"));
    EXPECT_FALSE(paused.Settings().Sounds());
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(paused.game.Store().GetInt(GamePrefs::SOUNDS, -1), 0);
    EXPECT_FALSE(click.playing);
    EXPECT_EQ(click.plays, before);
    EXPECT_EQ(paused.Icon("SoundsButton"), "icon_sound_off");

    ASSERT_TRUE(paused.Press("SoundsButton"));
    EXPECT_TRUE(paused.Settings().Sounds());
    EXPECT_EQ(paused.game.Store().GetInt(GamePrefs::SOUNDS, -1), 1);
    EXPECT_EQ(click.plays, before + 1);
    EXPECT_EQ(paused.Icon("SoundsButton"), "icon_sound_on");
    EXPECT_TRUE(paused.IsOpen());
}

TEST(PausePopup, TheVibrationSwitchClicksFlipsTheMotorAndItsIcon) {
    PausedGame paused;
    paused.Pause();
    const int before = paused.Clicks();
    ASSERT_TRUE(paused.Press("VibraButton"));
    EXPECT_FALSE(paused.Settings().Vibra());
    EXPECT_EQ(paused.game.Store().GetInt(GamePrefs::VIBRA, -1), 0);
    EXPECT_EQ(paused.Icon("VibraButton"), "icon_vibration_off");
    EXPECT_EQ(paused.Clicks(), before + 1);

    // No interstitial has loaded, so Continue closes the popup at once and the level can be played
    // out. An empty pulse list then shows that neither the buttons nor the cubes ran the motor.
    ASSERT_TRUE(paused.Press("ContinueButton"));
    paused.game.Solve();
    EXPECT_TRUE(paused.game.Haptics().pulses.empty());
}

// The icons follow the switches while the popup is closed, and a new run on the same store shows
// them as last set.
TEST(PausePopup, TogglesShowEachStateAlsoWhileClosedAndAfterARestartOfTheGame) {
    auto store = std::make_shared<engine::MemoryStore>();
    {
        // The inner scope ends the first game before the second one starts; the test's own pointer
        // keeps the store alive between them.
        PausedGame paused(store);
        EXPECT_EQ(paused.Icon("SoundsButton"), "icon_sound_on");
        EXPECT_EQ(paused.Icon("VibraButton"), "icon_vibration_on");
        // Set through the settings and not the button, so the icon has to follow the setting
        // itself.
        paused.Settings().Sounds(false);
        EXPECT_EQ(paused.Icon("SoundsButton"), "icon_sound_off");
        paused.Pause();
        ASSERT_TRUE(paused.Press("VibraButton"));
        EXPECT_EQ(paused.Icon("SoundsButton"), "icon_sound_off");
        EXPECT_EQ(paused.Icon("VibraButton"), "icon_vibration_off");
    }
    PausedGame again(store);
    again.Pause();
    EXPECT_EQ(again.Icon("SoundsButton"), "icon_sound_off");
    EXPECT_EQ(again.Icon("VibraButton"), "icon_vibration_off");
    ASSERT_TRUE(again.Press("SoundsButton"));
    EXPECT_EQ(again.Icon("SoundsButton"), "icon_sound_on");
}

// Continue and restart both ask for an interstitial of placement restart and go on once it is
// over: at once when none is allowed, after the ad when one is shown.
TEST(PausePopup, ContinueAndRestartGoOnThroughTheInterstitialGate) {
    for (const bool restart : {false, true}) {
        for (const bool adReady : {false, true}) {
            SCOPED_TRACE(std::string(restart ? "restart" : "continue") +
                         (adReady ? ", ad shown" : ", no ad"));
            PausedGame paused;
            // Settles the load before the pause: true leaves an ad ready to show, false leaves
            // none.
            paused.sdk.FinishInterstitialLoad(adReady);
            paused.Pause();
            // Taken after Pause(), so the differences below come from the one button press.
            const auto finishes = paused.game.levelFinishes.size();
            const int clicks = paused.Clicks();

            ASSERT_TRUE(paused.Press(restart ? "RestartButton" : "ContinueButton"));
            EXPECT_EQ(paused.Clicks(), clicks + 1);
            EXPECT_EQ(paused.interstitials,
                      std::vector<InterstitialAdsPlacement>{InterstitialAdsPlacement::restart});
            EXPECT_EQ(paused.sdk.interstitialShows, adReady ? 1 : 0);
            if (adReady) {
                // The ad is up: the game waits under the popup.
                EXPECT_TRUE(paused.IsOpen());
                EXPECT_TRUE(paused.game.Controller().isPause);
                EXPECT_EQ(paused.game.levelFinishes.size(), finishes);
                // The end of the ad releases the waiting action, so from here on both the ad and
                // the no-ad case must look the same.
                paused.sdk.PlayInterstitial();
            }
            EXPECT_FALSE(paused.IsOpen());
            EXPECT_FALSE(paused.game.Controller().isPause);
            EXPECT_EQ(paused.game.pauses.back(), false);
            // A restart adds one finish report, and its signal goes out while the popup is still
            // open and the level paused. Continuing adds no report.
            if (restart) {
                ASSERT_EQ(paused.game.levelFinishes.size(), finishes + 1);
                EXPECT_EQ(paused.game.levelFinishes.back().result, LevelResult::restart);
                EXPECT_TRUE(paused.restartSawPopup);
                EXPECT_TRUE(paused.restartSawPause);
            } else {
                EXPECT_EQ(paused.game.levelFinishes.size(), finishes);
            }
        }
    }
}

TEST(PausePopup, ThePrivacyLinkAsksTheConsentQuestionAgainOverThePauseAndTheAnswerCanChange) {
    auto store = std::make_shared<engine::MemoryStore>();
    PausedGame paused(store);
    paused.Pause();
    ASSERT_EQ(store->GetInt(AdsService::HAS_CONSENT_KEY, -1), 1);
    ASSERT_TRUE(paused.Press("PrivacyButton"));
    ASSERT_TRUE(paused.game.Popups().IsShowed<GDPRPopup>());
    paused.game.Advance(0.5f);
    ASSERT_TRUE(paused.game.Press("Canvas/Popups/GDPRPopup/DeclineButton"));
    EXPECT_EQ(store->GetInt(AdsService::HAS_CONSENT_KEY, -1), 0);
    // The privacy button of this popup leads to the consent question and opens no page.
    EXPECT_EQ(paused.game.Device().openedUrls, std::vector<std::string>{});
    // Back on the pause, which still holds the level.
    EXPECT_FALSE(paused.game.Popups().IsShowed<GDPRPopup>());
    EXPECT_TRUE(paused.IsOpen());
    // Closing the upper popup must not start the clock while the pause popup is still open beneath
    // it.
    EXPECT_EQ(paused.game.Engine().GetClock().TimeScale(), 0.0f);
}

}  // namespace
}  // namespace unstack::testing
