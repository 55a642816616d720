/*
 * Checks that log captures nest: while an inner capture lives it alone receives the lines, and
 * once it is gone they reach the outer one.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"

using namespace unstack::engine;

namespace {

TEST(Log, CaptureSeesLinesWithTheirLevelAndRestoresTheSinkBefore) {
    LogCapture outer;
    {
        LogCapture inner;
        Log::Info("Start game!");
        Log::Warning("Wrong voxels count! Voxels count must be a multiple of two!");
        Log::Info("Start game!");
        EXPECT_EQ(inner.Count("Start game!"), 2);
        EXPECT_TRUE(
            inner.Contains("Wrong voxels count! Voxels count must be a multiple of two!", LogLevel::Warning));
        EXPECT_FALSE(
            inner.Contains("Wrong voxels count! Voxels count must be a multiple of two!", LogLevel::Error));
    }
    Log::Error("after");
    // The three lines logged during the inner capture's life were not passed on to the outer one.
    ASSERT_EQ(outer.Lines().size(), 1u);
    EXPECT_EQ(outer.Lines()[0].text, "after");
    EXPECT_EQ(outer.Lines()[0].level, LogLevel::Error);
}

}  // namespace
