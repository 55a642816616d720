#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/data/AppSettings.h"
#include "game/popups/GDPRPopup.h"
#include "game/popups/PopupsManager.h"
#include "game/popups/RateUsPopup.h"
#include "game/scenes/PopupViews.h"
#include "tests/game/popups/UiFixture.h"

using namespace unstack;

namespace {

// The popup layer with the app's settings but no device bound: nothing can open an address.
struct NoDeviceTest : unstack::testing::UiFixture {
    AppSettings settings = [] {
        AppSettings s;
        s.PrivacyPolicyUrl = "https://unstack.example/privacy";
        return s;
    }();
    bool bound = (scope.BindInstance<AppSettings>(settings), ProvidePopupServices(), true);
    engine::Node& layer = Build([](engine::Node& root) {
        unstack::testing::BuildHudGroups(root);
        BuildPopupLayer(root);
    });
    PopupsManager& manager = *layer.Find("Popups")->GetComponent<PopupsManager>();
};

TEST_F(NoDeviceTest, TheLinksAndTheStorePageLogOneLineEachAndTheGameGoesOn) {
    engine::LogCapture log;
    ASSERT_NE(manager.Show<GDPRPopup>(), nullptr);
    ASSERT_TRUE(Press("Canvas/Ui/Popups/GDPRPopup/TermsButton"));
    ASSERT_TRUE(Press("Canvas/Ui/Popups/GDPRPopup/PrivacyButton"));
    // No terms page of its own: the terms link leads to the privacy policy too.
    EXPECT_EQ(log.Count("GDPRPopup: terms: nothing here can open https://unstack.example/privacy"), 1);
    EXPECT_EQ(log.Count("GDPRPopup: privacy policy: nothing here can open https://unstack.example/privacy"), 1);
    EXPECT_TRUE(manager.IsShowed<GDPRPopup>());
    manager.Hide<GDPRPopup>();

    // Five stars with no store to open: thanks, and the popup goes a moment later.
    ASSERT_NE(manager.Show<RateUsPopup>(), nullptr);
    ASSERT_TRUE(Press("Canvas/Ui/Popups/RateUsPopup/Star4"));
    ASSERT_TRUE(Press("Canvas/Ui/Popups/RateUsPopup/RateButton"));
    EXPECT_EQ(log.Count("RateUsPopup: no device to open the store page"), 1);
    EXPECT_TRUE(layer.Find("Popups/RateUsPopup/Thanks")->ActiveInHierarchy());
    EXPECT_TRUE(manager.IsShowed<RateUsPopup>());
    for (int i = 0; i < 100; ++i) engine.Frame(1.0f / 60.0f);
    EXPECT_FALSE(manager.IsShowed<RateUsPopup>());
}

}  // namespace
