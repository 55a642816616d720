/*
 * Compares EaseValue with hand-computed points for a set of curves, then checks two properties a
 * table cannot show. The parameterised table feeds one ease, one fraction and one expected value
 * per case. The plain tests then sweep the listed curves at both ends and sample OutBack along its
 * whole length.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/tween/Ease.h"

using namespace unstack::engine;

namespace {

struct EaseCase {
    Ease ease;
    float t;
    float expected;
};

class EaseTable : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseTable, GivesTheCurveValue) {
    const EaseCase c = GetParam();
    EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-5f) << "ease " << int(c.ease) << " at " << c.t;
}

// Worked cases: OutQuad at 0.1 is 1 - 0.9 * 0.9 = 0.19, and InOutQuad at 0.75 is 1 - 2 * 0.25 *
// 0.25 = 0.875.
INSTANTIATE_TEST_SUITE_P(
    Midpoints, EaseTable,
    ::testing::Values(EaseCase{Ease::Linear, 0.5f, 0.5f}, EaseCase{Ease::InQuad, 0.5f, 0.25f},
                      EaseCase{Ease::OutQuad, 0.5f, 0.75f}, EaseCase{Ease::OutQuad, 0.1f, 0.19f},
                      EaseCase{Ease::InOutQuad, 0.25f, 0.125f}, EaseCase{Ease::InOutQuad, 0.5f, 0.5f},
                      EaseCase{Ease::InOutQuad, 0.75f, 0.875f}, EaseCase{Ease::InCubic, 0.5f, 0.125f},
                      EaseCase{Ease::OutCubic, 0.5f, 0.875f}, EaseCase{Ease::InOutCubic, 0.25f, 0.0625f},
                      EaseCase{Ease::InOutCubic, 0.75f, 0.9375f}, EaseCase{Ease::InSine, 0.5f, 0.2928932f},
                      EaseCase{Ease::OutSine, 0.5f, 0.7071068f}, EaseCase{Ease::InOutSine, 0.25f, 0.1464466f},
                      EaseCase{Ease::InOutSine, 0.5f, 0.5f}, EaseCase{Ease::OutBack, 0.5f, 1.0876975f},
                      // Outside [0, 1] the fraction is clamped.
                      EaseCase{Ease::OutQuad, -1.0f, 0.0f}, EaseCase{Ease::InQuad, 2.0f, 1.0f}));

TEST(Ease, EveryCurveStartsAtExactlyZeroAndEndsAtExactlyOne) {
    for (Ease ease : {Ease::Linear, Ease::InSine, Ease::OutSine, Ease::InOutSine, Ease::InQuad, Ease::OutQuad,
                      Ease::InOutQuad, Ease::InCubic, Ease::OutCubic, Ease::InOutCubic, Ease::OutBack}) {
        // Compared without tolerance, because a tween that ends on 0.9999999 would leave its
        // target slightly off.
        EXPECT_EQ(EaseValue(ease, 0.0f), 0.0f) << int(ease);
        EXPECT_EQ(EaseValue(ease, 1.0f), 1.0f) << int(ease);
    }
}

TEST(Ease, OutBackOvershootsBeforeSettling) {
    float peak = 0.0f;
    // The 101 samples include 0.5, where the table gives about 1.0877, so the 1.05 threshold is
    // passed there already.
    for (int i = 0; i <= 100; ++i) peak = std::max(peak, EaseValue(Ease::OutBack, float(i) / 100.0f));
    EXPECT_GT(peak, 1.05f);
}

}  // namespace
