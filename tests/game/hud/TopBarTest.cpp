/*
 * Checks the bar at the top of the game screen: level title, clock, stars and pause button. The
 * fixture builds the bar and the popup layer over a real data model, then tests drive them through
 * Setup, AddTime, bus signals and button presses. Setup shows a level's time without starting the
 * clock, and AddTime starts the countdown. Results are read from the labels, from the bar's own
 * counters and from the list of sounds and signals the fixture records.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Random.h"
#include "engine/input/InputRouter.h"
#include "engine/store/MemoryStore.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameLevel.h"
#include "game/data/GameDataModel.h"
#include "game/data/GameMeta.h"
#include "game/data/GamePrefs.h"
#include "game/hud/TopBar.h"
#include "game/popups/PausePopup.h"
#include "game/popups/PopupsManager.h"
#include "game/popups/VictoryPopup.h"
#include "game/scenes/HudViews.h"
#include "game/scenes/PopupViews.h"
#include "tests/game/popups/UiFixture.h"

using namespace unstack;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

constexpr const char* kTimer = "Canvas/Ui/TopBar/Timer/TimerText";
constexpr const char* kStars = "Canvas/Ui/TopBar/Stars/StarsText";
constexpr const char* kLevel = "Canvas/Ui/TopBar/LevelText";
constexpr const char* kPause = "Canvas/Ui/TopBar/PauseButton";

// The game scene's HUD and popup layer, with the player on level 2 of three authored levels.
struct TopBarTest : unstack::testing::UiFixture {
    // The store, the generator and the settings are declared before the model that is built on
    // them, so they are destroyed after it.
    engine::MemoryStore store;
    engine::Random random{3};
    GameMeta meta;
    std::unique_ptr<GameDataModel> model;
    TopBar* bar = nullptr;
    PopupsManager* manager = nullptr;

    TopBarTest() {
        // Level 2 is the middle entry with 90 seconds, which is why the tests below expect 01:30
        // after Setup.
        for (int seconds : {45, 90, 125}) {
            auto level = std::make_shared<GameLevel>();
            level->Seconds = seconds;
            meta.GameLevels.push_back(level);
        }
        // The level has to be in the store before the model is initialised, so that the model
        // starts on level 2.
        store.SetInt(GamePrefs::LEVEL, 2);
        model = std::make_unique<GameDataModel>(store, random);
        model->Construct(meta, scope.Bus());
        model->Initialize();
        // The model and the popup services are provided before Build, so they are in place when
        // the views are created.
        scope.BindInstance(*model);
        ProvidePopupServices();
        // Popups after the HUD, so they draw above it.
        Build([](engine::Node& root) {
            BuildTopBar(root);
            unstack::testing::BuildHudGroups(root);
            BuildPopupLayer(root);
        });
        // Both pointers belong to the scene and are no longer valid once the destructor has
        // unloaded it.
        bar = NodeAt("Canvas/Ui/TopBar").GetComponent<TopBar>();
        manager = NodeAt("Canvas/Ui/Popups").GetComponent<PopupsManager>();
    }

    // The bar's coin counter follows the model: the scene goes first.
    ~TopBarTest() override {
        // This body runs before the members are destroyed, so the model is still alive while the
        // scene is torn down. Left to the base class, the scene would go after the model.
        for (engine::Scene* loaded : engine.Scenes()) engine.UnloadScene(*loaded);
    }

    // A tap as the platform reports it, at the centre of the node's rect.
    void Tap(const std::string& path) {
        auto* rect = NodeAt(path).GetComponent<engine::RectTransform>();
        // In a helper this assertion records the failure and returns from Tap, but the calling
        // test goes on.
        ASSERT_NE(rect, nullptr);
        auto* canvasComponent = canvas.GetComponent<engine::Canvas>();
        const engine::Vec2 screen = engine.Input().ScreenSize();
        // The input router works in screen pixels while the rect is in canvas units, so the centre
        // is converted first. Unlike Press, a tap goes to whatever lies on top at that point,
        // which the divider test depends on.
        const engine::Vec2 pixel = canvasComponent->CanvasToScreen(rect->WorldRect().Center(), screen);
        engine.Input().PointerDown(0, pixel);
        engine.Input().PointerUp(0, pixel);
    }
};

TEST_F(TopBarTest, SetupShowsTheLevelAndItsTimeWithoutCountingDown) {
    texts.service->SetLanguage(Language::zh);
    bar->Setup(true);

    EXPECT_EQ(TextAt(kLevel), "关卡 2");
    EXPECT_EQ(TextAt(kTimer), "01:30");
    EXPECT_EQ(TextAt(kStars), "0");
    Play(3.0f);
    EXPECT_EQ(TextAt(kTimer), "01:30");
    // Three seconds have been played and none counted, since the countdown waits for AddTime.
    EXPECT_EQ(bar->AllTime(), 0);
    EXPECT_FALSE(bar->IsCounting());
}

// The title is in the player's language, and a switch changes it at once without a new set-up.
TEST_F(TopBarTest, TheLevelTitleIsInThePlayersLanguage) {
    bar->Setup(true);
    EXPECT_EQ(TextAt(kLevel), "Level 2");

    texts.service->SetLanguage(Language::zh);
    EXPECT_EQ(TextAt(kLevel), "关卡 2");
    // Moving the model on to level 3 is followed by a new Setup, which brings the new number into
    // the title.
    model->TurnNextLevel();
    bar->Setup(true);
    EXPECT_EQ(TextAt(kLevel), "关卡 3");
}

TEST_F(TopBarTest, AnUntimedLevelShowsNoClockAndAnnouncesNothing) {
    bar->Setup(false);
    EXPECT_FALSE(NodeAt("Canvas/Ui/TopBar/Timer").ActiveSelf());
    EXPECT_FALSE(bar->HasClock());
    // Longer than the 90 seconds of level 2, so a clock running on unseen would have announced its
    // end by now.
    Play(200.0f);
    EXPECT_THAT(Fired("TimeIsOver"), IsEmpty());

    // The next timed level shows its clock again.
    bar->Setup(true);
    EXPECT_TRUE(NodeAt("Canvas/Ui/TopBar/Timer").ActiveSelf());
    EXPECT_EQ(TextAt(kTimer), "01:30");
}

TEST_F(TopBarTest, CountdownTicksEverySecondAndAnnouncesTheEndOnce) {
    bar->Setup(true);
    // The 60 seconds take the place of the 90 that Setup displayed instead of adding to them, so
    // the clock reads 01:00 and not 02:30.
    bar->AddTime(60);
    EXPECT_EQ(TextAt(kTimer), "01:00");

    Play(59.0f);
    EXPECT_EQ(TextAt(kTimer), "00:01");
    // AllTime counts the seconds played, the other way round from the label: 59 gone leaves 00:01.
    EXPECT_EQ(bar->AllTime(), 59);
    EXPECT_THAT(Fired("TimeIsOver"), IsEmpty());

    Play(1.0f);
    EXPECT_EQ(TextAt(kTimer), "00:00");
    EXPECT_EQ(bar->AllTime(), 60);
    EXPECT_THAT(Fired("TimeIsOver"), ElementsAre("TimeIsOver"));

    // Stopped at zero: no negative time, no second announcement.
    Play(5.0f);
    EXPECT_EQ(TextAt(kTimer), "00:00");
    EXPECT_EQ(bar->AllTime(), 60);
    EXPECT_THAT(Fired("TimeIsOver"), ElementsAre("TimeIsOver"));
    EXPECT_FALSE(bar->IsCounting());
}

TEST_F(TopBarTest, CountdownStandsStillWhileTheGameIsPaused) {
    bar->Setup(true);
    bar->AddTime(10);
    Play(3.0f);
    EXPECT_EQ(TextAt(kTimer), "00:07");

    engine.GetClock().SetTimeScale(0.0f);
    Play(5.0f);
    EXPECT_EQ(TextAt(kTimer), "00:07");
    EXPECT_EQ(bar->AllTime(), 3);

    engine.GetClock().SetTimeScale(1.0f);
    Play(1.0f);
    EXPECT_EQ(TextAt(kTimer), "00:06");
}

TEST_F(TopBarTest, SetupStopsARunningCountdownAndClearsTheLevel) {
    bar->Setup(true);
    bar->AddTime(30);
    Play(5.0f);
    // Stars and elapsed time are both made non-zero first, so the zeros after the second Setup
    // show a reset.
    scope.Bus().Fire(AddStarSignal(4));
    ASSERT_EQ(bar->AllTime(), 5);

    bar->Setup(true);
    EXPECT_EQ(bar->AllTime(), 0);
    EXPECT_EQ(bar->GetStars(), 0);
    EXPECT_EQ(TextAt(kStars), "0");
    // Playing on after the reset shows that the old countdown is gone: it would have moved the
    // label away from 01:30.
    Play(3.0f);
    EXPECT_EQ(TextAt(kTimer), "01:30");
    EXPECT_EQ(bar->AllTime(), 0);
}

TEST_F(TopBarTest, TimeShowsAsMinutesAndSecondsOfTwoDigitsAtLeast) {
    // Minutes are not wrapped into hours: 6000 / 60 gives 100 and a third digit. 125 splits into 2
    // minutes and 5 seconds, with a zero put before each.
    const std::pair<int, const char*> cases[] = {
        {60, "01:00"}, {59, "00:59"}, {0, "00:00"}, {6000, "100:00"}, {125, "02:05"}};
    for (const auto& [seconds, shown] : cases) {
        // A fresh Setup for each row keeps the time of the row before out of the result.
        bar->Setup(true);
        bar->AddTime(seconds);
        EXPECT_EQ(TextAt(kTimer), shown) << seconds;
    }
}

TEST_F(TopBarTest, StarsAddUpFromTheComboSignals) {
    bar->Setup(true);
    scope.Bus().Fire(AddStarSignal(1));
    // The signal carries an amount to add, not a new total: 1 and then 2 make 3.
    scope.Bus().Fire(AddStarSignal(2));
    EXPECT_EQ(TextAt(kStars), "3");
    EXPECT_EQ(bar->GetStars(), 3);
}

TEST_F(TopBarTest, PauseButtonClicksAndOpensThePausePopup) {
    ASSERT_TRUE(Press(kPause));
    // The order matters here as well: the click is heard before the game is paused.
    EXPECT_THAT(fired, ElementsAre("sound:click", "pause:1"));
    EXPECT_TRUE(manager->IsTop<PausePopup>());

    // Continue clicks and, with no interstitial due, resumes the game.
    ASSERT_TRUE(Press("Canvas/Ui/Popups/PausePopup/ContinueButton"));
    EXPECT_THAT(fired, ElementsAre("sound:click", "pause:1", "sound:click", "pause:0"));
    EXPECT_FALSE(manager->IsShowed<PausePopup>());
}

TEST_F(TopBarTest, PauseButtonOnlyClicksWhileAPopupIsUp) {
    ASSERT_NE(manager->Show<VictoryPopup>(), nullptr);
    // Empties the list after the popup is shown, so that what follows comes from the press alone.
    fired.clear();

    ASSERT_TRUE(Press(kPause));

    // Press reaches the button although a popup is up, so it is the button that clicks and then
    // declines to open a second popup.
    EXPECT_THAT(fired, ElementsAre("sound:click"));
    EXPECT_FALSE(manager->IsShowed<PausePopup>());
}

TEST_F(TopBarTest, PauseButtonIsSilentDuringATutorialStep) {
    scope.Bus().Fire(TutorialStartedSignal(1));
    ASSERT_TRUE(Press(kPause));
    // A tutorial step is stricter than an open popup: even the click is left out, until the end
    // signal brings both back.
    EXPECT_THAT(fired, IsEmpty());
    EXPECT_FALSE(manager->IsShowed<PausePopup>());

    scope.Bus().Fire(TutorialEndedSignal(1));
    ASSERT_TRUE(Press(kPause));
    EXPECT_THAT(fired, ElementsAre("sound:click", "pause:1"));
}

TEST_F(TopBarTest, TheDividerTakesTapsMeantForTheBarBeneathIt) {
    // This first tap proves that the point hits the button when nothing covers it. Without it, the
    // silence further down could just mean that the tap missed.
    Tap(kPause);
    ASSERT_TRUE(manager->IsTop<PausePopup>());
    manager->Hide<PausePopup>();

    ASSERT_NE(manager->Show<VictoryPopup>(), nullptr);
    fired.clear();
    Tap(kPause);
    // Not even a click is heard, unlike with Press in the test above, because the tap stops at the
    // popup layer and never gets to the button.
    EXPECT_THAT(fired, IsEmpty());
    EXPECT_FALSE(manager->IsShowed<PausePopup>());
}

TEST_F(TopBarTest, CountDownsForShowMoveOnRealTimeAndChangeOnlyTheLabels) {
    bar->Setup(true);
    scope.Bus().Fire(AddStarSignal(5));
    // With game time stopped, whatever still moves must be running on real time.
    engine.GetClock().SetTimeScale(0.0f);

    bar->AnimateStarsToZero(1.0f);
    bar->AnimateTimeToZero(1.0f, 0.5f);
    // The time label waits 0.5 s before it moves, so at 0.4 s it is unchanged while the stars are
    // already falling. The next 1.2 s bring the total to 1.6 s, past the 1.5 s at which the later
    // of the two ends.
    Play(0.4f);
    EXPECT_EQ(TextAt(kTimer), "01:30");
    EXPECT_NE(TextAt(kStars), "5");
    Play(1.2f);
    EXPECT_EQ(TextAt(kStars), "0");
    EXPECT_EQ(TextAt(kTimer), "00:00");
    // The label has reached 0 but the count is still 5, so the level's result can be read during
    // or after the show.
    EXPECT_EQ(bar->GetStars(), 5);
}

}  // namespace
