/*
 * Pins how a list of cells becomes arrow directions. Search picks a seed for a level, Build
 * replays a seed into one direction per cell and returns that layout's total, and Total scores
 * directions handed to it by counting cubes in the way. Small shapes fix the expected seeds and
 * totals by hand. After that the index draw is compared with SeededRandom, and SearchTotals with
 * Build and Total for every seed. Directions come in the layout's own visiting order, which can
 * differ from the order of the cell list.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/core/ArrowLayout.h"

namespace unstack {
namespace {

using D = CubeDirectionType;
using Cells = std::vector<ArrowLayout::Cell>;

// Goes through the seed, as a search result carries no directions: the same seed has to rebuild
// the layout that was scored.
std::vector<D> Chosen(const ArrowLayout& layout, std::int32_t level, std::int32_t previous = 0) {
    std::vector<D> directions;
    layout.Build(layout.Search(level, previous).seed, directions);
    return directions;
}

// Extents count cells here: 2 covers x = 0 and x = 1.
const LevelShapeDataDimension kSquare{2, 2, 1};
const Cells kSquareCells{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}};

TEST(ArrowLayout, SquareOfFourIsEasiestAtSeedFiveAndHardestAtSeed194) {
    const ArrowLayout layout(kSquare, kSquareCells);
    // Visiting order: (0,0,0), (0,1,0), (1,0,0), (1,1,0).
    EXPECT_EQ(layout.Search(2, 0).seed, 5);
    EXPECT_EQ(layout.Search(2, 0).total, 0);
    EXPECT_EQ(Chosen(layout, 2), (std::vector<D>{D::LEFT, D::BACK, D::BACK, D::FRONT}));
    EXPECT_EQ(layout.Search(6, 0).seed, 194);
    // The four arrows form a ring: each cube points at its neighbour, so each has one blocker and
    // the total is 4.
    EXPECT_EQ(layout.Search(6, 0).total, 4);
    EXPECT_EQ(Chosen(layout, 6), (std::vector<D>{D::TOP, D::RIGHT, D::LEFT, D::BOTTOM}));
}

TEST(ArrowLayout, LineOfFourAlongZ) {
    const ArrowLayout layout({1, 1, 4}, {{0, 0, 0}, {0, 0, 1}, {0, 0, 2}, {0, 0, 3}});
    EXPECT_EQ(layout.Search(6, 0).seed, 47);
    // All four face +z, so the cubes have 3, 2, 1 and 0 others ahead of them, 6 in all.
    EXPECT_EQ(layout.Search(6, 0).total, 6);
    EXPECT_EQ(Chosen(layout, 6), (std::vector<D>(4, D::BACK)));
    EXPECT_EQ(layout.Search(2, 0).seed, 2);
    EXPECT_EQ(Chosen(layout, 2), (std::vector<D>{D::RIGHT, D::LEFT, D::TOP, D::BOTTOM}));
}

TEST(ArrowLayout, NoFacingPairIsLeftOnALine) {
    // Whatever the seed, a lower cube facing +z never meets a later one facing -z.
    const ArrowLayout layout({1, 1, 2}, {{0, 0, 0}, {0, 0, 1}});
    std::vector<D> d;
    for (std::int32_t seed = 1; seed <= ArrowLayout::kSeeds; ++seed) {
        layout.Build(seed, d);
        EXPECT_FALSE(d[0] == D::BACK && d[1] == D::FRONT) << seed;
    }
}

TEST(ArrowLayout, WithoutAnyBlockingLayoutAHardLevelKeepsThePreviousSeed) {
    // A single cube can never be blocked: every total is 0.
    const ArrowLayout single({1, 1, 1}, {{0, 0, 0}});
    // No seed beats a total of 0, so the previous seed comes back unchanged, even a 0 that lies
    // outside 1 to kSeeds.
    EXPECT_EQ(single.Search(7, 123).seed, 123);
    EXPECT_EQ(single.Search(7, 0).seed, 0);
    EXPECT_EQ(single.Search(3, 123).seed, 1);  // easy levels: the first seed already scores 0
}

TEST(ArrowLayout, BlockersAreCountedUpToTheEdge) {
    // Cubes at x = 0, 2, 3 on one line: the one at 3 facing LEFT has 2 in its way.
    const ArrowLayout layout({5, 1, 1}, {{0, 0, 0}, {2, 0, 0}, {3, 0, 0}});
    // The empty cell at x = 1 does not end the count: from 3, both 2 and 0 are in the way.
    EXPECT_EQ(layout.Total({D::TOP, D::TOP, D::LEFT}), 2);
    EXPECT_EQ(layout.Total({D::RIGHT, D::TOP, D::TOP}), 2);
    EXPECT_EQ(layout.Total({D::TOP, D::TOP, D::RIGHT}), 0);
}

}  // namespace
}  // namespace unstack

namespace unstack {
namespace {

TEST(ArrowLayout, DrawIndexIsTheGeneratorsOwnNextZeroToSix) {
    for (std::int32_t seed = 1; seed <= 40; ++seed) {
        // Two generators with one seed stay in step only while Next consumes exactly one raw
        // value, so a mismatch in either the draw or the scaling shows up here.
        SeededRandom scaled(seed);
        SeededRandom raw(seed);
        for (int i = 0; i < 500; ++i)
            ASSERT_EQ(ArrowLayout::DrawIndex(raw.NextRaw()), scaled.Next(0, 6)) << seed;
    }
    // Around every boundary between two indices, and at both ends.
    for (std::int64_t k = 0; k <= 6; ++k) {
        // k is 64-bit so that the multiple of kModulus is not formed in 32 bits. The loop bounds
        // clamp the ends: k = 0 tests 0 to 4, and k = 6 stops at kModulus - 1.
        const std::int64_t centre = k * SeededRandom::kModulus / 6;
        for (std::int64_t r = std::max<std::int64_t>(0, centre - 4);
             r <= std::min<std::int64_t>(centre + 4, SeededRandom::kModulus - 1); ++r) {
            // Repeats the scaling in double and truncates, in this order of products, because
            // rounding next to a boundary can depend on it.
            const auto expected =
                static_cast<std::int32_t>(static_cast<std::int32_t>(r) * (1.0 / 2147483647.0) * 6.0);
            EXPECT_EQ(ArrowLayout::DrawIndex(static_cast<std::int32_t>(r)), expected) << r;
        }
    }
}

}  // namespace
}  // namespace unstack

namespace unstack {
namespace {

TEST(ArrowLayout, TheSideBySideSearchScoresEverySeedAsTheSingleRunDoes) {
    // A solid block, a lumpy ball with holes, and a long thin bar: lines of every length and gaps.
    std::vector<ArrowLayout::Cell> solid, lumpy, bar;
    SeededRandom holes(7);
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 5; ++y)
            for (int z = 0; z < 5; ++z) {
                solid.push_back({x, y, z});
                // Drops roughly a third of the cells; the fixed seed makes the same holes in every
                // run.
                if (holes.Next(0, 3) != 0) lumpy.push_back({x, y, z});
            }
    for (int z = 0; z < 70; ++z) bar.push_back({0, 1, z});
    const std::vector<std::pair<LevelShapeDataDimension, std::vector<ArrowLayout::Cell>>> shapes = {
        {{5, 5, 5}, solid}, {{5, 5, 5}, lumpy}, {{1, 2, 70}, bar}};
    for (const auto& [grown, cells] : shapes) {
        const ArrowLayout layout(grown, cells);
        const std::vector<std::int32_t> totals = layout.SearchTotals();
        ASSERT_EQ(totals.size(), static_cast<std::size_t>(ArrowLayout::kSeeds));
        std::vector<D> directions;
        for (std::int32_t seed = 1; seed <= ArrowLayout::kSeeds; ++seed) {
            // Three ways to one number: the batch total, the total Build returns and a fresh count
            // over the finished directions. Seeds start at 1 and the totals at index 0, hence seed
            // - 1.
            const std::int32_t single = layout.Build(seed, directions);
            ASSERT_EQ(totals[static_cast<std::size_t>(seed - 1)], single) << "seed " << seed;
            ASSERT_EQ(layout.Total(directions), single) << "seed " << seed;
        }
    }
}

}  // namespace
}  // namespace unstack
