#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "game/core/ArrowLayout.h"
#include "game/core/HintSolver.h"
#include "game/core/SeededRandom.h"

namespace unstack {
namespace {

using D = CubeDirectionType;
using Cell = HintSolver::Cell;

struct Grid {
    LevelShapeDataDimension grown;
    std::vector<Cell> cells;
    std::vector<D> directions;
};

// The rules played naively, apart from the solver's counters: with the cubes of `turned` reversed,
// tap any cube whose path to the edge is empty until none is; true when all have gone.
bool PlaysOut(const Grid& g, const std::vector<bool>& turned) {
    std::vector<bool> present(g.cells.size(), true);
    const auto occupiedBy = [&](std::int32_t x, std::int32_t y, std::int32_t z) {
        for (std::size_t i = 0; i < g.cells.size(); ++i) {
            if (present[i] && g.cells[i].x == x && g.cells[i].y == y && g.cells[i].z == z) return true;
        }
        return false;
    };
    for (bool progress = true; progress;) {
        progress = false;
        for (std::size_t i = 0; i < g.cells.size(); ++i) {
            if (!present[i]) continue;
            const D dir = turned[i] ? Opposite(g.directions[i]) : g.directions[i];
            const GridOffset s = DirectionOffset(dir);
            bool free = true;
            for (std::int32_t x = g.cells[i].x + s.x, y = g.cells[i].y + s.y, z = g.cells[i].z + s.z;
                 x >= 0 && y >= 0 && z >= 0 && x < g.grown.width && y < g.grown.height && z < g.grown.depth;
                 x += s.x, y += s.y, z += s.z) {
                if (occupiedBy(x, y, z)) free = false;
            }
            if (free) {
                present[i] = false;
                progress = true;
            }
        }
    }
    for (bool p : present) {
        if (p) return false;
    }
    return true;
}

bool PlaysOut(const Grid& g, const std::vector<std::size_t>& turnedList) {
    std::vector<bool> turned(g.cells.size(), false);
    for (std::size_t i : turnedList) turned.at(i) = true;
    return PlaysOut(g, turned);
}

// The fewest turns by trying every set of cubes, smallest first.
std::size_t BruteForceFewest(const Grid& g) {
    const std::size_t n = g.cells.size();
    std::size_t best = n + 1;
    for (std::uint32_t mask = 0; mask < (1u << n); ++mask) {
        const auto size = static_cast<std::size_t>(__builtin_popcount(mask));
        if (size >= best) continue;
        std::vector<bool> turned(n);
        for (std::size_t i = 0; i < n; ++i) turned[i] = ((mask >> i) & 1u) != 0;
        if (PlaysOut(g, turned)) best = size;
    }
    return best;
}

HintSolver Make(const Grid& g) {
    return HintSolver(g.grown, g.cells, g.directions);
}

// Four cubes in a square, each facing the next: one cycle.
const Grid kRing{
    {2, 2, 1}, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, {D::RIGHT, D::TOP, D::LEFT, D::BOTTOM}};
// A column facing up: the top one leaves first, then the next.
const Grid kStack{{1, 3, 1}, {{0, 0, 0}, {0, 1, 0}, {0, 2, 0}}, {D::TOP, D::TOP, D::TOP}};
// Two rows of two cubes facing each other: two separate cycles.
const Grid kTwoPairs{
    {2, 2, 1}, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}}, {D::RIGHT, D::LEFT, D::RIGHT, D::LEFT}};
// A column on the left whose bottom cube waits for the row to its right, and two columns of
// facing pairs. Turning the bottom of each pair clears it all. The careful player's first turn
// frees two cubes wherever it is made, so it takes the first cube, the left column's bottom one,
// and still needs a turn for each pair.
const Grid kCarefulNotBest{{3, 2, 1},
                           {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {1, 1, 0}, {2, 0, 0}, {2, 1, 0}},
                           {D::RIGHT, D::BOTTOM, D::TOP, D::BOTTOM, D::TOP, D::BOTTOM}};

TEST(HintSolver, HandMadeGrids) {
    struct Case {
        const char* name;
        Grid grid;
        bool clears;
        std::size_t hints;
        std::size_t careful;
    };
    for (const Case& c : {
             Case{"ring of four", kRing, false, 1, 1},
             Case{"free stack", kStack, true, 0, 0},
             Case{"two facing pairs", kTwoPairs, false, 2, 2},
             Case{"careful rule not the best", kCarefulNotBest, false, 2, 3},
         }) {
        const HintSolver solver = Make(c.grid);
        ASSERT_TRUE(solver.Fault().empty()) << c.name << ": " << solver.Fault();
        const SolveResult result = solver.Solve(100000);
        EXPECT_EQ(result.cubes, c.grid.cells.size()) << c.name;
        EXPECT_EQ(result.clearsWithoutHints, c.clears) << c.name;
        EXPECT_EQ(solver.ClearsWithoutHints(), c.clears) << c.name;
        EXPECT_EQ(result.hints, c.hints) << c.name;
        EXPECT_TRUE(result.exact) << c.name;
        EXPECT_EQ(result.lowerBound, c.hints) << c.name;
        EXPECT_EQ(result.turned.size(), c.hints) << c.name;
        EXPECT_TRUE(PlaysOut(c.grid, result.turned)) << c.name;
        std::vector<std::size_t> turned;
        EXPECT_EQ(solver.CarefulBound(&turned), c.careful) << c.name;
        EXPECT_TRUE(PlaysOut(c.grid, turned)) << c.name;
    }
    std::vector<std::size_t> careful;
    Make(kCarefulNotBest).CarefulBound(&careful);
    EXPECT_EQ(careful, (std::vector<std::size_t>{0, 2, 4}));
    EXPECT_EQ(Make(kCarefulNotBest).Solve(100000).turned, (std::vector<std::size_t>{2, 4}));
}

