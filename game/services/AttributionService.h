#pragma once

#include <string>

#include "engine/di/IInitializable.h"

namespace unstack::engine {
class IAttribution;
}

namespace unstack {

// Starts the attribution SDK with the app's developer key. Start-up does not install it; a build
// that wants attribution runs BootstrapInstaller::InstallAttribution.
//
// Start-up: construct with the platform's SDK (null: none) and the key, then Initialize.
class AttributionService : public engine::IInitializable {
public:
    // The application identifier argument, passed as is.
    static constexpr const char* kAppId = "appID";

    AttributionService(engine::IAttribution* attribution, std::string devKey);
    AttributionService(const AttributionService&) = delete;
    AttributionService& operator=(const AttributionService&) = delete;

    void Initialize() override;

private:
    engine::IAttribution* attribution_;
    std::string devKey_;
};

}  // namespace unstack
