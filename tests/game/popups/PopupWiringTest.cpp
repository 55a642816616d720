#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/popups/ChestPopup.h"
#include "game/popups/DeveloperPopup.h"
#include "game/popups/LosePopup.h"
#include "game/popups/MultiplyContainer.h"
#include "game/popups/PausePopup.h"
#include "game/popups/PopupsManager.h"
#include "game/popups/RateUsPopup.h"
#include "game/popups/RevivePopup.h"
#include "game/popups/VictoryPopup.h"
#include "game/scenes/PopupViews.h"
#include "tests/game/popups/UiFixture.h"
#include "tests/support/FakeDevice.h"
#include "tests/support/GameHarness.h"

using namespace unstack;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace {

// The game scene's popup layer with one fault in its wiring, made after the view builders ran and
// before the layer is injected, as a builder that forgot a part would leave it.
struct WiringCase {
    const char* what;
    std::string fault;  // the line that names the popup and the part
    std::function<Popup*(PopupsManager&)> open;
    bool services = true;  // the popups' services bound in the scope
    bool hud = true;       // the HUD's groups built beside the layer
    std::function<void(engine::Node& layer)> breakIt = {};
};

template <class T>
T& PopupIn(engine::Node& layer) {
    return *layer.Find(PopupsManager::PopupName<T>())->template GetComponent<T>();
}

const std::vector<WiringCase>& Cases() {
    static const std::vector<WiringCase> cases = {
        {"NoServices", "VictoryPopup: no GameDataModel",
         [](PopupsManager& m) { return m.Show<VictoryPopup>(); }, false},
        {"NoLabel", "ChestPopup: no AwardCount label", [](PopupsManager& m) { return m.Show<ChestPopup>(); },
         true, true, [](engine::Node& layer) { PopupIn<ChestPopup>(layer).AwardCount = nullptr; }},
        {"NoLabelOfTheSharedOffer", "LosePopup: no CoinsText label",
         [](PopupsManager& m) { return m.Show<LosePopup>(); }, true, true,
         [](engine::Node& layer) { PopupIn<LosePopup>(layer).CoinsText = nullptr; }},
        {"NoPartOfAPart", "VictoryPopup: no MultiplyContainer.Arrow node",
         [](PopupsManager& m) { return m.Show<VictoryPopup>(); }, true, true,
         [](engine::Node& layer) { PopupIn<VictoryPopup>(layer).MultiplyContainer->Arrow = nullptr; }},
        {"NoEntryOfAList", "RateUsPopup: no Stars[2] image",
         [](PopupsManager& m) { return m.Show<RateUsPopup>(); }, true, true,
         [](engine::Node& layer) { PopupIn<RateUsPopup>(layer).Stars[2] = nullptr; }},
        // The developer popup finds the HUD's groups by name beside the layer.
        {"NoHud", "DeveloperPopup: no TopBar group",
         [](PopupsManager& m) { return m.Show<DeveloperPopup>(); }, true, false},
    };
    return cases;
}

struct PopupWiringTest : unstack::testing::UiFixture, ::testing::WithParamInterface<WiringCase> {
    unstack::testing::FakeDevice device;

    // Builds the layer with the case's fault, in a build of the kind given.
    void BuildLayer(bool development) {
        device.developmentBuild = development;
        scope.BindInstance<engine::IDevice>(device);
        const WiringCase& c = GetParam();
        if (c.services) ProvidePopupServices();
        Build([&c](engine::Node& root) {
            if (c.hud) unstack::testing::BuildHudGroups(root);
            engine::Node& layer = BuildPopupLayer(root);
            if (c.breakIt) c.breakIt(layer);
        });
    }
    PopupsManager& Manager() { return *NodeAt("Canvas/Ui/Popups").GetComponent<PopupsManager>(); }
    std::string PopupName() const { return GetParam().fault.substr(0, GetParam().fault.find(':')); }
};

// A development build does not get past the popup: the scene is never built.
TEST_P(PopupWiringTest, ADevelopmentBuildStopsAtTheFaultNamingPopupAndPart) {
    try {
        BuildLayer(/*development=*/true);
        ADD_FAILURE() << "the layer was built";
    } catch (const engine::DiError& error) {
        EXPECT_THAT(error.what(), HasSubstr(GetParam().fault));
    }
}

// A release build logs the fault and goes on without that popup; the others still open.
TEST_P(PopupWiringTest, AReleaseBuildLogsTheFaultAndKeepsThatPopupClosed) {
    engine::LogCapture log;
    BuildLayer(/*development=*/false);
    EXPECT_TRUE(log.Contains(GetParam().fault, engine::LogLevel::Error));

    EXPECT_EQ(GetParam().open(Manager()), nullptr);
    EXPECT_TRUE(log.Contains("Window not opened, it is not wired - " + PopupName(), engine::LogLevel::Error));
    EXPECT_THAT(Fired("pause"), IsEmpty());

    EXPECT_NE(Manager().Show<RevivePopup>(), nullptr);
}

std::string CaseName(const ::testing::TestParamInfo<WiringCase>& c) {
    return c.param.what;
}

INSTANTIATE_TEST_SUITE_P(Faults, PopupWiringTest, ::testing::ValuesIn(Cases()), &CaseName);

// The layer as the view builders make it is complete: a development build gets past every popup,
// and each one opens.
struct WiredLayerTest : unstack::testing::UiFixture {
    unstack::testing::FakeDevice device;
};

TEST_F(WiredLayerTest, TheGameScenesLayerStartsInADevelopmentBuildAndEveryPopupOpens) {
    device.developmentBuild = true;
    scope.BindInstance<engine::IDevice>(device);
    ProvidePopupServices();
    engine::LogCapture log;
    engine::Node& layer = Build([](engine::Node& root) {
        unstack::testing::BuildHudGroups(root);
        BuildPopupLayer(root);
    });
    auto& manager = *layer.Find("Popups")->GetComponent<PopupsManager>();
    ASSERT_EQ(manager.Popups.size(), 11u);
    for (Popup* popup : manager.Popups) {
        const std::string name = popup->GetNode().Name();
        EXPECT_EQ(manager.ShowNamed(name), popup) << name;
        manager.Hide(popup);
    }
    for (const engine::LogLine& line : log.Lines())
        EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
}

// The manager's own fault, in a release build: the whole layer stays hidden and opens nothing.
TEST_F(WiredLayerTest, ALayerWhoseManagerHasNoDividerStaysHiddenAndOpensNothing) {
    scope.BindInstance<engine::IDevice>(device);
    ProvidePopupServices();
    engine::LogCapture log;
    engine::Node& ui = Build([](engine::Node& root) {
        unstack::testing::BuildHudGroups(root);
        BuildPopupLayer(root).GetComponent<PopupsManager>()->PopupDivider = nullptr;
    });
    EXPECT_TRUE(log.Contains("PopupsManager: no PopupDivider node", engine::LogLevel::Error));
    engine::Node& layer = *ui.Find("Popups");
    EXPECT_FALSE(layer.ActiveSelf());

    EXPECT_EQ(layer.GetComponent<PopupsManager>()->Show<PausePopup>(), nullptr);
    EXPECT_TRUE(log.Contains("Window not opened, the popup layer is not wired - PausePopup",
                             engine::LogLevel::Error));
    EXPECT_THAT(fired, IsEmpty());
}

// The same in the game itself, from the loading scene's consent popup to the game scene's popups
// and their HUD groups: the start logs no error.
TEST(PopupWiring, TheGameStartsWithEveryPopupWired) {
    unstack::testing::GameHarness game;
    ASSERT_TRUE(game.InGameScene());
    for (const engine::LogLine& line : game.Log().Lines())
        EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
}

}  // namespace
