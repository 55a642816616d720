#pragma once

#include "engine/sdk/Haptics.h"

namespace unstack::platform {

// The phone's motor through the browser's vibration call, which takes a duration only: the
// amplitude is dropped. Browsers without the call (desktop ones, iOS) stay still; the pulse is
// then only reported in the log, once.
class WebHaptics final : public engine::IHapticsDevice {
public:
    static constexpr int kMaxDurationMs = 1000;

    void Pulse(int durationMs, int amplitude) override;

private:
    bool reportedMissing_ = false;
};

}  // namespace unstack::platform
