#include <gtest/gtest.h>

#include <algorithm>

#include "engine/Engine.h"
#include "engine/input/KeyRouter.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "tests/render/PictureFixture.h"

namespace unstack::testing {
namespace {

// The darkest pixel of the row `y` from x0 to x1, as a luminance from 0 to 1.
float Darkest(const Picture& p, int x0, int x1, int y) {
    float least = 1.0f;
    for (int x = x0; x <= x1; ++x) {
        const engine::Vec4 c = p.At(x, y);
        least = std::min(least, 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b);
    }
    return least;
}

// Tab on the pause popup puts a ring round its focused button and only round it: a deep band just
// outside the button's edge, dark against the pale panel, gone again when the focus moves on.
TEST_F(PictureTest, TheFocusRingOutlinesTheFocusedButtonOnThePausePanel) {
    StartAt(7);
    ASSERT_TRUE(shell->OpenPopup("PausePopup"));
    Play(0.8f);
    const Picture plain = Render();

    auto& keys = shell->Engine().Keys();
    engine::Node& cont = Find("Canvas/Popups/PausePopup/ContinueButton");
    engine::Node& restart = Find("Canvas/Popups/PausePopup/RestartButton");
    while (keys.Focused() != cont.GetComponent<engine::Button>()) {
        shell->KeyDown(engine::Key::Tab, false);
        ASSERT_NE(keys.Focused(), nullptr);
    }
    Play(0.1f);
    const Picture focused = Render();

    const auto [min, max] = PixelRect(cont);
    // Beside the button's left end, up to a dozen pixels out, where only the ring can be.
    const int x0 = static_cast<int>(min.x) - 12;
    const int x1 = static_cast<int>(min.x) - 1;
    const int y = static_cast<int>((min.y + max.y) * 0.5f);
    EXPECT_GT(Darkest(plain, x0, x1, y), 0.8f) << "the pale panel there";
    EXPECT_LT(Darkest(focused, x0, x1, y), 0.3f) << "the ring's deep band there";
    // Nothing on the button's face changes (its round ends aside, which the ring follows), and no
    // other button gets a ring.
    const engine::Vec2 face(max.y - min.y, 4.0f);
    EXPECT_EQ(focused.Differences(plain, min + face, max - face), 0u);
    const auto [rMin, rMax] = PixelRect(restart);
    EXPECT_EQ(focused.Differences(plain, rMin, rMax), 0u);

    shell->KeyDown(engine::Key::Tab, false);  // on to Restart
    Play(0.1f);
    const Picture moved = Render();
    EXPECT_GT(Darkest(moved, x0, x1, y), 0.8f);
    EXPECT_LT(Darkest(moved, static_cast<int>(rMin.x) - 12, static_cast<int>(rMin.x) - 1,
                      static_cast<int>((rMin.y + rMax.y) * 0.5f)),
              0.3f);
}

}  // namespace
}  // namespace unstack::testing
