#pragma once

#include "engine/sdk/Haptics.h"

namespace unstack::platform {

// The desktop has no vibration motor: each pulse is one plain log line, so a player at a desk
// (and a test) can still see when the game would have buzzed. A clamped value is named in the line.
class LogHapticsDevice final : public engine::IHapticsDevice {
public:
    void Pulse(int durationMs, int amplitude) override;
};

}  // namespace unstack::platform
