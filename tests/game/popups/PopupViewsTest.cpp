#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/popups/AddHintPopup.h"
#include "game/popups/PausePopup.h"
#include "game/popups/PopupsManager.h"
#include "game/popups/RateUsPopup.h"
#include "game/popups/TimesUpPopup.h"
#include "game/popups/VictoryPopup.h"
#include "game/scenes/PopupViews.h"
#include "tests/game/popups/UiFixture.h"

using namespace unstack;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

struct PopupViewsTest : unstack::testing::UiFixture {
    bool serviced = (ProvidePopupServices(), true);
    engine::Node& layer = Build([](engine::Node& root) {
        unstack::testing::BuildHudGroups(root);
        BuildPopupLayer(root);
    });
    PopupsManager& manager = *layer.Find("Popups")->GetComponent<PopupsManager>();
};

TEST_F(PopupViewsTest, NextLevelAdvancesThenBuildsTheLevelThenClosesAndResumes) {
    VictoryPopup* victory = manager.Show<VictoryPopup>();
    ASSERT_NE(victory, nullptr);
    victory->Setup(7);
    EXPECT_EQ(victory->StarsCount, 7);
    EXPECT_EQ(TextAt("Canvas/Ui/Popups/VictoryPopup/StarsText"), "7");

    // While StartGame is delivered the popup is still open, so the next level is set up paused.
    bool openDuringStart = false;
    // Looks at the stack from inside the delivery, because after the press the popup is closed and
    // the order could no longer be seen.
    scope.Bus().Subscribe<StartGameSignal>(std::function<void(const StartGameSignal&)>(
        [&](const StartGameSignal&) { openDuringStart = manager.IsShowed<VictoryPopup>(); }));
    // Drops the pause signal sent when the popup opened.
    fired.clear();

    // No chest is due and no video is ready: the way on shows once the stars have flown.
    EXPECT_FALSE(Press("Canvas/Ui/Popups/VictoryPopup/SecondNextLevel"));
    Play(3.0f);
    EXPECT_THAT(fired, IsEmpty());
    ASSERT_TRUE(Press("Canvas/Ui/Popups/VictoryPopup/SecondNextLevel"));

    // The order is the rule here: LevelComplete moves progress on before StartGame builds a level
    // from it, and the resume comes last, once the popup has closed.
    EXPECT_THAT(fired, ElementsAre("sound:click", "LevelComplete", "StartGame", "pause:0"));
    EXPECT_TRUE(openDuringStart);
    EXPECT_FALSE(manager.IsShowed<VictoryPopup>());
    EXPECT_FALSE(victory->GetNode().ActiveSelf());
}

// Each first-form popup closes from its button and leaves the game running. The pause popup's
// continue clicks; with no interstitial due it closes at once.
TEST_F(PopupViewsTest, EachPopupClosesFromItsButton) {
    struct Case {
        std::string button;
        std::function<Popup*()> open;
        std::vector<std::string> fired;
    };
    const std::vector<Case> cases = {
        {"PausePopup/ContinueButton",
         [&] { return manager.Show<PausePopup>(); },
         {"pause:1", "sound:click", "pause:0"}},
        {"RateUsPopup/CloseButton", [&] { return manager.Show<RateUsPopup>(); }, {"pause:1", "pause:0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        fired.clear();
        Popup* popup = c.open();
        ASSERT_NE(popup, nullptr);
        ASSERT_TRUE(Press("Canvas/Ui/Popups/" + c.button));
        EXPECT_FALSE(manager.IsShowed(popup));
        EXPECT_FALSE(popup->GetNode().ActiveSelf());
        EXPECT_EQ(fired, c.fired);
    }
}

TEST_F(PopupViewsTest, ButtonsOfAHiddenPopupDoNotRespond) {
    // Shows that the button exists, so the refused press below is due to the hidden popup and not
    // to a wrong path.
    ASSERT_NE(ButtonAt("Canvas/Ui/Popups/VictoryPopup/SecondNextLevel"), nullptr);
    EXPECT_FALSE(Press("Canvas/Ui/Popups/VictoryPopup/SecondNextLevel"));
    EXPECT_THAT(fired, IsEmpty());
}

}  // namespace
