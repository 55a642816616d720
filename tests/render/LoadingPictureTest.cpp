#include <gtest/gtest.h>

#include "engine/scene/Node.h"
#include "engine/ui/Label.h"
#include "game/boot/GameApplication.h"
#include "tests/render/PictureFixture.h"

namespace unstack::testing {
namespace {

using LoadingPicture = PictureTest;

// A first run: the consent popup stands over the dimmed loading scene, its accept button green.
TEST_F(LoadingPicture, AFirstRunShowsTheConsentPopupOverTheLoadingScene) {
    StartLoading(0.5f);
    if (!shell) GTEST_SKIP();
    const Picture picture = Render();
    const auto [amin, amax] = PixelRect(Find("Canvas/Popups/GDPRPopup/AcceptButton"));
    const engine::Vec4 accept = picture.Mean(amin + 12.0f, amax - 12.0f);
    EXPECT_GT(accept.g, accept.r + 0.15f);
    EXPECT_GT(accept.g, accept.b + 0.15f);
    // The panel is light, the dimmed scene around it dark.
    const auto [pmin, pmax] = PixelRect(Find("Canvas/Popups/GDPRPopup"));
    const engine::Vec4 panel =
        picture.Mean(pmin + engine::Vec2(40.0f, 130.0f), pmin + engine::Vec2(120.0f, 200.0f));
    const engine::Vec4 around = picture.Mean({0, 880}, {60, 950});
    EXPECT_GT(panel.r + panel.g + panel.b, 2.6f);
    EXPECT_LT(around.r + around.g + around.b, panel.r + panel.g + panel.b - 0.8f);
}

// Accepted: the name, the orange cubes over the sky and a bar part-filled in blue.
TEST_F(LoadingPicture, AfterConsentTheTitleTheCubesAndAFillingBarShow) {
    StartLoading(0.5f);
    if (!shell) GTEST_SKIP();
    const auto [amin, amax] = PixelRect(Find("Canvas/Popups/GDPRPopup/AcceptButton"));
    const engine::Vec2 tap = (amin + amax) * 0.5f;
    shell->PointerDown(0, tap);
    shell->PointerUp(0, tap);
    Play(1.0f);
    ASSERT_FALSE(shell->App().InGameScene());
    const Picture picture = Render();

    // The cubes stand in the middle of the screen: orange, well apart from the blue sky.
    const engine::Vec4 sky = picture.Mean({20, 560}, {60, 600});
    EXPECT_GT(sky.b, sky.r);
    int orange = 0;
    for (int y = 300; y < 620; y += 4) {
        for (int x = 120; x < 420; x += 4) {
            const engine::Vec4 c = picture.At(x, y);
            if (c.r > 0.7f && c.b < 0.45f) ++orange;
        }
    }
    EXPECT_GT(orange, 300);

    const auto [fmin, fmax] = PixelRect(Find("Canvas/LoadingBar/Fill"));
    const float mid = (fmin.y + fmax.y) * 0.5f;
    const engine::Vec4 filled = picture.Mean({fmin.x + 8.0f, mid - 4.0f}, {fmin.x + 30.0f, mid + 4.0f});
    const engine::Vec4 empty = picture.Mean({fmax.x - 30.0f, mid - 4.0f}, {fmax.x - 8.0f, mid + 4.0f});
    EXPECT_GT(filled.b, filled.r + 0.25f);
    EXPECT_GT(filled.b - filled.r, empty.b - empty.r + 0.15f) << "the right end is still the bare track";

    engine::Node& title = Find("Canvas/Title");
    title.GetComponent<engine::Label>()->text.clear();
    const Picture untitled = Render();
    const auto [tmin, tmax] = PixelRect(title);
    EXPECT_GT(picture.Differences(untitled, tmin, tmax), 1000u);
}

}  // namespace
}  // namespace unstack::testing
