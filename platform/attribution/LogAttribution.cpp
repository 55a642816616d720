/*
 * Notes each call in a flag and a log line; Start before Initialize still sets its flag.
 */
#include "platform/attribution/LogAttribution.h"

#include "engine/core/Log.h"

namespace unstack::platform {

void LogAttribution::Initialize(std::string_view devKey, std::string_view appId) {
    initialized_ = true;
    // Logging the key's length shows whether one was given without revealing it.
    engine::Log::Info("Attribution initialised for app '" + std::string(appId) +
                      "' with a developer key of " + std::to_string(devKey.size()) + " characters");
}

void LogAttribution::Start() {
    started_ = true;
    engine::Log::Info(initialized_ ? "Attribution started" : "Attribution started before it was initialised");
}

}  // namespace unstack::platform
