/*
 * Hands the developer key and application identifier to the attribution SDK, then starts it; when
 * there is no SDK it logs that and leaves the key unused.
 */
#include "game/services/AttributionService.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/sdk/Attribution.h"

namespace unstack {

AttributionService::AttributionService(engine::IAttribution* attribution, std::string devKey)
    : attribution_(attribution), devKey_(std::move(devKey)) {}

void AttributionService::Initialize() {
    if (attribution_ == nullptr) {
        engine::Log::Info("No attribution SDK: installs are not attributed");
        return;
    }
    attribution_->Initialize(devKey_, kAppId);
    attribution_->Start();
}

}  // namespace unstack
