#pragma once

#include <vector>

#include "engine/sdk/Haptics.h"

namespace unstack::testing {

// The vibration motor as a test sees it: every pulse asked for, in order.
class FakeHaptics : public engine::IHapticsDevice {
public:
    struct PulseRecord {
        int durationMs;
        int amplitude;
        friend bool operator==(const PulseRecord&, const PulseRecord&) = default;
    };
    std::vector<PulseRecord> pulses;

    void Pulse(int durationMs, int amplitude) override { pulses.push_back({durationMs, amplitude}); }
};

}  // namespace unstack::testing
