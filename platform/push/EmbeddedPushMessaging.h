#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/sdk/Push.h"

namespace unstack::engine {
class TweenRunner;
}

namespace unstack::platform {

// Push messaging for a build without a push service. The start-up check runs on a worker thread
// (it may look at the machine at length) and its status comes back on the main thread, in a
// later frame, through the engine's unscaled delayed calls; on this machine it finds no service,
// so a game given it logs that and plays on. Tokens and messages only come from DeliverMessage.
// The desktop and browser builds bind none (they have no push transport, so they ask for none);
// the push tests play the game against it.
class EmbeddedPushMessaging final : public engine::IPushMessaging {
public:
    // What the check looks for; runs on the worker. The default finds no push service.
    using Probe = std::function<engine::PushServiceStatus()>;
    static engine::PushServiceStatus NoServiceProbe();

    // `tweens` carry the result back to the main thread; they must outlive the checks started.
    explicit EmbeddedPushMessaging(engine::TweenRunner& tweens, Probe probe = &NoServiceProbe);
    ~EmbeddedPushMessaging() override;
    EmbeddedPushMessaging(const EmbeddedPushMessaging&) = delete;
    EmbeddedPushMessaging& operator=(const EmbeddedPushMessaging&) = delete;

    void SubscribeTokenReceived(TokenHandler handler) override;
    void SubscribeMessageReceived(MessageHandler handler) override;
    void CheckServicesAsync(StatusHandler continuation) override;
    void OpenDefaultApplication() override;
    void SetRegistrationAtStart(bool enabled) override;

    // A message as a push service would deliver it (developer tools), to every message handler.
    void DeliverMessage(const engine::PushMessage& message);

    bool ApplicationOpen() const { return applicationOpen_; }
    bool RegistrationAtStart() const { return registrationAtStart_; }

private:
    struct Check;
    void Poll(const std::shared_ptr<Check>& check);

    engine::TweenRunner& tweens_;
    Probe probe_;
    std::vector<TokenHandler> tokenHandlers_;
    std::vector<MessageHandler> messageHandlers_;
    bool applicationOpen_ = false;
    bool registrationAtStart_ = false;
    // Pending polls hold it weakly, so a poll after the SDK is gone does nothing.
    std::shared_ptr<EmbeddedPushMessaging*> self_;
};

}  // namespace unstack::platform
