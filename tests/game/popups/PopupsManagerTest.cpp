/*
 * Tests the stack of popups that the manager keeps: opening, covering, closing, refusing and
 * handing on the shared instance. The fixture binds the services, builds the layer and then finds
 * the manager and divider in it, so its members depend on their declaration order. The tests drive
 * the manager through Show and Hide and compare the open list, the active nodes, the draw order
 * and the recorded events. In those events pause:1 marks a pause and pause:0 the return to play,
 * so their order and number show when the game stops and resumes.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/Image.h"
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

// A kind no scene registers.
class MissingPopup : public Popup {};

// Counts how often its view turns on and how often it is shown.
class CountingPopup : public Popup {
public:
    // Stays at 0 until the popup first opens, because AddCountingPopup turns the node off before
    // it adds the component.
    int enables = 0;
    int shows = 0;
    void Show() override {
        // The base call keeps the normal opening behaviour, so the counter only adds to it.
        Popup::Show();
        ++shows;
    }

protected:
    void OnEnable() override { ++enables; }
};

// The game scene's popup layer over the HUD's groups, with the popups' services.
void BuildLayer(engine::Node& root) {
    // The groups have to exist before the layer, since the developer popup looks them up by name
    // when it is wired.
    unstack::testing::BuildHudGroups(root);
    BuildPopupLayer(root);
}

struct PopupsManagerTest : unstack::testing::UiFixture {
    // Members are initialised in declaration order, so this placeholder binds the services before
    // the next member builds the layer that resolves them. Moving it below `layer` would leave the
    // popups without their models.
    bool serviced = (ProvidePopupServices(), true);
    engine::Node& layer = Build(&BuildLayer);
    PopupsManager& manager = *layer.Find("Popups")->GetComponent<PopupsManager>();
    engine::Node& divider = NodeAt("Canvas/Ui/Popups/Divider");

    template <class T>
    T& PopupOf() {
        // Relies on a popup's node carrying the name of its kind. There is no null check, so ask
        // only for kinds that the layer holds.
        return *NodeAt("Canvas/Ui/Popups/" + PopupsManager::PopupName<T>()).template GetComponent<T>();
    }

    // The popup layer's children by name, in draw order.
    std::vector<std::string> DrawOrder() const {
        std::vector<std::string> names;
        for (engine::Node* child : manager.GetNode().Children()) names.push_back(child->Name());
        return names;
    }
    // Counts back from the last child, which is drawn on top: with five children, 0 gives index 4
    // and 1 gives index 3. The argument must be below the number of children, or the unsigned
    // index wraps.
    std::string TopOfDrawOrder(std::size_t fromEnd) const {
        const auto order = DrawOrder();
        return order[order.size() - 1 - fromEnd];
    }

    // A registered test popup whose view starts hidden, as the manager leaves every popup.
    CountingPopup& AddCountingPopup() {
        engine::Node& node = manager.GetNode().CreateChild("CountingPopup");
        node.SetActive(false);
        auto& popup = node.AddComponent<CountingPopup>();
        // The manager finds popups through this list; a child node alone would not be enough for
        // Show to open it.
        manager.Popups.push_back(&popup);
        return popup;
    }
};

TEST_F(PopupsManagerTest, WakesWithEveryPopupHiddenAndNothingOpen) {
    EXPECT_EQ(PopupsManager::Instance.Get(), &manager);
    // One popup of each kind, whatever kinds the scene has.
    ASSERT_FALSE(manager.Popups.empty());
    std::vector<std::string> names;
    for (Popup* popup : manager.Popups) names.push_back(popup->GetNode().Name());
    // Sorting puts equal names side by side, which is what adjacent_find needs to detect a
    // duplicate.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end());
    for (Popup* popup : manager.Popups)
        EXPECT_FALSE(popup->GetNode().ActiveSelf()) << popup->GetNode().Name();
    EXPECT_FALSE(divider.ActiveSelf());
    EXPECT_THAT(manager.OpenWindows(), IsEmpty());
    // Asking for the base kind matches any popup, so false here means that the stack is empty.
    EXPECT_FALSE(manager.IsTop<Popup>());
    EXPECT_FALSE(manager.IsShowed<Popup>());
    EXPECT_THAT(fired, IsEmpty());

    // The backdrop covers the canvas and catches taps, so nothing beneath it gets them.
    auto* backdrop = divider.GetComponent<engine::Image>();
    ASSERT_NE(backdrop, nullptr);
    EXPECT_TRUE(backdrop->raycastTarget);
    // An alpha below 1 leaves the game visible behind the popup.
    EXPECT_LT(backdrop->color.a, 1.0f);
}

TEST_F(PopupsManagerTest, ShowOpensThePopupOverTheDividerAndPausesWhileItGrowsOnRealTime) {
    VictoryPopup* victory = manager.Show<VictoryPopup>();

    ASSERT_EQ(victory, &PopupOf<VictoryPopup>());
    EXPECT_TRUE(victory->GetNode().ActiveInHierarchy());
    EXPECT_TRUE(divider.ActiveSelf());
    EXPECT_EQ(TopOfDrawOrder(0), "VictoryPopup");
    // The divider sits directly under the top popup, so it covers everything else in the layer
    // without blocking the popup's own buttons.
    EXPECT_EQ(TopOfDrawOrder(1), "Divider");
    EXPECT_THAT(fired, ElementsAre("pause:1"));
    EXPECT_TRUE(manager.IsShowed<VictoryPopup>());
    EXPECT_TRUE(manager.IsShowed(victory));
    EXPECT_TRUE(manager.IsTop<VictoryPopup>());
    EXPECT_FALSE(manager.IsShowed<RateUsPopup>());

    // The game's clock stands still under a popup; the entrance still plays.
    EXPECT_EQ(victory->GetNode().LocalScale(), engine::Vec3(0.0f));
    // With a scale of 0 an entrance driven by game time would stay at size 0. The popup must be
    // past half size after 0.15 seconds and at full size 0.2 seconds later.
    engine.GetClock().SetTimeScale(0.0f);
    Play(0.15f, 0.05f);
    const float halfway = victory->GetNode().LocalScale().x;
    EXPECT_GT(halfway, 0.5f);
    Play(0.2f, 0.05f);
    EXPECT_FLOAT_EQ(victory->GetNode().LocalScale().x, 1.0f);
}

TEST_F(PopupsManagerTest, ASecondPopupHidesTheFirstAndClosingThemInTurnUnpausesOnce) {
    CountingPopup& first = AddCountingPopup();
    ASSERT_EQ(manager.Show<CountingPopup>(), &first);
    ASSERT_NE(manager.Show<RateUsPopup>(), nullptr);
    auto& rate = PopupOf<RateUsPopup>();

    EXPECT_FALSE(first.GetNode().ActiveSelf());
    EXPECT_TRUE(rate.GetNode().ActiveSelf());
    EXPECT_EQ(TopOfDrawOrder(0), "RateUsPopup");
    EXPECT_EQ(TopOfDrawOrder(1), "Divider");
    // The list runs from the bottom of the stack to the top.
    EXPECT_THAT(manager.OpenWindows(), ElementsAre(&first, &rate));
    EXPECT_TRUE(manager.IsTop<RateUsPopup>());
    // Each opening fires its own pause, even when the game is already paused.
    EXPECT_THAT(fired, ElementsAre("pause:1", "pause:1"));

    manager.Hide(&rate);
    // The one below is the top again: its view turns back on, but it is not shown again.
    EXPECT_TRUE(first.GetNode().ActiveSelf());
    // One enable comes from opening and one from being uncovered, while Show ran just for the
    // first.
    EXPECT_EQ(first.enables, 2);
    EXPECT_EQ(first.shows, 1);
    EXPECT_FALSE(rate.GetNode().ActiveSelf());
    EXPECT_EQ(TopOfDrawOrder(0), "CountingPopup");
    EXPECT_EQ(TopOfDrawOrder(1), "Divider");
    EXPECT_TRUE(divider.ActiveSelf());
    // Closing a popup with another still beneath it fires nothing; the game resumes when the stack
    // empties.
    EXPECT_THAT(fired, ElementsAre("pause:1", "pause:1"));

    manager.Hide(&first);
    EXPECT_FALSE(divider.ActiveSelf());
    EXPECT_FALSE(first.GetNode().ActiveSelf());
    EXPECT_THAT(fired, ElementsAre("pause:1", "pause:1", "pause:0"));
    EXPECT_FALSE(manager.IsTop<Popup>());
}

TEST_F(PopupsManagerTest, HideOfAKindClosesTheLowestOpenOne) {
    ASSERT_NE(manager.Show<VictoryPopup>(), nullptr);
    ASSERT_NE(manager.Show<PausePopup>(), nullptr);

    manager.Hide<Popup>();  // every popup is of kind Popup: the bottom one goes
    EXPECT_THAT(manager.OpenWindows(), ElementsAre(&PopupOf<PausePopup>()));
    // The closed popup lay beneath this one, so the top of the stack stays as it was.
    EXPECT_TRUE(PopupOf<PausePopup>().GetNode().ActiveSelf());
    EXPECT_THAT(Fired("pause"), ElementsAre("pause:1", "pause:1"));

    manager.Hide<VictoryPopup>();  // not open: nothing happens
    EXPECT_THAT(manager.OpenWindows(), ElementsAre(&PopupOf<PausePopup>()));

    manager.Hide<PausePopup>();
    EXPECT_THAT(manager.OpenWindows(), IsEmpty());
    EXPECT_THAT(Fired("pause"), ElementsAre("pause:1", "pause:1", "pause:0"));
}

TEST_F(PopupsManagerTest, ACloseActionThatOpensAnotherPopupKeepsTheGamePaused) {
    auto* victory = manager.Show<VictoryPopup>();
    ASSERT_NE(victory, nullptr);
    bool openedDuringClose = false;
    victory->AddOnCloseAction([&] {
        // Still in the stack while its action runs, so the new popup lands above it.
        EXPECT_TRUE(manager.IsShowed(victory));
        // The stack is now VictoryPopup, TimesUpPopup. Hide then removes the lower entry, and as
        // one popup is left, no pause:0 follows.
        openedDuringClose = manager.Show<TimesUpPopup>() != nullptr;
    });

    manager.Hide(victory);

    EXPECT_TRUE(openedDuringClose);
    EXPECT_THAT(manager.OpenWindows(), ElementsAre(&PopupOf<TimesUpPopup>()));
    EXPECT_TRUE(PopupOf<TimesUpPopup>().GetNode().ActiveSelf());
    EXPECT_FALSE(victory->GetNode().ActiveSelf());
    EXPECT_TRUE(divider.ActiveSelf());
    EXPECT_EQ(TopOfDrawOrder(0), "TimesUpPopup");
    EXPECT_EQ(TopOfDrawOrder(1), "Divider");
    EXPECT_THAT(fired, ElementsAre("pause:1", "pause:1"));
}

TEST_F(PopupsManagerTest, OnlyTheLastCloseActionRunsAndOnlyOnce) {
    auto* hint = manager.Show<AddHintPopup>();
    ASSERT_NE(hint, nullptr);
    std::vector<std::string> ran;
    hint->AddOnCloseAction([&] { ran.push_back("first"); });
    // A later action replaces the earlier one instead of joining it.
    hint->AddOnCloseAction([&] { ran.push_back("second"); });

    manager.Hide(hint);
    EXPECT_THAT(ran, ElementsAre("second"));

    // Reopening the same popup shows that the action was dropped once it ran; otherwise "second"
    // would be listed twice.
    ASSERT_EQ(manager.Show<AddHintPopup>(), hint);
    manager.Hide(hint);
    EXPECT_THAT(ran, ElementsAre("second"));
}

TEST_F(PopupsManagerTest, ClosingAPopupThatIsNotOpenDoesNothing) {
    auto* pause = manager.Show<PausePopup>();
    ASSERT_NE(pause, nullptr);
    manager.Hide(pause);
    // Drops the pause:1 and pause:0 of the normal open and close, so anything recorded later comes
    // from the calls below.
    fired.clear();

    manager.Hide(pause);
    manager.Hide(&PopupOf<VictoryPopup>());  // never opened
    manager.Hide(nullptr);

    EXPECT_THAT(fired, IsEmpty());
    EXPECT_FALSE(divider.ActiveSelf());
    EXPECT_FALSE(pause->GetNode().ActiveSelf());
}

TEST_F(PopupsManagerTest, OpeningAnOpenKindIsRefusedAndChangesNothing) {
    auto* victory = manager.Show<VictoryPopup>();
    ASSERT_NE(victory, nullptr);
    engine::LogCapture log;

    // A null result also means refused, so a caller cannot take it as proof that the popup is
    // closed.
    EXPECT_EQ(manager.Show<VictoryPopup>(), nullptr);

    EXPECT_TRUE(log.Contains("Popup already opened", engine::LogLevel::Info));
    EXPECT_THAT(fired, ElementsAre("pause:1"));
    EXPECT_THAT(manager.OpenWindows(), ElementsAre(victory));
}

TEST_F(PopupsManagerTest, OpeningAKindTheSceneLacksWarnsAndDoesNotPause) {
    engine::LogCapture log;

    EXPECT_EQ(manager.Show<MissingPopup>(), nullptr);

    EXPECT_TRUE(log.Contains("Window not found - MissingPopup", engine::LogLevel::Warning));
    EXPECT_THAT(fired, IsEmpty());
    EXPECT_FALSE(divider.ActiveSelf());
    // The name is the bare class name without its namespace, the same text that names the nodes
    // and appears in the log.
    EXPECT_EQ(PopupsManager::PopupName<VictoryPopup>(), "VictoryPopup");
}

TEST_F(PopupsManagerTest, InstanceStaysWithTheFirstManagerUntilItIsDestroyed) {
    // The first scene stays loaded, so two managers are alive at once.
    engine::Scene& loading = engine.LoadScene("Next");
    engine::Node& other = loading.CreateNode("Canvas");
    engine::Node& secondLayer = scope.InstantiateTemplate(&BuildLayer, other, "Ui");
    auto* second = secondLayer.Find("Popups")->GetComponent<PopupsManager>();
    EXPECT_EQ(PopupsManager::Instance.Get(), &manager);

    // This destroys the first manager with its nodes, so the fixture's `manager`, `layer` and
    // `divider` must not be used from here on.
    engine.UnloadScene(scene);
    EXPECT_FALSE(PopupsManager::Instance);

    // The next manager to wake takes over; the one already awake does not.
    engine::Node& thirdLayer = scope.InstantiateTemplate(&BuildLayer, other, "Ui2");
    auto* third = thirdLayer.Find("Popups")->GetComponent<PopupsManager>();
    EXPECT_EQ(PopupsManager::Instance.Get(), third);
    EXPECT_NE(second, third);
}

}  // namespace
