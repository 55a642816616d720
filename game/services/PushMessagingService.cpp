/*
 * Connects the game to push messaging: it registers the token and message handlers, checks
 * asynchronously that the platform's services are available, and only then opens the default
 * application and turns on registration at start. Tokens and messages are merely logged.
 */
#include "game/services/PushMessagingService.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/sdk/Push.h"

namespace unstack {

// Callbacks hold weak references to this shared holder; once the service and its holder are gone,
// locking fails and a late callback does nothing.
PushMessagingService::PushMessagingService(engine::IPushMessaging* messaging)
    : messaging_(messaging), self_(std::make_shared<PushMessagingService*>(this)) {}

void PushMessagingService::Initialize() {
    if (messaging_ == nullptr) {
        engine::Log::Info("No push messaging: the game receives no push messages");
        return;
    }
    // The handlers are registered before the check begins, so they are in place when its callback
    // opens the application.
    Setup();
    std::weak_ptr<PushMessagingService*> weak = self_;
    messaging_->CheckServicesAsync([weak](engine::PushServiceStatus status) {
        const auto self = weak.lock();
        if (!self) return;
        // Not null here, because Initialize returns before asking for the check when there is no
        // messaging.
        engine::IPushMessaging& messaging = *(*self)->messaging_;
        if (status != engine::PushServiceStatus::Available) {
            engine::Log::Error("Could not resolve all push messaging dependencies: " +
                               std::string(engine::ToString(status)));
            return;
        }
        messaging.OpenDefaultApplication();
        engine::Log::Info("Push messaging is initialised");
        messaging.SetRegistrationAtStart(true);
    });
}

void PushMessagingService::Setup() {
    std::weak_ptr<PushMessagingService*> weak = self_;
    messaging_->SubscribeTokenReceived(
        [weak](engine::IPushMessaging& sender, const engine::PushToken& token) {
            if (const auto self = weak.lock()) (*self)->OnTokenReceived(sender, token);
        });
    messaging_->SubscribeMessageReceived(
        [weak](engine::IPushMessaging& sender, const engine::PushMessage& message) {
            if (const auto self = weak.lock()) (*self)->OnMessageReceived(sender, message);
        });
}

void PushMessagingService::OnTokenReceived(engine::IPushMessaging&, const engine::PushToken&) {
    // The token is a credential for this device: its value stays out of the log.
    engine::Log::Info("Received a push registration token");
}

void PushMessagingService::OnMessageReceived(engine::IPushMessaging&, const engine::PushMessage& e) {
    engine::Log::Info("Received a new message from: " + e.From);
}

}  // namespace unstack
