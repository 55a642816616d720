/*
 * Writes each address to the log and reports success without starting any process.
 */
#include "platform/device/LogDevice.h"

#include <string>

#include "engine/core/Log.h"

namespace unstack::platform {

bool LogDevice::OpenUrl(std::string_view url) {
    engine::Log::Info("Open URL: " + std::string(url));
    return true;
}

}  // namespace unstack::platform
