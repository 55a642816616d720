// When the shell draws a frame: only when something moved, the player is touching, or a label
// changed. A returning player on level 11 with a data folder of their own; no GL is needed, as
// the shell decides on the render lists it builds on the CPU.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/shell/GameShell.h"
#include "engine/Engine.h"
#include "engine/di/DiContainer.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Label.h"
#include "game/boot/GameApplication.h"
#include "game/cubes/CubeObject.h"
#include "game/data/GameMeta.h"
#include "game/hud/TopBar.h"
#include "game/level/GameController.h"
#include "game/signals/CubeSignals.h"
#include "platform/ads/AdsSimulatorSettings.h"

namespace unstack::testing {
namespace {

namespace fs = std::filesystem;

constexpr float kFrame = 1.0f / 60.0f;

class FrameNeed : public ::testing::Test {
protected:
    void Start(bool timed) {
        dir_ = fs::temp_directory_path() / ("unstack-frame-need-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        GameShell::Options options;
        options.contentDir = UNSTACK_CONTENT_DIR;
        options.fontFile = UNSTACK_FONT_FILE;
        options.dataDir = dir_;
        options.devices = false;
        options.randomSeed = 7;
        options.level = 11;
        options.ads = platform::AdsSimulatorSettings::Quiet();
        options.configure = [timed](GameMeta& meta) { meta.TimedLevels = timed; };
        std::string error;
        shell_ = GameShell::Create(options, error);
        ASSERT_NE(shell_, nullptr) << error;
        ASSERT_TRUE(shell_->App().InGameScene());
        bar_ = shell_->App().GameScene().FindComponent<TopBar>(false);
        ASSERT_NE(bar_, nullptr);
    }
    void TearDown() override {
        shell_.reset();
        fs::remove_all(dir_);
    }

    // Frames drawn over `seconds` of frames at 60 a second.
    long Play(float seconds) {
        const long before = shell_->FramesDrawn();
        for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i) shell_->Frame(kFrame);
        return shell_->FramesDrawn() - before;
    }
    // Until the level has come in and everything on it has come to rest.
    void Settle() { Play(4.0f); }

    // A drag down the background at the screen's left edge, a frame a step.
    void Drag() {
        shell_->PointerDown(0, {20.0f, 400.0f});
        for (int i = 1; i <= 10; ++i) {
            shell_->PointerMove(0, {20.0f, 400.0f + 6.0f * static_cast<float>(i)});
            ASSERT_TRUE(shell_->Frame(kFrame)) << "a drag's frame " << i << " was not drawn";
        }
        shell_->PointerUp(0, {20.0f, 460.0f});
    }

    // The first free cube that shows, tapped where it is on screen.
    CubeObject* TapFreeCube() {
        auto& scene = shell_->App().GameScene();
        auto& controller = *scene.FindComponent<GameController>();
        auto* camera = scene.FindComponent<engine::Camera>(false);
        for (CubeObject* cube : controller.allCubes) {
            if (cube->Killed() || cube->tutorLocked || !controller.ProcessPath(*cube).empty()) continue;
            const engine::Vec3 p = camera->WorldToScreenPoint(cube->GetNode().WorldPosition());
            if (shell_->Engine().Input().Raycast({p.x, p.y}).node.Get() != &cube->GetNode()) continue;
            shell_->PointerDown(0, {p.x, p.y});
            shell_->PointerUp(0, {p.x, p.y});
            return cube;
        }
        return nullptr;
    }

    fs::path dir_;
    std::unique_ptr<GameShell> shell_;
    TopBar* bar_ = nullptr;
};

TEST_F(FrameNeed, AStillLevelDrawsNothingAndATapDrawsUntilTheFlightEnds) {
    Start(false);
    Settle();
    EXPECT_EQ(Play(3.0f), 0) << "a level left alone drew frames";

    int landed = 0;
    shell_->App().GameScope().Bus().Subscribe<CubeKilledSignal>(
        std::function<void(const CubeKilledSignal&)>([&landed](const CubeKilledSignal&) { ++landed; }));
    ASSERT_NE(TapFreeCube(), nullptr);
    // Every frame of the flight is drawn, up to the one where it lands.
    int flying = 0;
    while (landed == 0 && flying < 600) {
        ASSERT_TRUE(shell_->Frame(kFrame)) << "frame " << flying << " of the flight was not drawn";
        ++flying;
    }
    EXPECT_EQ(landed, 1);
    EXPECT_GT(flying, 5) << "the flight should take a few frames";
    Settle();
    EXPECT_EQ(Play(3.0f), 0) << "the level drew frames after the flight had ended";
}

TEST_F(FrameNeed, ADragDrawsEveryFrameAndAFingerHeldStillToo) {
    Start(false);
    Settle();
    Drag();
    // The finger is lifted: the shape may still come to rest, and then nothing is drawn.
    Settle();
    EXPECT_EQ(Play(2.0f), 0);
    // A finger down on the background that does not move: the game answers it at full rate.
    shell_->PointerDown(0, {20.0f, 400.0f});
    EXPECT_EQ(Play(0.5f), 30);
    shell_->PointerUp(0, {20.0f, 400.0f});
    Settle();
    EXPECT_EQ(Play(1.0f), 0);
    // A mouse hovering over the window changes nothing.
    for (int i = 0; i < 30; ++i) {
        shell_->PointerMove(0, {200.0f + static_cast<float>(i), 500.0f});
        shell_->Frame(kFrame);
    }
    EXPECT_EQ(Play(0.5f), 0);
}

TEST_F(FrameNeed, ARunningCountdownDrawsTheFramesItsLabelChangesIn) {
    Start(true);
    Drag();  // level 11 is timed from the first turn
    ASSERT_TRUE(bar_->IsCounting());
    Settle();
    // From here on a frame is drawn exactly when the clock shows a new second.
    int changes = 0;
    int drawn = 0;
    for (int i = 0; i < 60 * 5; ++i) {
        const std::string before = bar_->TimerText->text;
        const bool frame = shell_->Frame(kFrame);
        const bool changed = bar_->TimerText->text != before;
        EXPECT_EQ(frame, changed) << "at frame " << i << " the clock showed " << bar_->TimerText->text;
        changes += changed ? 1 : 0;
        drawn += frame ? 1 : 0;
    }
    EXPECT_GE(changes, 4);
    EXPECT_LE(changes, 6);
    EXPECT_EQ(drawn, changes);
}

TEST_F(FrameNeed, ContinuousDrawingDrawsEveryFrameAndARequestDrawsOne) {
    Start(false);
    Settle();
    shell_->RequestFrame();
    EXPECT_EQ(Play(1.0f), 1);
    shell_->SetContinuous(true);
    EXPECT_EQ(Play(1.0f), 60);
}

}  // namespace
}  // namespace unstack::testing
