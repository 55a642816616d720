#pragma once

#include <memory>

#include "engine/di/IInitializable.h"

namespace unstack::engine {
class IPushMessaging;
struct PushMessage;
struct PushToken;
}  // namespace unstack::engine

namespace unstack {

// Starts the push messaging SDK and logs what it reports; the game does nothing else with push
// messages. When the device cannot take them, one error line says why and the game plays on.
//
// Start-up: construct with the platform's SDK (null: none, said once at start), then Construct,
// then Initialize. The SDK keeps the handlers for the run; they do nothing once the service is gone.
class PushMessagingService : public engine::IInitializable {
public:
    explicit PushMessagingService(engine::IPushMessaging* messaging);
    PushMessagingService(const PushMessagingService&) = delete;
    PushMessagingService& operator=(const PushMessagingService&) = delete;

    void Construct() {}
    void Initialize() override;
    void Setup();

private:
    void OnTokenReceived(engine::IPushMessaging& sender, const engine::PushToken& token);
    void OnMessageReceived(engine::IPushMessaging& sender, const engine::PushMessage& e);

    engine::IPushMessaging* messaging_;
    // Handlers and the check's continuation hold it weakly: the SDK may outlive the service.
    std::shared_ptr<PushMessagingService*> self_;
};

}  // namespace unstack
