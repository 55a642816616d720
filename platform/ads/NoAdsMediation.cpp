#include "platform/ads/NoAdsMediation.h"

#include "engine/core/Log.h"

namespace unstack::platform {

void NoAdsMediation::InitializeSdk() {
    engine::Log::Info("No ad network in this build: no ad will be shown");
    // A handler may add handlers: those hear the next start.
    const auto handlers = initialized_;
    for (const auto& handler : handlers) handler();
}

void NoAdsMediation::AddSdkInitializedHandler(InitializedHandler handler) {
    initialized_.push_back(std::move(handler));
}

}  // namespace unstack::platform
