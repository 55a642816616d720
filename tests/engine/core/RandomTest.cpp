#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <set>
#include <vector>

#include "engine/core/Random.h"

using namespace unstack::engine;

namespace {

std::vector<std::uint32_t> Raw(std::uint64_t seed, int count) {
    Random random(seed);
    std::vector<std::uint32_t> out;
    for (int i = 0; i < count; ++i) out.push_back(random.NextUInt32());
    return out;
}

TEST(Random, ASeedFixesTheSequence) {
    EXPECT_EQ(Raw(42, 16), Raw(42, 16));
    EXPECT_NE(Raw(42, 16), Raw(43, 16));
    // The high half of the seed counts too.
    EXPECT_NE(Raw(42, 16), Raw(42 + (std::uint64_t{1} << 32), 16));

    Random random(42);
    (void)random.NextUInt32();
    random.Seed(42);
    EXPECT_EQ(random.NextUInt32(), Raw(42, 1)[0]);
}

TEST(Random, SeededOutputsArePinned) {
    // The twister and seed_seq are specified exactly, so these come out the same with every
    // compiler and standard library. The values were checked against a separate implementation
    // of both algorithms written from their definitions.
    EXPECT_THAT(Raw(0, 3), ::testing::ElementsAre(2579818388u, 2846265260u, 4159575834u));
    EXPECT_THAT(Raw(12345, 3), ::testing::ElementsAre(2703005691u, 1574588925u, 1297187624u));
}

TEST(Random, FloatsAreMadeFromRawOutputsLikeThis) {
    // Value and Range map one raw output through fixed double arithmetic; nothing is left to a
    // library distribution.
    Random raw(7);
    Random mapped(7);
    for (int i = 0; i < 200; ++i) {
        const double unit = static_cast<double>(raw.NextUInt32()) / 4294967295.0;
        if (i % 2 == 0) {
            EXPECT_EQ(mapped.Value(), static_cast<float>(unit));
        } else {
            EXPECT_EQ(mapped.Range(-3.0f, 5.0f), static_cast<float>(-3.0 + 8.0 * unit));
        }
    }
}

TEST(Random, FloatRangesStayInsideTheirEnds) {
    Random random(99);
    for (int i = 0; i < 5000; ++i) {
        const float v = random.Value();
        EXPECT_TRUE(v >= 0.0f && v <= 1.0f) << v;
        const float r = random.Range(-1.0f, 1.0f);
        EXPECT_TRUE(r >= -1.0f && r <= 1.0f) << r;
        // Reversed ends still bound the result.
        const float rev = random.Range(2.0f, -2.0f);
        EXPECT_TRUE(rev >= -2.0f && rev <= 2.0f) << rev;
    }
    EXPECT_EQ(random.Range(3.5f, 3.5f), 3.5f);
}

TEST(Random, IntRangeExcludesItsTopAndReachesEveryValue) {
    Random random(5);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int v = random.Range(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3);
        seen.insert(v);
    }
    EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));

    EXPECT_EQ(random.Range(4, 4), 4);
    EXPECT_EQ(random.Range(4, 1), 4);
    for (int i = 0; i < 100; ++i) {
        // The widest span must not overflow.
        const int wide = random.Range(INT_MIN, INT_MAX);
        EXPECT_LT(wide, INT_MAX);
    }
}

}  // namespace
