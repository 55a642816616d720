#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/scene/Node.h"
#include "game/popups/PopupsManager.h"
#include "game/popups/VictoryPopup.h"
#include "tests/render/PictureFixture.h"

namespace unstack::testing {
namespace {

// With UNSTACK_PICTURES set to a folder, the pictures are written there to be looked at.
void Keep(const Picture& picture, const std::string& name) {
    if (const char* folder = std::getenv("UNSTACK_PICTURES")) picture.Save(std::string(folder) + "/" + name);
}

TEST_F(PictureTest, AWinShowsTheStarsFlyingIntoTheChestAndThenTheWayOn) {
    StartAt(2);
    PopupsManager* manager = PopupsManager::Instance.Get();
    ASSERT_NE(manager, nullptr);
    VictoryPopup* victory = manager->Show<VictoryPopup>();
    ASSERT_NE(victory, nullptr);
    victory->Setup(5);
    const std::string path = "Canvas/Popups/VictoryPopup/";

    Play(0.6f);
    const Picture filling = Render();
    Keep(filling, "victory-0.6.png");
    // The way on is not drawn yet: where it will be, the panel's light body shows.
    const auto [nextMin, nextMax] = PixelRect(Find(path + "SecondNextLevel"));
    const engine::Vec4 before = filling.Mean(nextMin, nextMax);
    EXPECT_GT(before.r + before.g + before.b, 2.4f);

    Play(0.9f);  // the stars are in flight
    const Picture flying = Render();
    Keep(flying, "victory-1.5.png");
    engine::Node& layer = Find(path + "FlyingStars");
    EXPECT_GT(layer.ChildCount(), 0u);
    layer.SetActive(false);
    const Picture still = Render();
    layer.SetActive(true);
    const auto [panelMin, panelMax] = PixelRect(Find("Canvas/Popups/VictoryPopup"));
    EXPECT_GT(flying.Differences(still, panelMin, panelMax), 200u) << "the flying stars are drawn";

    Play(1.5f);
    const Picture done = Render();
    Keep(done, "victory-3.0.png");
    // A green button now, its caption in light text.
    const engine::Vec4 button = done.Mean(nextMin, nextMax);
    EXPECT_GT(button.g, button.r);
    EXPECT_GT(button.g, button.b);
    EXPECT_GT(done.Differences(filling, nextMin, nextMax), 2000u);
}

}  // namespace
}  // namespace unstack::testing