TEST(HintSolver, AnExhaustedBudgetReportsTheBestCountFoundAsABound) {
    // A solid 5 x 5 x 5 block with the arrows of a level past the lessons: the small grids above
    // are settled by the bounds alone, this one needs the search.
    std::vector<ArrowLayout::Cell> block;
    for (std::int32_t x = 0; x < 5; ++x) {
        for (std::int32_t y = 0; y < 5; ++y) {
            for (std::int32_t z = 0; z < 5; ++z) block.push_back({x, y, z});
        }
    }
    const ArrowLayout layout({5, 5, 5}, block);
    Grid g{{5, 5, 5}, layout.Cells(), {}};
    layout.Build(layout.Search(10, 0).seed, g.directions);

    const SolveResult cut = Make(g).Solve(1);
    EXPECT_FALSE(cut.exact);
    EXPECT_EQ(cut.nodes, 1u);
    EXPECT_LT(cut.lowerBound, cut.hints);
    EXPECT_EQ(cut.turned.size(), cut.hints);
    EXPECT_TRUE(PlaysOut(g, cut.turned));
    // With room to search the count can only fall, and stays above what the cut search proved.
    const SolveResult full = Make(g).Solve(200000);
    EXPECT_LE(full.hints, cut.hints);
    EXPECT_GE(full.hints, cut.lowerBound);
    EXPECT_TRUE(PlaysOut(g, full.turned));
}

TEST(HintSolver, RefusesInputItCannotSolve) {
    struct Case {
        const char* name;
        Grid grid;
        const char* fault;
    };
    for (const Case& c : {
             Case{"outside",
                  {{2, 1, 1}, {{0, 0, 0}, {2, 0, 0}}, {D::TOP, D::TOP}},
                  "cube 1 at (2, 0, 0) lies outside the grid"},
             Case{"shared cell",
                  {{2, 1, 1}, {{1, 0, 0}, {1, 0, 0}}, {D::TOP, D::TOP}},
                  "cubes 0 and 1 share the cell (1, 0, 0)"},
             Case{"counts differ", {{2, 1, 1}, {{1, 0, 0}}, {D::TOP, D::TOP}}, "1 cubes but 2 directions"},
             Case{"bad direction",
                  {{2, 1, 1}, {{1, 0, 0}}, {static_cast<D>(9)}},
                  "cube 0 at (1, 0, 0) has no valid direction"},
         }) {
        const HintSolver solver = Make(c.grid);
        EXPECT_EQ(solver.Fault(), c.fault) << c.name;
        EXPECT_EQ(solver.CubeCount(), 0u) << c.name;
        EXPECT_EQ(solver.Solve(10).hints, 0u) << c.name;
    }
}

// Random small grids, their answer checked against trying every set of turns.
Grid RandomGrid(std::int32_t seed) {
    SeededRandom random(seed);
    Grid g;
    g.grown = {random.Next(1, 5), random.Next(1, 4), random.Next(1, 3)};
    for (std::int32_t x = 0; x < g.grown.width; ++x) {
        for (std::int32_t y = 0; y < g.grown.height; ++y) {
            for (std::int32_t z = 0; z < g.grown.depth; ++z) {
                if (g.cells.size() < 13 && random.Next(0, 10) < 8) {
                    g.cells.push_back({x, y, z});
                    g.directions.push_back(static_cast<D>(random.Next(0, 6)));
                }
            }
        }
    }
    return g;
}

TEST(HintSolver, ExactAnswersAgreeWithTryingEverySetOfTurns) {
    for (std::int32_t seed = 1; seed <= 400; ++seed) {
        const Grid g = RandomGrid(seed);
        const HintSolver solver = Make(g);
        const SolveResult result = solver.Solve(1000000);
        const std::size_t fewest = BruteForceFewest(g);
        ASSERT_TRUE(result.exact) << "seed " << seed;
        ASSERT_EQ(result.hints, fewest) << "seed " << seed;
        ASSERT_TRUE(PlaysOut(g, result.turned)) << "seed " << seed;
        EXPECT_EQ(result.clearsWithoutHints, fewest == 0) << "seed " << seed;

        std::vector<std::size_t> turned;
        const std::size_t bound = solver.CarefulBound(&turned);
        ASSERT_GE(bound, fewest) << "seed " << seed;
        ASSERT_EQ(turned.size(), bound) << "seed " << seed;
        ASSERT_TRUE(PlaysOut(g, turned)) << "seed " << seed;

        // Cut short (in the climb from the lower bound or in the descent from the best count), the
        // search still reports a count that clears, a true lower bound, and exact only when it is.
        for (const std::size_t budget : {1u, 3u, 8u, 20u}) {
            const SolveResult cut = solver.Solve(budget);
            ASSERT_GE(cut.hints, fewest) << "seed " << seed << " budget " << budget;
            ASSERT_LE(cut.lowerBound, fewest) << "seed " << seed << " budget " << budget;
            if (cut.exact) {
                ASSERT_EQ(cut.hints, fewest) << "seed " << seed << " budget " << budget;
            }
            ASSERT_EQ(cut.turned.size(), cut.hints) << "seed " << seed << " budget " << budget;
            ASSERT_TRUE(PlaysOut(g, cut.turned)) << "seed " << seed << " budget " << budget;
        }
    }
}

}  // namespace
}  // namespace unstack
