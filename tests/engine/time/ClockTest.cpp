#include <gtest/gtest.h>

#include <limits>

#include "engine/time/Clock.h"

using namespace unstack::engine;

namespace {

TEST(Clock, GameTimeStandsStillUnderAZeroScaleWhileRealTimeRuns) {
    Clock clock;
    clock.Advance(0.5f);
    clock.SetTimeScale(0.0f);
    clock.Advance(1.0f);
    EXPECT_FLOAT_EQ(clock.DeltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(clock.UnscaledDeltaTime(), 1.0f);
    EXPECT_FLOAT_EQ(clock.Time(), 0.5f);
    EXPECT_FLOAT_EQ(clock.UnscaledTime(), 1.5f);
    clock.SetTimeScale(1.0f);
    clock.Advance(0.25f);
    EXPECT_FLOAT_EQ(clock.Time(), 0.75f);
    EXPECT_EQ(clock.FrameCount(), 3);
    clock.Advance(-1.0f);  // a clock that jumps back counts as no time
    EXPECT_FLOAT_EQ(clock.UnscaledTime(), 1.75f);
    // Nor does a reading that is no number or endless: both clocks stay finite.
    for (float broken : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        clock.Advance(broken);
        EXPECT_FLOAT_EQ(clock.UnscaledTime(), 1.75f) << broken;
        EXPECT_FLOAT_EQ(clock.Time(), 0.75f) << broken;
        EXPECT_FLOAT_EQ(clock.DeltaTime(), 0.0f) << broken;
    }
}

}  // namespace
