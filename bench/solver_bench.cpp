// The hint solver on shapes of the size levels reach: its settling of free cubes, the careful
// player's bound, and the search at a fixed node budget (nodes per second is the figure to watch).
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/BenchShapes.h"
#include "game/core/ArrowLayout.h"
#include "game/core/HintSolver.h"

namespace {

using unstack::ArrowLayout;
using unstack::CubeDirectionType;
using unstack::HintSolver;
using unstack::LevelShapeData;

// 0: solid 6 x 6 x 6; 1: solid 8 x 8 x 8; 2: the irregular ball of about a thousand voxels. Each
// with the hardest layout, as levels from 6 on get.
const HintSolver& SolverFor(int which) {
    static const LevelShapeData six = unstack::bench::Solid(6);
    static const LevelShapeData eight = unstack::bench::Solid(8);
    const auto make = [](const LevelShapeData& shape) {
        const ArrowLayout layout = ArrowLayout::ForShape(shape);
        std::vector<CubeDirectionType> directions;
        layout.Build(layout.Search(7, 0).seed, directions);
        return HintSolver(layout.Grown(), layout.Cells(), directions);
    };
    static const HintSolver solvers[] = {make(six), make(eight), make(unstack::bench::ShapeFor(1))};
    return solvers[which];
}

void BM_Construct(benchmark::State& state) {
    const LevelShapeData& shape = unstack::bench::ShapeFor(1);
    const ArrowLayout layout = ArrowLayout::ForShape(shape);
    std::vector<CubeDirectionType> directions;
    layout.Build(layout.Search(7, 0).seed, directions);
    for (auto _ : state)
        benchmark::DoNotOptimize(HintSolver(layout.Grown(), layout.Cells(), directions).CubeCount());
}

void BM_Settle(benchmark::State& state) {
    const HintSolver& solver = SolverFor(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(solver.ClearsWithoutHints());
    state.counters["cubes"] = static_cast<double>(solver.CubeCount());
}

void BM_CarefulBound(benchmark::State& state) {
    const HintSolver& solver = SolverFor(static_cast<int>(state.range(0)));
    std::size_t hints = 0;
    for (auto _ : state) benchmark::DoNotOptimize(hints = solver.CarefulBound());
    state.counters["hints"] = static_cast<double>(hints);
}

void BM_Solve10kNodes(benchmark::State& state) {
    const HintSolver& solver = SolverFor(static_cast<int>(state.range(0)));
    unstack::SolveResult result;
    for (auto _ : state) {
        result = solver.Solve(10000);
        benchmark::DoNotOptimize(result.hints);
    }
    state.counters["nodes"] = static_cast<double>(result.nodes);
    state.counters["hints"] = static_cast<double>(result.hints);
    state.counters["exact"] = result.exact ? 1.0 : 0.0;
}

}  // namespace

BENCHMARK(BM_Construct)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Settle)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CarefulBound)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Solve10kNodes)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
