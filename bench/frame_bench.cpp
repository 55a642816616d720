// One frame of the running game with a thousand cubes: input, update, tweens and the render lists,
// on the CPU; and the same frame drawn with GL ES under whatever GL the machine has (Mesa's software
// renderer here), against the floor of a bare instanced draw of the same cubes in one flat colour.
#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "app/shell/GameShell.h"
#include "bench/BenchShapes.h"
#include "engine/Engine.h"
#include "engine/content/ContentSource.h"
#include "engine/store/MemoryStore.h"
#include "game/core/GameLevel.h"
#include "game/data/GameMeta.h"
#include "platform/content/DirectoryContentSource.h"
#include "platform/gl/OffscreenGl.h"
#include "render/Renderer.h"

namespace {

using namespace unstack;

constexpr int kWidth = 540;
constexpr int kHeight = 960;

// The game at level 7 playing a solid 10 x 10 x 10 block, drawn off-screen at 540 x 960.
struct Game {
    std::unique_ptr<platform::OffscreenGl> gl;
    std::unique_ptr<GameShell> shell;

    Game() {
        std::string error;
        gl = platform::OffscreenGl::Create(kWidth, kHeight, error);
        if (!gl) throw std::runtime_error("no GL ES: " + error);
        GameShell::Options options;
        options.contentDir = UNSTACK_CONTENT_DIR;
        options.fontFile = UNSTACK_FONT_FILE;
        options.store = std::make_shared<engine::MemoryStore>();
        options.level = 7;
        options.devices = false;
        options.randomSeed = 1;
        options.configure = [](GameMeta& meta) {
            const LevelShapeData& shape = bench::ShapeFor(0);
            auto level = std::make_shared<GameLevel>();
            level->Seconds = 600;
            level->Scale = 0.5f;
            level->ObjectsCount = static_cast<std::int32_t>(shape.voxels.size());
            level->LevelShape = {"bench shape", bench::ShapeText(shape)};
            meta.GameLevels.at(6) = level;
        };
        shell = GameShell::Start(options, error);
        if (!shell) throw std::runtime_error(error);
        shell->Resize({kWidth, kHeight}, 240.0f);
        shell->Update(1.0f / 60.0f);  // sets the level up
        // A drag in progress turns the shape every frame, as a player's would.
        shell->PointerDown(0, {20.0f, 900.0f});
        shell->PointerMove(0, {60.0f, 900.0f});
    }
};

Game& SharedGame() {
    static Game game;
    return game;
}

void BM_FrameCpu(benchmark::State& state) {
    Game& game = SharedGame();
    render::RenderLists& lists = game.shell->Renderer().Lists();
    float x = 60.0f;
    for (auto _ : state) {
        x = x > 500.0f ? 60.0f : x + 3.0f;
        game.shell->PointerMove(0, {x, 900.0f});
        game.shell->Update(1.0f / 60.0f);
        const auto& built = lists.Build(game.shell->Engine().Scenes(), {kWidth, kHeight});
        benchmark::DoNotOptimize(built.ui.data());
    }
    state.counters["instances"] = static_cast<double>(lists.Lists().meshRenderers);
}

void Draw(benchmark::State& state, bool bare) {
    Game& game = SharedGame();
    render::Renderer& renderer = game.shell->Renderer();
    const auto& lists = renderer.Lists().Build(game.shell->Engine().Scenes(), {kWidth, kHeight});
    game.gl->Bind();
    for (auto _ : state) {
        if (bare) {
            renderer.DrawBareMeshes(lists);
        } else {
            renderer.Draw(lists, 1.0f);
        }
        game.gl->Finish();
    }
    state.counters["draw_calls"] = renderer.LastStats().drawCalls;
    state.counters["instances"] = static_cast<double>(renderer.LastStats().instances);
}

void BM_RenderedFrame(benchmark::State& state) {
    Draw(state, false);
}

void BM_FlatInstancedFloor(benchmark::State& state) {
    Draw(state, true);
}

}  // namespace

BENCHMARK(BM_FrameCpu)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RenderedFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FlatInstancedFloor)->Unit(benchmark::kMillisecond);
