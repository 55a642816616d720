#include "app/services/EmbeddedServices.h"

#include <string>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/sdk/AdsMediation.h"
#include "engine/sdk/Analytics.h"
#include "engine/sdk/Attribution.h"
#include "engine/sdk/Notifications.h"
#include "engine/time/WallClock.h"
#include "engine/tween/TweenRunner.h"
#include "game/data/AppSettings.h"
#include "platform/ads/SimulatedAdsMediation.h"
#ifndef __EMSCRIPTEN__
#include "platform/analytics/EmbeddedAnalytics.h"
#endif
#include "platform/attribution/LogAttribution.h"
#include "platform/device/SystemWallClock.h"
#include "platform/notifications/StoredLocalNotifications.h"

namespace unstack {

EmbeddedServices::EmbeddedServices(engine::Engine& engine, Options options)
    : engine_(engine),
      options_(std::move(options)),
      wallClock_(std::make_unique<platform::SystemWallClock>()),
      notifications_(std::make_unique<platform::StoredLocalNotifications>(options_.dataDir)),
      attribution_(std::make_unique<platform::LogAttribution>()) {}

// Defined here because the header only forward-declares the services, and unique_ptr needs
// complete types to delete them.
EmbeddedServices::~EmbeddedServices() = default;

void EmbeddedServices::Bind(engine::DiContainer& project) {
    if (options_.platformAnalytics != nullptr) {
        project.BindInstance<engine::IAnalytics>(*options_.platformAnalytics);
    }
#ifndef __EMSCRIPTEN__
    else if (options_.analytics) {
        // Events are queued in the data folder and delivered to its analytics.jsonl, or to the
        // collector the app's settings name.
        platform::EmbeddedAnalytics::Options analytics;
        analytics.dataDir = options_.dataDir;
        if (const AppSettings* settings = project.TryResolve<AppSettings>())
            analytics.collectorUrl = settings->AnalyticsCollectorUrl;
        std::string fault;
        analytics_ = platform::EmbeddedAnalytics::Open(analytics, fault);
        if (analytics_) {
            project.BindInstance<engine::IAnalytics>(*analytics_);
            PollAnalytics();
        } else {
            engine::Log::Error("No analytics: " + fault);
        }
    }
#endif
    project.BindInstance<engine::IWallClock>(options_.wallClock != nullptr ? *options_.wallClock
                                                                           : *wallClock_);
    project.BindInstance<engine::ILocalNotifications>(*notifications_);
    // No push messaging here: the desktop and the browser have no push transport to enrol with,
    // so nothing is asked for and the game says so in one plain line rather than an error at
    // every start. A build for a device with one binds its SDK here.
    project.BindInstance<engine::IAttribution>(*attribution_);
    project.BindSingle<engine::IAdsMediation>(
        [ads = options_.ads,
         wrap = options_.wrapAds](engine::DiContainer& c) -> std::unique_ptr<engine::IAdsMediation> {
            auto simulated =
                std::make_unique<platform::SimulatedAdsMediation>(c.Resolve<engine::Engine>(), ads);
            if (wrap) return wrap(std::move(simulated));
            return simulated;
        });
}

#ifndef __EMSCRIPTEN__
// The analytics' worker speaks through the main thread, and events a full disk refused wait for
// it to take writes again: both are looked at a few times a second, on unscaled time so that a
// paused game hears them too.
void EmbeddedServices::PollAnalytics() {
    std::weak_ptr<EmbeddedServices*> weak = self_;
    engine_.Tweens()
        .DelayedCall(kAnalyticsPollSeconds,
                     [weak] {
                         const auto self = weak.lock();
                         if (!self || !(*self)->analytics_) return;
                         (*self)->analytics_->Poll();
                         (*self)->PollAnalytics();
                     })
        .SetUpdate(true);
}
#endif

}  // namespace unstack
