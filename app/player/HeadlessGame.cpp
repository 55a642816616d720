#include "app/player/HeadlessGame.h"

#include <vector>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/sdk/AdsMediation.h"
#include "engine/sdk/Analytics.h"
#include "engine/sdk/Attribution.h"
#include "engine/sdk/Device.h"
#include "engine/sdk/Notifications.h"
#include "engine/sdk/Push.h"
#include "game/boot/GameApplication.h"
#include "game/data/AppSettings.h"
#include "platform/ads/SimulatedAdsMediation.h"
#include "platform/analytics/EmbeddedAnalytics.h"
#include "platform/attribution/LogAttribution.h"
#include "platform/content/DirectoryContentSource.h"
#include "platform/device/LogDevice.h"
#include "platform/device/SystemWallClock.h"
#include "platform/notifications/StoredLocalNotifications.h"
#include "platform/push/EmbeddedPushMessaging.h"
#include "platform/storage/DataDirectory.h"
#include "platform/storage/SqliteStore.h"

namespace unstack {

HeadlessGame::HeadlessGame() = default;

HeadlessGame::~HeadlessGame() {
    // The game goes before the services and the store it uses.
    app_.reset();
    engine_.reset();
}

std::unique_ptr<HeadlessGame> HeadlessGame::Start(const Options& options, std::string& error) {
    std::unique_ptr<HeadlessGame> game(new HeadlessGame());
    auto opened = platform::SqliteStore::Open(platform::DataDirectory::StoreFile(options.dataDir));
    if (!opened) {
        error = opened.error;
        return nullptr;
    }
    game->storeFile_ = opened.store->File();
    game->store_ = std::move(opened.store);
    game->content_ = std::make_unique<platform::DirectoryContentSource>(options.contentDir);
    game->engine_ = options.seed != 0 ? std::make_unique<engine::Engine>(options.seed)
                                      : std::make_unique<engine::Engine>();

    platform::AdsSimulatorSettings ads;
    if (options.ads) {
        ads = *options.ads;
    } else {
        std::vector<std::string> warnings;
        ads = platform::AdsSimulatorSettings::Read(*game->content_, warnings);
        for (const auto& warning : warnings) engine::Log::Warning(warning);
        if (options.seed != 0) ads.seed = options.seed;
    }
    if (!ads.simulatedViewer) {
        engine::Log::Info("Ad network: no player to close ads here; the simulated viewer watches them");
        ads.simulatedViewer = true;
        ads.viewer = platform::AdViewerOdds::Always(platform::AdViewerAction::Watch);
    }

    // A terminal game starts no browser: an address it opens is only logged.
    game->device_ = std::make_unique<platform::LogDevice>();
    game->wallClock_ = std::make_unique<platform::SystemWallClock>();
    game->notifications_ = std::make_unique<platform::StoredLocalNotifications>(options.dataDir);
    game->push_ = std::make_unique<platform::EmbeddedPushMessaging>(game->engine_->Tweens());
    game->attribution_ = std::make_unique<platform::LogAttribution>();

    HeadlessGame* self = game.get();
    GameApplication::Options appOptions;
    appOptions.installProject = [self, ads, dataDir = options.dataDir](engine::DiContainer& project) {
        project.BindInstance<engine::IDevice>(*self->device_);
        // Events are queued in the data folder and delivered to its analytics.jsonl, or to the
        // collector the app's settings name.
        platform::EmbeddedAnalytics::Options analytics;
        analytics.dataDir = dataDir;
        if (const AppSettings* settings = project.TryResolve<AppSettings>())
            analytics.collectorUrl = settings->AnalyticsCollectorUrl;
        std::string fault;
        self->analytics_ = platform::EmbeddedAnalytics::Open(analytics, fault);
        if (self->analytics_) {
            project.BindInstance<engine::IAnalytics>(*self->analytics_);
        } else {
            engine::Log::Error("No analytics: " + fault);
        }
        project.BindInstance<engine::IWallClock>(*self->wallClock_);
        project.BindInstance<engine::ILocalNotifications>(*self->notifications_);
        project.BindInstance<engine::IPushMessaging>(*self->push_);
        project.BindInstance<engine::IAttribution>(*self->attribution_);
        project.BindSingle<engine::IAdsMediation>([ads](engine::DiContainer& c) {
            return std::make_unique<platform::SimulatedAdsMediation>(c.Resolve<engine::Engine>(), ads);
        });
    };
    std::vector<std::string> errors;
    game->app_ = GameApplication::Start(*game->engine_, *game->store_, *game->content_, appOptions, errors);
    if (!game->app_) {
        error = "the content in " + options.contentDir.string() + " cannot be played:";
        for (const auto& e : errors) error += "\n  " + e;
        return nullptr;
    }
    return game;
}

}  // namespace unstack
