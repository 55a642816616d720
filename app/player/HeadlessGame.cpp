/*
 * Builds a game that runs without a window and owns its parts until it is destroyed. The player's
 * store comes first, then the layers in front of it, the content and the engine, then the device
 * and the services, and last the application, which is handed what was made before it. That order
 * of calls matters, because later stages take references to earlier ones. When the store or the
 * content fails, the caller gets null and a message, and the half-built game is taken down.
 */
#include "app/player/HeadlessGame.h"

#include <utility>
#include <vector>

#include "app/services/EmbeddedServices.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/sdk/Device.h"
#include "engine/store/ResilientStore.h"
#include "game/boot/GameApplication.h"
#include "platform/content/DirectoryContentSource.h"
#include "platform/device/LogDevice.h"
#include "platform/storage/DataDirectory.h"
#include "platform/storage/SqliteStore.h"

namespace unstack {

HeadlessGame::HeadlessGame() = default;

HeadlessGame::~HeadlessGame() {
    // The game goes before the services and the store it uses.
    app_.reset();
    // Left to the order of the members, the engine would go after services_ and device_, which are
    // declared later. Here it goes while both still stand.
    engine_.reset();
}

std::unique_ptr<HeadlessGame> HeadlessGame::Start(const Options& options, std::string& error) {
    std::unique_ptr<HeadlessGame> game(new HeadlessGame());
    auto opened = platform::SqliteStore::Open(platform::DataDirectory::StoreFile(options.dataDir));
    if (!opened) {
        error = opened.error;
        return nullptr;
    }
    // Taken before the next line moves the store out of opened.
    game->storeFile_ = opened.store->File();
    game->store_ = std::move(opened.store);
    if (options.wrapStore) game->storeWrapper_ = options.wrapStore(*game->store_);
    // The game writes through a layer that keeps what the store refuses and writes it later.
    game->resilient_ = std::make_unique<engine::ResilientStore>(game->storeWrapper_ ? *game->storeWrapper_
                                                                                    : *game->store_);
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
        // Only settings read from the content take the game's seed; settings passed in the options
        // keep their own.
        if (options.seed != 0) ads.seed = options.seed;
    }
    // Settings with a simulated viewer keep its odds; without one, the viewer is switched on and
    // always watches.
    if (!ads.simulatedViewer) {
        engine::Log::Info("Ad network: no player to close ads here; the simulated viewer watches them");
        ads.simulatedViewer = true;
        ads.viewer = platform::AdViewerOdds::Always(platform::AdViewerAction::Watch);
    }

    // A terminal game starts no browser: an address it opens is only logged.
    game->device_ = std::make_unique<platform::LogDevice>();
    EmbeddedServices::Options services;
    services.dataDir = options.dataDir;
    services.ads = ads;
    services.wrapAds = options.wrapAds;
    services.wallClock = options.wallClock;
    game->services_ = std::make_unique<EmbeddedServices>(*game->engine_, std::move(services));
    // The game lives on the heap, so this pointer stays good when the unique_ptr is returned to
    // the caller.
    HeadlessGame* self = game.get();
    GameApplication::Options appOptions;
    appOptions.installProject = [self](engine::DiContainer& project) {
        project.BindInstance<engine::IDevice>(*self->device_);
        project.BindInstance<engine::ResilientStore>(*self->resilient_);
        self->services_->Bind(project);
    };
    appOptions.sceneLoaded = options.sceneLoaded;
    std::vector<std::string> errors;
    game->app_ = GameApplication::Start(*game->engine_, *game->resilient_, *game->content_, appOptions, errors);
    if (!game->app_) {
        error = "the content in " + options.contentDir.string() + " cannot be played:";
        for (const auto& e : errors) error += "\n  " + e;
        return nullptr;
    }
    return game;
}

}  // namespace unstack
