// Level set-up for big shapes: the 500-seed arrow search against the floor of its own random draws.
#include <benchmark/benchmark.h>

#include <vector>

#include "game/core/ArrowLayout.h"
#include "game/core/SeededRandom.h"

namespace {

using unstack::ArrowLayout;
using unstack::LevelShapeData;
using unstack::SeededRandom;

LevelShapeData Solid(int side) {
    LevelShapeData shape;
    shape.dimension.push_back({side - 1, side - 1, side - 1});
    int id = 0;
    for (int x = 0; x < side; ++x)
        for (int y = 0; y < side; ++y)
            for (int z = 0; z < side; ++z) shape.voxels.push_back({id++, x, y, z});
    return shape;
}

// A lumpy ball of about a thousand voxels in a 16-cell box: holes and bumps make lines of every length.
LevelShapeData Irregular() {
    LevelShapeData shape;
    shape.dimension.push_back({15, 15, 15});
    SeededRandom random(2024);
    int id = 0;
    for (int x = 0; x < 16; ++x)
        for (int y = 0; y < 16; ++y)
            for (int z = 0; z < 16; ++z) {
                const float dx = static_cast<float>(x) - 7.5f, dy = static_cast<float>(y) - 7.5f,
                            dz = static_cast<float>(z) - 7.5f;
                const float r2 = dx * dx + dy * dy + dz * dz;
                const int noise = random.Next(0, 100);
                if (r2 < 42.0f && noise < 90) shape.voxels.push_back({id++, x, y, z});
            }
    if (shape.voxels.size() % 2 != 0) shape.voxels.pop_back();
    return shape;
}

const LevelShapeData& ShapeFor(int which) {
    static const LevelShapeData solid = Solid(10);
    static const LevelShapeData irregular = Irregular();
    return which == 0 ? solid : irregular;
}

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

// The floor: 501 x cubes raw draws of the generator and nothing else.
void BM_SearchFloor(benchmark::State& state) {
    const std::size_t cubes = ArrowLayout::ForShape(ShapeFor(static_cast<int>(state.range(0)))).CubeCount();
    for (auto _ : state) {
        std::int32_t sink = 0;
        for (std::int32_t seed = 0; seed <= ArrowLayout::kSeeds; ++seed) {
            SeededRandom random(seed + 1);
            for (std::size_t i = 0; i < cubes; ++i) sink ^= random.NextRaw();
        }
        benchmark::DoNotOptimize(sink);
    }
    state.counters["cubes"] = static_cast<double>(cubes);
}

}  // namespace

// 0: solid 10 x 10 x 10; 1: irregular, about 1000 voxels.
BENCHMARK(BM_SeedSearch)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SeedSearchWithSetUp)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchFloor)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
