// The wheel as the desktop window reports it to the shell: it zooms the level's shape, and a
// screen without touch has the zoom tip speak of the wheel.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/shell/GameShell.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Label.h"
#include "game/boot/GameApplication.h"
#include "game/cubes/ViewZoom.h"
#include "game/level/ShapeFraming.h"
#include "platform/ads/AdsSimulatorSettings.h"

namespace unstack::testing {
namespace {

namespace fs = std::filesystem;

TEST(ShellZoom, TheDesktopWheelZoomsTheShapeAndTheTipNamesIt) {
    const fs::path dir = fs::temp_directory_path() / ("unstack-shell-zoom-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    GameShell::Options options;
    options.contentDir = UNSTACK_CONTENT_DIR;
    options.fontFile = UNSTACK_FONT_FILE;
    options.dataDir = dir;
    options.devices = false;
    options.randomSeed = 7;
    options.level = 62;
    options.ads = platform::AdsSimulatorSettings::Quiet();
    options.hasTouch = false;  // as the desktop game says
    std::string error;
    auto shell = GameShell::Create(options, error);
    ASSERT_NE(shell, nullptr) << error;
    shell->Resize({360.0f, 640.0f}, 160.0f);
    shell->Update(1.0f / 60.0f);
    shell->Update(1.0f / 60.0f);

    engine::Scene& scene = shell->App().GameScene();
    auto* tip = scene.Find("Canvas/ZoomTip");
    ASSERT_NE(tip, nullptr);
    EXPECT_TRUE(tip->ActiveSelf());
    EXPECT_EQ(tip->Find("Text")->GetComponent<engine::Label>()->text, "Scroll to zoom in");

    auto* zoom = scene.FindComponent<ViewZoom>(false);
    ASSERT_NE(zoom, nullptr);
    const engine::Vec2 middle = scene.FindComponent<ShapeFraming>(false)->FreeArea().Center();
    shell->Scroll(middle, 2.0f);
    shell->Update(1.0f / 60.0f);
    EXPECT_NEAR(zoom->Zoom(), zoom->NotchFactor * zoom->NotchFactor, 1e-3f);
    // The tip has done its work once the player zooms.
    EXPECT_FALSE(tip->ActiveSelf());

    shell.reset();
    fs::remove_all(dir);
}

}  // namespace
}  // namespace unstack::testing
