/*
 * Pins a seeded integer generator to fixed sequences and checks its edges: negative and extreme
 * seeds, raw range, scaling, and equal, full-span and reversed bounds. Two helpers build a fresh
 * generator on every call, so their vectors match only if the streams agree from the first draw.
 * Where one operation is measured against another, two generators with the same seed advance in
 * step, and a draw too many in either shows as a mismatch.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "game/core/SeededRandom.h"

using ::testing::ElementsAreArray;
using unstack::SeededRandom;

namespace {

std::vector<std::int32_t> Draws(std::int32_t seed, int count, std::int32_t minValue, std::int32_t maxValue) {
    SeededRandom random(seed);
    std::vector<std::int32_t> out;
    for (int i = 0; i < count; ++i) out.push_back(random.Next(minValue, maxValue));
    return out;
}

std::vector<std::int32_t> RawDraws(std::int32_t seed, int count) {
    SeededRandom random(seed);
    std::vector<std::int32_t> out;
    for (int i = 0; i < count; ++i) out.push_back(random.NextRaw());
    return out;
}

struct SequenceCase {
    std::int32_t seed;
    std::vector<std::int32_t> expected;  // ten Next(0, 6)
};

class SeededRandomSequence : public ::testing::TestWithParam<SequenceCase> {};

// Levels depend on these exact sequences; 2000000000 wraps two subtractions while seeding.
TEST_P(SeededRandomSequence, TenDrawsOfZeroToSixMatchTheFixedSequence) {
    EXPECT_THAT(Draws(GetParam().seed, 10, 0, 6), ElementsAreArray(GetParam().expected));
}

// The upper bound is exclusive, so the rows hold 0 to 5 and no 6. Seeds 3 and -3 share one
// sequence because the sign is dropped.
INSTANTIATE_TEST_SUITE_P(Seeds, SeededRandomSequence,
                         ::testing::Values(SequenceCase{1, {1, 0, 2, 4, 3, 2, 2, 5, 0, 3}},
                                           SequenceCase{2, {4, 2, 0, 5, 0, 1, 4, 2, 1, 0}},
                                           SequenceCase{3, {1, 4, 5, 1, 3, 1, 1, 5, 2, 2}},
                                           SequenceCase{-3, {1, 4, 5, 1, 3, 1, 1, 5, 2, 2}},
                                           SequenceCase{2000000000, {0, 5, 4, 4, 4, 5, 0, 0, 4, 3}}));

TEST(SeededRandom, NegativeSeedsUseTheirMagnitudeAndTheMinimumUsesTheMaximum) {
    EXPECT_EQ(RawDraws(-3, 200), RawDraws(3, 200));
    EXPECT_EQ(RawDraws(-2000000000, 200), RawDraws(2000000000, 200));
    // The minimum has no positive counterpart in 32 bits (2147483648 does not fit), so it takes
    // the stream of the maximum instead.
    EXPECT_EQ(RawDraws(std::numeric_limits<std::int32_t>::min(), 200),
              RawDraws(std::numeric_limits<std::int32_t>::max(), 200));
    // Without this, a generator that ignored its seed would pass the equalities above.
    EXPECT_NE(RawDraws(1, 200), RawDraws(2, 200));
}

TEST(SeededRandom, RawDrawsStayInRangeAndSampleScalesThem) {
    for (std::int32_t seed : {0, 1, 161803398, 161803399, std::numeric_limits<std::int32_t>::max(),
                              std::numeric_limits<std::int32_t>::min()}) {
        SeededRandom raw(seed);
        SeededRandom sampled(seed);
        for (int i = 0; i < 1000; ++i) {
            const std::int32_t r = raw.NextRaw();
            ASSERT_GE(r, 0) << "seed " << seed << " draw " << i;
            // One below the divisor used for scaling, which keeps every sample under 1.
            ASSERT_LE(r, 2147483646) << "seed " << seed << " draw " << i;
            ASSERT_EQ(sampled.Sample(), r * (1.0 / 2147483647.0));
        }
    }
}

TEST(SeededRandom, EqualBoundsReturnTheBoundAndStillTakeOneDraw) {
    SeededRandom random(1);
    SeededRandom twin(1);
    EXPECT_EQ(random.Next(5, 5), 5);
    // Stands for the draw that Next(5, 5) consumed; without it the twin would lag by one.
    twin.NextRaw();
    EXPECT_EQ(random.Next(0, 6), twin.Next(0, 6));
    EXPECT_EQ(random.NextRaw(), twin.NextRaw());
}

TEST(SeededRandom, FullRangeSpanIsComputedWithoutOverflow) {
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    SeededRandom random(7);
    SeededRandom twin(7);
    bool sawNegative = false;
    bool sawPositive = false;
    for (int i = 0; i < 1000; ++i) {
        const std::int32_t r = random.Next(kMin, kMax);
        // Subtracting the bounds as 32-bit integers would overflow, so the span is taken in
        // double: 4294967295. A sample of 0.5 gives the offset 2147483647.5, cut to 2147483647,
        // and so the result -1.
        const double expected =
            static_cast<double>(kMin) + static_cast<double>(static_cast<std::int64_t>(
                                            twin.Sample() * (static_cast<double>(kMax) - kMin)));
        ASSERT_EQ(static_cast<double>(r), expected);
        ASSERT_LT(r, kMax);
        sawNegative |= r < 0;
        sawPositive |= r > 0;
    }
    EXPECT_TRUE(sawNegative && sawPositive);
}

TEST(SeededRandomDeathTest, ReversedBoundsAssertInDebugAndGiveTheMinimumOtherwise) {
    SeededRandom random(1);
    // With assertions compiled out, the macro just runs the statement, and the inner check then
    // expects 6.
    EXPECT_DEBUG_DEATH(EXPECT_EQ(random.Next(6, 0), 6), "minValue exceeds maxValue");
}

}  // namespace
