// Level set-up for big shapes: the 500-seed arrow search against the floor of its own random draws.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/BenchShapes.h"
#include "game/core/ArrowLayout.h"
#include "game/core/SeededRandom.h"

namespace {

using unstack::ArrowLayout;
using unstack::LevelShapeData;
using unstack::SeededRandom;
using unstack::bench::ShapeFor;

void BM_SeedSearch(benchmark::State& state) {
    const LevelShapeData& shape = ShapeFor(static_cast<int>(state.range(0)));
    const ArrowLayout layout = ArrowLayout::ForShape(shape);
    for (auto _ : state) benchmark::DoNotOptimize(layout.Search(7, 0));
    state.counters["cubes"] = static_cast<double>(layout.CubeCount());
}

// The search plus what it needs before it starts: the lines and blocker counts of the shape.
void BM_SeedSearchWithSetUp(benchmark::State& state) {
    const LevelShapeData& shape = ShapeFor(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const ArrowLayout layout = ArrowLayout::ForShape(shape);
        benchmark::DoNotOptimize(layout.Search(7, 0));
    }
}

// The floor: 501 x cubes raw draws of the generator and nothing else (one generator, so that no
// set-up is counted).
void BM_SearchFloor(benchmark::State& state) {
    const std::size_t cubes = ArrowLayout::ForShape(ShapeFor(static_cast<int>(state.range(0)))).CubeCount();
    const std::size_t draws = static_cast<std::size_t>(ArrowLayout::kSeeds + 1) * cubes;
    SeededRandom random(1);
    for (auto _ : state) {
        std::int32_t sink = 0;
        for (std::size_t i = 0; i < draws; ++i) sink ^= random.NextRaw();
        benchmark::DoNotOptimize(sink);
    }
    state.counters["cubes"] = static_cast<double>(cubes);
}

// What making the 501 generators costs on its own.
void BM_GeneratorSetUp(benchmark::State& state) {
    for (auto _ : state) {
        for (std::int32_t seed = 0; seed <= ArrowLayout::kSeeds; ++seed) {
            SeededRandom random(seed);
            benchmark::DoNotOptimize(random);
        }
    }
}

}  // namespace

// 0: solid 10 x 10 x 10; 1: irregular, about 1000 voxels.
BENCHMARK(BM_SeedSearch)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SeedSearchWithSetUp)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchFloor)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GeneratorSetUp)->Unit(benchmark::kMillisecond);
