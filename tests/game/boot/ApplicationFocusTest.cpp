#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "game/signals/BootSignals.h"
#include "tests/support/GameHarness.h"

namespace unstack {
namespace {

using ::testing::ElementsAre;

// The platform's focus changes reach the project bus as they come, repeats included, and the game
// keeps playing through them.
TEST(ApplicationFocus, EveryChangeIsFiredOnTheProjectBus) {
    testing::GameHarness game;
    std::vector<bool> seen;
    game.Project().Bus().Subscribe<ApplicationFocusSignal>(std::function<void(const ApplicationFocusSignal&)>(
        [&seen](const auto& s) { seen.push_back(s.hasFocus); }));
    game.Frame();
    game.SetFocus(false);
    game.SetFocus(false);
    game.SetFocus(true);
    EXPECT_THAT(seen, ElementsAre(false, false, true));
    ASSERT_NE(game.FreeCube(), nullptr);
}

// Focus belongs to the run, not to a scene: changes while the consent popup waits are told too,
// and the subscription made then still hears them in the game scene.
TEST(ApplicationFocus, ChangesDuringTheLoadingSceneAreFiredAndTheProjectHandlerOutlivesIt) {
    testing::GameHarness::Options options;
    options.startAtLoading = true;
    testing::GameHarness game(options);
    std::vector<bool> seen;
    game.Project().Bus().Subscribe<ApplicationFocusSignal>(std::function<void(const ApplicationFocusSignal&)>(
        [&seen](const auto& s) { seen.push_back(s.hasFocus); }));
    game.Frame();
    game.SetFocus(false);
    game.SetFocus(true);
    game.Advance(0.5f);
    ASSERT_TRUE(game.Press("Canvas/Popups/GDPRPopup/AcceptButton"));
    game.Advance(3.2f);
    ASSERT_TRUE(game.InGameScene());
    game.SetFocus(false);
    EXPECT_THAT(seen, ElementsAre(false, true, false));
}

}  // namespace
}  // namespace unstack
