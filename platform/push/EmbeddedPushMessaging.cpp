/*
 * Runs the service check on a worker and hands its status to the continuation by polling from the
 * tween runner. CheckServicesAsync starts the task, and Poll re-arms itself with a delayed call
 * until the task is ready. Message handlers are called directly by DeliverMessage, and the two
 * application settings are plain flags.
 */
#include "platform/push/EmbeddedPushMessaging.h"

#include <utility>

#include "engine/tween/TweenRunner.h"
#include "platform/threads/BackgroundTask.h"

namespace unstack::platform {

// One started check, kept alive by the delayed call that polls it. Each CheckServicesAsync makes
// its own, so checks may overlap.
struct EmbeddedPushMessaging::Check {
    BackgroundTask<engine::PushServiceStatus> task;
    StatusHandler continuation;
};

engine::PushServiceStatus EmbeddedPushMessaging::NoServiceProbe() {
    // The desktop and the browser have no push transport this game could enrol with.
    return engine::PushServiceStatus::ServiceMissing;
}

EmbeddedPushMessaging::EmbeddedPushMessaging(engine::TweenRunner& tweens, Probe probe)
    : tweens_(tweens), probe_(std::move(probe)), self_(std::make_shared<EmbeddedPushMessaging*>(this)) {}

// A check still running on the worker is waited for by its task; its result is then dropped.
EmbeddedPushMessaging::~EmbeddedPushMessaging() = default;

void EmbeddedPushMessaging::SubscribeTokenReceived(TokenHandler handler) {
    tokenHandlers_.push_back(std::move(handler));
}

void EmbeddedPushMessaging::SubscribeMessageReceived(MessageHandler handler) {
    messageHandlers_.push_back(std::move(handler));
}

void EmbeddedPushMessaging::CheckServicesAsync(StatusHandler continuation) {
    auto check = std::make_shared<Check>(
        Check{BackgroundTask<engine::PushServiceStatus>(probe_), std::move(continuation)});
    Poll(check);
}

void EmbeddedPushMessaging::Poll(const std::shared_ptr<Check>& check) {
    // The weak pointer guards a small shared cell holding `this`, so it works however the object
    // itself is owned.
    std::weak_ptr<EmbeddedPushMessaging*> weak = self_;
    // Unscaled, so a paused game still hears back.
    tweens_
        .DelayedCall(0.0f,
                     [weak, check] {
                         // Expired once the object is destroyed; the continuation is then never
                         // called.
                         const auto self = weak.lock();
                         if (!self) return;
                         // Not finished: queue another look instead of blocking the main thread in
                         // Take.
                         if (!check->task.Ready()) {
                             (*self)->Poll(check);
                             return;
                         }
                         const engine::PushServiceStatus status = check->task.Take();
                         check->continuation(status);
                     })
        .SetUpdate(true);
}

void EmbeddedPushMessaging::OpenDefaultApplication() {
    applicationOpen_ = true;
}

void EmbeddedPushMessaging::SetRegistrationAtStart(bool enabled) {
    registrationAtStart_ = enabled;
}

// Handlers run at once, on the caller's thread, in the order they subscribed. They must not
// subscribe another message handler meanwhile, as growing the vector would invalidate this loop.
void EmbeddedPushMessaging::DeliverMessage(const engine::PushMessage& message) {
    for (const auto& handler : messageHandlers_) handler(*this, message);
}

}  // namespace unstack::platform
