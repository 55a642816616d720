/*
 * Passes GameShell::Create a factory for platform pieces and checks that the game's container
 * resolves to those same objects. A second test has the factory return nothing, which must stop
 * creation with a message.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/shell/GameShell.h"
#include "engine/di/DiContainer.h"
#include "engine/sdk/Analytics.h"
#include "engine/sdk/Device.h"
#include "engine/sdk/Haptics.h"
#include "engine/store/MemoryStore.h"
#include "game/boot/GameApplication.h"
#include "tests/support/FakeAnalytics.h"
#include "tests/support/FakeDevice.h"
#include "tests/support/FakeHaptics.h"

namespace unstack::testing {
namespace {

GameShell::Options ShellOptions() {
    GameShell::Options options;
    options.contentDir = UNSTACK_CONTENT_DIR;
    options.fontFile = UNSTACK_FONT_FILE;
    options.randomSeed = 7;
    // The browser keeps its progress in a store of its own, as here.
    options.store = std::make_shared<engine::MemoryStore>();
    return options;
}

// What the browser build does: its own device, haptics and analytics take the desktop's place,
// analytics included although the store is given (which alone would leave no analytics).
TEST(ShellPlatformDevices, ThePlatformsOwnPiecesAreTheOnesTheGameUses) {
    // Filled in when Create runs the factory. They don't own the fakes and are good while the
    // shell lives.
    FakeAnalytics* analytics = nullptr;
    FakeDevice* device = nullptr;
    FakeHaptics* haptics = nullptr;
    auto options = ShellOptions();
    options.platformDevices = [&] {
        GameShell::Options::PlatformDevices made;
        auto a = std::make_unique<FakeAnalytics>();
        auto d = std::make_unique<FakeDevice>();
        auto h = std::make_unique<FakeHaptics>();
        // The addresses are taken before the moves below, which leave a, d and h empty.
        analytics = a.get();
        device = d.get();
        haptics = h.get();
        made.analytics = std::move(a);
        made.device = std::move(d);
        made.haptics = std::move(h);
        return made;
    };
    std::string error;
    auto shell = GameShell::Create(options, error);
    ASSERT_NE(shell, nullptr) << error;
    engine::DiContainer& project = shell->App().Project();
    // Compares addresses, so an equal piece made elsewhere would not pass.
    EXPECT_EQ(project.TryResolve<engine::IAnalytics>(), analytics);
    EXPECT_EQ(project.TryResolve<engine::IDevice>(), device);
    EXPECT_EQ(project.TryResolve<engine::IHapticsDevice>(), haptics);
    // Had the factory not run, a null pointer could match a failed lookup above; this rules that
    // out.
    ASSERT_NE(analytics, nullptr);
    // The first level starts within Create, and its event must reach the fake exactly once.
    EXPECT_EQ(analytics->Named("level_start").size(), 1u);
}

TEST(ShellPlatformDevices, APlatformWithoutADeviceCannotStartTheGame) {
    auto options = ShellOptions();
    // The three pieces are null here, and the error names the device.
    options.platformDevices = [] { return GameShell::Options::PlatformDevices{}; };
    std::string error;
    EXPECT_EQ(GameShell::Create(options, error), nullptr);
    EXPECT_EQ(error, "the platform brought no device");
}

}  // namespace
}  // namespace unstack::testing
