#pragma once

#include "platform/device/DesktopDevice.h"

namespace unstack::platform {

// The desktop machine for runs that must not start a browser (the headless game, screenshots):
// an address the game opens is only written to the log, "Open URL: <address>"; the rest is the
// desktop's own answer.
class LogDevice final : public DesktopDevice {
public:
    using DesktopDevice::DesktopDevice;
    bool OpenUrl(std::string_view url) override;
};

}  // namespace unstack::platform
