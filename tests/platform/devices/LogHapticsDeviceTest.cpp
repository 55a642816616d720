/*
 * Sends pulses through a haptics device that only writes to the log, and compares the level and
 * the full text of the captured line with the table row.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "platform/haptics/LogHapticsDevice.h"

using unstack::engine::LogCapture;
using unstack::engine::LogLevel;
using unstack::platform::LogHapticsDevice;

namespace {

struct PulseCase {
    int durationMs;
    int amplitude;
    const char* line;
};

class LogHapticsPulse : public ::testing::TestWithParam<PulseCase> {};

TEST_P(LogHapticsPulse, WritesOnePlainLineNamingAnyClamp) {
    const PulseCase c = GetParam();
    // Capturing starts before the device exists, so a line logged while constructing it would also
    // count against the single line expected.
    LogCapture log;
    LogHapticsDevice device;
    device.Pulse(c.durationMs, c.amplitude);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Info);
    EXPECT_EQ(log.Lines()[0].text, c.line);
}

// Pulse(0, 120) must come out as 1 ms at 120/255, and the suffix keeps the values as requested.
// Rows already in range, such as 1/1 and 2000/255, must carry no suffix.
INSTANTIATE_TEST_SUITE_P(
    Cases, LogHapticsPulse,
    ::testing::Values(PulseCase{40, 120, "Haptic pulse: 40 ms at 120/255"},
                      PulseCase{1, 1, "Haptic pulse: 1 ms at 1/255"},
                      PulseCase{2000, 255, "Haptic pulse: 2000 ms at 255/255"},
                      PulseCase{0, 120, "Haptic pulse: 1 ms at 120/255 (clamped from 0 ms at 120)"},
                      PulseCase{-40, 120, "Haptic pulse: 1 ms at 120/255 (clamped from -40 ms at 120)"},
                      PulseCase{40, 0, "Haptic pulse: 40 ms at 1/255 (clamped from 40 ms at 0)"},
                      PulseCase{40, 256, "Haptic pulse: 40 ms at 255/255 (clamped from 40 ms at 256)"},
                      PulseCase{0, -1, "Haptic pulse: 1 ms at 1/255 (clamped from 0 ms at -1)"}));

}  // namespace
