/*
 * Raises the duration to at least 1 ms and holds the amplitude within 1 to 255, then writes the
 * result as one info line.
 */
#include "platform/haptics/LogHapticsDevice.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"

namespace unstack::platform {

void LogHapticsDevice::Pulse(int durationMs, int amplitude) {
    const int duration = std::max(durationMs, 1);
    const int level = std::clamp(amplitude, 1, 255);
    std::string line =
        "Haptic pulse: " + std::to_string(duration) + " ms at " + std::to_string(level) + "/255";
    // Pulse(0, 300) logs "1 ms at 255/255 (clamped from 0 ms at 300)".
    if (duration != durationMs || level != amplitude) {
        line += " (clamped from " + std::to_string(durationMs) + " ms at " + std::to_string(amplitude) + ")";
    }
    engine::Log::Info(line);
}

}  // namespace unstack::platform
