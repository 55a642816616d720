// Level set-up in the running game for big shapes: the whole build of the grid with its views and
// the arrow search, and a frame of the level once it is built.
#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "bench/BenchShapes.h"
#include "engine/Engine.h"
#include "engine/store/MemoryStore.h"
#include "game/ads/AdsService.h"
#include "game/boot/GameApplication.h"
#include "game/core/GameLevel.h"
#include "game/data/GameMeta.h"
#include "game/data/GamePrefs.h"
#include "game/level/GameController.h"
#include "platform/content/DirectoryContentSource.h"

namespace {

using namespace unstack;

// The game at level 7 (a hard level, so the search keeps the highest total), playing `shape`.
struct Game {
    engine::Engine engine{1};
    engine::MemoryStore store;
    platform::DirectoryContentSource content{UNSTACK_CONTENT_DIR};
    std::unique_ptr<GameApplication> app;

    explicit Game(const LevelShapeData& shape) {
        store.SetInt(GamePrefs::LEVEL, 7);
        store.SetInt(AdsService::HAS_CONSENT_KEY, 1);  // a returning player
        GameApplication::Options options;
        options.loadingTime = 0.0f;
        options.configure = [&shape](GameMeta& meta) {
            auto level = std::make_shared<GameLevel>();
            level->Seconds = 600;
            level->ObjectsCount = static_cast<std::int32_t>(shape.voxels.size());
            level->LevelShape = {"bench shape", bench::ShapeText(shape)};
            meta.GameLevels.at(6) = level;
        };
        std::vector<std::string> errors;
        app = GameApplication::Start(engine, store, content, options, errors);
        if (!app) throw std::runtime_error("no usable content");
        // The loading scene hands over to the game scene, whose first frame sets the level up.
        for (int i = 0; i < 10 && !app->InGameScene(); ++i) engine.Frame(1.0f / 60.0f);
        if (!app->InGameScene()) throw std::runtime_error("the game scene never opened");
    }
    GameController& Controller() { return *app->GameScene().FindComponent<GameController>(); }
};

void BM_CreateCube(benchmark::State& state) {
    Game game(bench::ShapeFor(static_cast<int>(state.range(0))));
    GameController& controller = game.Controller();
    for (auto _ : state) {
        controller.CreateCube();
        benchmark::DoNotOptimize(controller.allCubes.data());
    }
    state.counters["cubes"] = static_cast<double>(controller.allCubes.size());
}

void BM_FrameOfABuiltLevel(benchmark::State& state) {
    Game game(bench::ShapeFor(static_cast<int>(state.range(0))));
    for (auto _ : state) game.engine.Frame(1.0f / 60.0f);
    state.counters["cubes"] = static_cast<double>(game.Controller().allCubes.size());
}

}  // namespace

// 0: solid 10 x 10 x 10; 1: irregular, about 1000 voxels.
BENCHMARK(BM_CreateCube)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameOfABuiltLevel)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
