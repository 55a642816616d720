#pragma once

namespace unstack::engine {

// The vibration motor. A pulse carries both a duration and an amplitude on the device scale of
// 1 to 255, since the outlets differ in what they honour: a phone's motor takes both, a browser's
// vibration call only the duration. Out-of-range values are clamped by the device, never refused.
// Fire and forget: a pulse never blocks, and a device without a motor only reports it.
class IHapticsDevice {
public:
    virtual ~IHapticsDevice() = default;

    virtual void Pulse(int durationMs, int amplitude) = 0;
};

}  // namespace unstack::engine
