#include "platform/web/WebHaptics.h"

#include <emscripten.h>

#include <algorithm>

#include "engine/core/Log.h"

namespace {

// False where the browser has no vibration call; a refused call (no user gesture yet) counts as
// made, since the next tap's pulse will be allowed.
// clang-format off
EM_JS(int, unstack_vibrate, (int ms), {
    if (typeof navigator.vibrate !== "function") return 0;
    try {
        navigator.vibrate(ms);
    } catch (e) {
    }
    return 1;
});
// clang-format on

}  // namespace

namespace unstack::platform {

void WebHaptics::Pulse(int durationMs, int /*amplitude*/) {
    const int duration = std::clamp(durationMs, 1, kMaxDurationMs);
    if (unstack_vibrate(duration) != 0 || reportedMissing_) return;
    reportedMissing_ = true;
    engine::Log::Info("Haptic pulse: this browser cannot vibrate");
}

}  // namespace unstack::platform
