#pragma once

#include <filesystem>
#include <functional>
#include <memory>

#include "platform/ads/AdsSimulatorSettings.h"

namespace unstack::engine {
class DiContainer;
class Engine;
class IAnalytics;
class IAdsMediation;
class IWallClock;
}  // namespace unstack::engine

namespace unstack::platform {
class EmbeddedAnalytics;
class LogAttribution;
class StoredLocalNotifications;
class SystemWallClock;
}  // namespace unstack::platform

namespace unstack {

// The outside services a published game talks to, played on this machine: the wall clock, local
// notifications kept beside the progress, the attribution stand-in, the analytics queue, and the
// simulated ad network. No push messaging: the desktop and the browser have no push transport. The start-up builder (GameAssembly) makes one for a run and
// binds it into the project scope.
class EmbeddedServices {
public:
    struct Options {
        // Where the reminders and the analytics are kept; empty keeps the reminders in memory.
        std::filesystem::path dataDir;
        // Pictures and tests leave no events behind.
        bool analytics = true;
        platform::AdsSimulatorSettings ads;
        // The platform's own analytics (the browser's queue), bound in place of the embedded one
        // whatever `analytics` says; it outlives the services.
        engine::IAnalytics* platformAnalytics = nullptr;
        // Stands between the game and the simulated ad network when set (the soak counts there).
        std::function<std::unique_ptr<engine::IAdsMediation>(std::unique_ptr<engine::IAdsMediation>)>
            wrapAds{};
        // The calendar clock bound in place of the machine's (the soak sets it back and forth); it
        // outlives the services.
        engine::IWallClock* wallClock = nullptr;
    };

    EmbeddedServices(engine::Engine& engine, Options options);
    ~EmbeddedServices();
    EmbeddedServices(const EmbeddedServices&) = delete;
    EmbeddedServices& operator=(const EmbeddedServices&) = delete;

    // Binds every service into the project scope. The analytics opens here, once the app's settings
    // (bound in the scope) can say where its events go.
    void Bind(engine::DiContainer& project);

private:
#ifndef __EMSCRIPTEN__
    static constexpr float kAnalyticsPollSeconds = 0.25f;
    void PollAnalytics();
#endif

    [[maybe_unused]] engine::Engine& engine_;  // the analytics poll runs on its tweens
    Options options_;
    std::unique_ptr<platform::SystemWallClock> wallClock_;
    std::unique_ptr<platform::StoredLocalNotifications> notifications_;
    std::unique_ptr<platform::LogAttribution> attribution_;
#ifndef __EMSCRIPTEN__
    std::unique_ptr<platform::EmbeddedAnalytics> analytics_;
#endif
    // Pending polls hold it weakly, so a poll after the services are gone does nothing.
    std::shared_ptr<EmbeddedServices*> self_ = std::make_shared<EmbeddedServices*>(this);
};

}  // namespace unstack
