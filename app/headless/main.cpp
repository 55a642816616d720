// The game without a window, played from a terminal: it starts the game on the player's stored
// progress and plays it as a patient player would, printing what happens.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/player/HeadlessPlayer.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/sdk/AdsMediation.h"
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

using namespace unstack;

namespace {

constexpr const char* kUsage = "usage: unstack [--data-dir DIR] [--content-dir DIR] [--levels N]";

int Usage(const std::string& fault) {
    std::fprintf(stderr, "unstack: %s\n%s\n", fault.c_str(), kUsage);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string dataDir;
    std::string contentDir = UNSTACK_CONTENT_DIR;
    int levels = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::printf("%s\n", kUsage);
            return 0;
        }
        if (i + 1 >= argc) return Usage("option '" + std::string(arg) + "' needs a value");
        const std::string value = argv[++i];
        if (arg == "--data-dir") {
            dataDir = value;
        } else if (arg == "--content-dir") {
            contentDir = value;
        } else if (arg == "--levels") {
            char* end = nullptr;
            const long n = std::strtol(value.c_str(), &end, 10);
            if (end == value.c_str() || *end != '\0' || n < 1 || n > 1000) {
                return Usage("--levels must be a whole number from 1 to 1000");
            }
            levels = static_cast<int>(n);
        } else {
            return Usage("unknown option '" + std::string(arg) + "'");
        }
    }

    // The game's log lines are part of what a player of the headless game reads.
    engine::Log::SetSink([](const engine::LogLine& line) {
        std::printf("%s%s\n", line.level == engine::LogLevel::Info ? "    . " : "    ! ", line.text.c_str());
    });

    const auto directory = platform::DataDirectory::Resolve(dataDir);
    if (directory.empty()) {
        std::fprintf(stderr, "unstack: no data directory: set XDG_DATA_HOME or HOME, or pass --data-dir\n");
        return 1;
    }
    auto opened = platform::SqliteStore::Open(platform::DataDirectory::StoreFile(directory));
    if (!opened) {
        std::fprintf(stderr, "unstack: %s\n", opened.error.c_str());
        return 1;
    }
    std::printf("Progress is kept in %s\n", opened.store->File().c_str());

    platform::DirectoryContentSource content(contentDir);
    engine::Engine engine;
    std::vector<std::string> errors;
    GameApplication::Options options;
    // A terminal game starts no browser: an address it opens is only logged.
    platform::LogDevice device;
    std::vector<std::string> adWarnings;
    auto ads = platform::AdsSimulatorSettings::Read(content, adWarnings);
    for (const auto& warning : adWarnings) engine::Log::Warning(warning);
    if (!ads.simulatedViewer) {
        // Nobody taps an ad's close button in a terminal.
        engine::Log::Info("Ad network: no player to close ads here; the simulated viewer watches them");
        ads.simulatedViewer = true;
        ads.viewer = platform::AdViewerOdds::Always(platform::AdViewerAction::Watch);
    }
    platform::SystemWallClock wallClock;
    platform::StoredLocalNotifications notifications(directory);
    platform::EmbeddedPushMessaging push(engine.Tweens());
    platform::LogAttribution attribution;
    // Events are queued in the data folder and delivered to its analytics.jsonl, or to the
    // collector the app's settings name.
    std::unique_ptr<platform::EmbeddedAnalytics> analytics;
    options.installProject = [&](engine::DiContainer& project) {
        project.BindInstance<engine::IDevice>(device);
        platform::EmbeddedAnalytics::Options analyticsOptions;
        analyticsOptions.dataDir = directory;
        if (const AppSettings* settings = project.TryResolve<AppSettings>())
            analyticsOptions.collectorUrl = settings->AnalyticsCollectorUrl;
        std::string fault;
        analytics = platform::EmbeddedAnalytics::Open(analyticsOptions, fault);
        if (analytics) {
            project.BindInstance<engine::IAnalytics>(*analytics);
        } else {
            std::fprintf(stderr, "unstack: no analytics: %s\n", fault.c_str());
        }
        project.BindInstance<engine::IWallClock>(wallClock);
        project.BindInstance<engine::ILocalNotifications>(notifications);
        project.BindInstance<engine::IPushMessaging>(push);
        project.BindInstance<engine::IAttribution>(attribution);
        project.BindSingle<engine::IAdsMediation>([ads](engine::DiContainer& c) {
            return std::make_unique<platform::SimulatedAdsMediation>(c.Resolve<engine::Engine>(), ads);
        });
    };
    auto app = GameApplication::Start(engine, *opened.store, content, options, errors);
    if (!app) {
        std::fprintf(stderr, "unstack: the content in %s cannot be played:\n", contentDir.c_str());
        for (const auto& e : errors) std::fprintf(stderr, "  %s\n", e.c_str());
        return 1;
    }
    HeadlessPlayer player(engine, *app, stdout);
    if (!player.Play(levels)) {
        std::printf("Stopped: the player cannot go on (see above). Progress so far is saved.\n");
        std::fflush(stdout);
        return 1;
    }
    std::fflush(stdout);
    return 0;
}
