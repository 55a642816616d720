// Frames drawn per second of a level left alone, drawn off-screen at 540 x 960 with GL ES (Mesa's
// software renderer here): the loop as it draws now, which skips a frame whose picture would not
// change, against the same loop drawing every frame as it did before (the anchor, measured in the
// same run). An iteration is one second of play at 60 frames a second; its time is what that
// second costs the machine, updates included.
#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "app/shell/GameShell.h"
#include "engine/scene/Scene.h"
#include "engine/store/MemoryStore.h"
#include "game/boot/GameApplication.h"
#include "game/data/GameMeta.h"
#include "game/hud/TopBar.h"
#include "platform/ads/AdsSimulatorSettings.h"
#include "platform/gl/OffscreenGl.h"

namespace {

using namespace unstack;

constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr float kFrame = 1.0f / 60.0f;

enum class Loop { Still, EveryFrame };

// Level 11 for a returning player, settled: untimed, or timed with its countdown running (a
// turn of the shape starts it, and the clock's label changes once a second).
struct IdleGame {
    std::unique_ptr<platform::OffscreenGl> gl;
    std::unique_ptr<GameShell> shell;

    explicit IdleGame(bool timed) {
        std::string error;
        gl = platform::OffscreenGl::Create(kWidth, kHeight, error);
        if (!gl) throw std::runtime_error("no GL ES: " + error);
        GameShell::Options options;
        options.contentDir = UNSTACK_CONTENT_DIR;
        options.fontFile = UNSTACK_FONT_FILE;
        options.store = std::make_shared<engine::MemoryStore>();
        options.level = 11;
        options.devices = false;
        options.randomSeed = 1;
        options.ads = platform::AdsSimulatorSettings::Quiet();
        options.configure = [timed](GameMeta& meta) { meta.TimedLevels = timed; };
        shell = GameShell::Start(options, error);
        if (!shell) throw std::runtime_error(error);
        shell->Resize({kWidth, kHeight}, 240.0f);
        if (timed) {
            shell->PointerDown(0, {20.0f, 400.0f});
            for (int i = 1; i <= 10; ++i) {
                shell->PointerMove(0, {20.0f, 400.0f + 6.0f * static_cast<float>(i)});
                shell->Frame(kFrame);
            }
            shell->PointerUp(0, {20.0f, 460.0f});
            auto* bar = shell->App().GameScene().FindComponent<TopBar>(false);
            if (bar == nullptr || !bar->IsCounting()) throw std::runtime_error("the countdown did not start");
        }
        for (int i = 0; i < 4 * 60; ++i) shell->Frame(kFrame);  // the level comes in and settles
        gl->Finish();  // so that no iteration waits for the setting-up's frames
    }
};

void BM_IdleSecond(benchmark::State& state, bool timed, Loop loop) {
    IdleGame game(timed);
    game.shell->SetContinuous(loop == Loop::EveryFrame);
    const long before = game.shell->FramesDrawn();
    for (auto _ : state) {
        for (int i = 0; i < 60; ++i) game.shell->Frame(kFrame);
        game.gl->Finish();
    }
    state.counters["frames_per_idle_second"] = benchmark::Counter(
        static_cast<double>(game.shell->FramesDrawn() - before) / static_cast<double>(state.iterations()));
}

}  // namespace

BENCHMARK_CAPTURE(BM_IdleSecond, untimed_every_frame, false, Loop::EveryFrame)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_IdleSecond, untimed_still, false, Loop::Still)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_IdleSecond, countdown_every_frame, true, Loop::EveryFrame)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_IdleSecond, countdown_still, true, Loop::Still)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
