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

}  // namespace
}  // namespace unstack
