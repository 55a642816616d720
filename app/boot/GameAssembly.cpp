/*
 * Brings a playable game up from a host's Options and takes it down again. Start fills one heap
 * object step by step: OpenStore stacks the write path, the host's devices are moved in, the
 * engine and then the services are built, and GameApplication::Start gets the engine, store and
 * content plus a hook back into InstallProject. A step that fails sets the error and returns null,
 * so a half-built assembly never reaches the host. Afterwards app_ doubles as the running flag:
 * SetPresent acts only while it is set.
 */
#include "app/boot/GameAssembly.h"

#include <utility>
#include <vector>

#include "app/services/EmbeddedServices.h"
#include "engine/Engine.h"
#include "engine/content/ContentSource.h"
#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/sdk/Analytics.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/ResilientStore.h"
#include "game/boot/GameApplication.h"
#include "game/data/AppSettings.h"
#ifndef __EMSCRIPTEN__
#include "platform/storage/DataDirectory.h"
#include "platform/storage/SqliteStore.h"
#endif

namespace unstack {

namespace {

// One file, two readers (the game's settings and the simulated ad network's): one bound.
static_assert(AppSettings::kMaxTextBytes == platform::AdsSimulatorSettings::kMaxTextBytes);

void Trace(const GameAssembly::Options& options, const char* step) {
    if (options.trace) options.trace(step);
}

}  // namespace

GameAssembly::GameAssembly() = default;

GameAssembly::~GameAssembly() {
    EndGame();
}

void GameAssembly::SetPresent(bool present) {
    // present_ starts true, so a first call with true does nothing. Once EndGame has cleared app_,
    // a call changes nothing here, so a second Close has no effect and Present() keeps its last
    // value.
    if (present == present_ || !app_) return;
    present_ = present;
    app_->SetFocus(present);
    if (present) return;
    // The player may not come back: the store keeps a copy of itself as the game leaves it.
    resilient_->KeepCopy();
    if (analytics_) return;
    // What is queued goes now: the player may not come back for a while, or at all.
    if (auto* analytics = app_->Project().TryResolve<engine::IAnalytics>()) analytics->SendEventsBuffer();
}

void GameAssembly::Close() {
    // Must come before EndGame: SetPresent needs app_ to pass the loss of focus on and to find the
    // analytics.
    SetPresent(false);
    EndGame();
}

void GameAssembly::EndGame() {
    // The game was started with a reference to the engine, so it goes first. The store, devices
    // and content stay until the destructor.
    app_.reset();
    engine_.reset();
}

engine::KeyValueStore& GameAssembly::Store() {
    return *resilient_;
}

std::unique_ptr<GameAssembly> GameAssembly::Start(Options options, std::string& error) {
    if (!options.content) {
        error = "the host brought no content";
        return nullptr;
    }
    std::unique_ptr<GameAssembly> game(new GameAssembly());
    game->content_ = std::move(options.content);
    if (!game->OpenStore(options, error)) return nullptr;
    if (options.storeOpened) options.storeOpened(*game->resilient_);
    Trace(options, "game: store open");

    Devices devices = options.devices ? options.devices() : Devices{};
    game->audio_ = std::move(devices.audio);
    game->haptics_ = std::move(devices.haptics);
    game->device_ = std::move(devices.device);
    game->analytics_ = std::move(devices.analytics);
    game->sessionExport_ = std::move(devices.sessionExport);
    if (!game->device_) {
        error = "the platform brought no device";
        return nullptr;
    }
    Trace(options, "game: devices open");
    if (options.sounds) {
        game->sounds_ = options.sounds();
        Trace(options, "game: sounds taken");
    }

    game->engine_ = options.seed != 0 ? std::make_unique<engine::Engine>(options.seed)
                                      : std::make_unique<engine::Engine>();
    if (options.screen) game->engine_->SetScreen(options.screen->pixels, options.screen->dpi);
    // Reminders and analytics are kept beside the progress; a store brought in (tests, pictures)
    // leaves no events behind.
    EmbeddedServices::Options services;
    services.dataDir = options.dataDir;
    services.analytics = !options.store;
    services.platformAnalytics = game->analytics_.get();
    services.ads = game->AdsSettings(options);
    services.wrapAds = std::move(options.wrapAds);
    services.wallClock = options.wallClock;
    game->services_ = std::make_unique<EmbeddedServices>(*game->engine_, std::move(services));
    Trace(options, "game: engine and services made");

    GameApplication::Options app;
    app.configure = std::move(options.configure);
    app.loadingTime = options.loadingTime;
    app.sceneLoaded = std::move(options.sceneLoaded);
    // A raw pointer is enough: the object is on the heap, so returning the unique_ptr does not
    // move it. The hook dereferences device_ and services_, so both are set before it is handed
    // over.
    GameAssembly* self = game.get();
    app.installProject = [self](engine::DiContainer& project) { self->InstallProject(project); };
    std::vector<std::string> errors;
    game->app_ = GameApplication::Start(*game->engine_, *game->resilient_, *game->content_, app, errors);
    if (!game->app_) {
        // With the default name and the errors "a" and "b", the text is "the content cannot be
        // played:" followed by a and b, each on its own line after two spaces.
        error = options.contentName + " cannot be played:";
        for (const auto& e : errors) error += "\n  " + e;
        return nullptr;
    }
    Trace(options, "game: content loaded, scene built");
    return game;
}

bool GameAssembly::OpenStore(const Options& options, std::string& error) {
    // Only the SQLite store reports how it opened; a store the host brings counts as whole.
    engine::StoreOpening opening = engine::StoreOpening::Whole;
    if (options.store) {
        store_ = options.store;
    } else {
#ifdef __EMSCRIPTEN__
        error = "the browser build keeps no store of its own: the page must bring one";
        return false;
#else
        auto opened = platform::SqliteStore::Open(platform::DataDirectory::StoreFile(options.dataDir));
        if (!opened) {
            error = opened.error;
            return false;
        }
        // Read before the move below empties opened.store.
        storeFile_ = opened.store->File();
        opening = opened.opening;
        store_ = std::move(opened.store);
#endif
    }
    if (options.wrapStore) storeWrapper_ = options.wrapStore(*store_);
    // The game writes through a layer that keeps what the store refuses and writes it later.
    resilient_ = std::make_unique<engine::ResilientStore>(storeWrapper_ ? *storeWrapper_ : *store_);
    // The save notice tells the player once what the log says about a damaged store.
    resilient_->SetOpening(opening);
    return true;
}

// Settings from the host are taken whole: adsSeed is not applied to them. Only settings read from
// the content take it, and only when it is not 0. The viewer rule comes last and covers both
// sources, but a simulated viewer already configured keeps its own odds.
platform::AdsSimulatorSettings GameAssembly::AdsSettings(const Options& options) const {
    platform::AdsSimulatorSettings ads;
    if (options.ads) {
        ads = *options.ads;
    } else {
        std::vector<std::string> warnings;
        ads = platform::AdsSimulatorSettings::Read(*content_, warnings);
        for (const auto& warning : warnings) engine::Log::Warning(warning);
        if (options.adsSeed != 0) ads.seed = options.adsSeed;
    }
    if (options.adsViewer == AdsViewer::Simulated && !ads.simulatedViewer) {
        engine::Log::Info("Ad network: no player to close ads here; the simulated viewer watches them");
        ads.simulatedViewer = true;
        ads.viewer = platform::AdViewerOdds::Always(platform::AdViewerAction::Watch);
    }
    return ads;
}

// Optional parts are bound only when present; the device needs no test because Start has refused a
// null one. The host's analytics is not bound here: services_ was given its pointer in Start.
void GameAssembly::InstallProject(engine::DiContainer& project) {
    if (audio_) project.BindInstance<engine::IAudioDevice>(*audio_);
    if (sounds_) project.BindInstance<engine::AudioLibrary>(*sounds_);
    if (haptics_) project.BindInstance<engine::IHapticsDevice>(*haptics_);
    project.BindInstance<engine::IDevice>(*device_);
    if (sessionExport_) project.BindInstance<engine::ISessionExport>(*sessionExport_);
    project.BindInstance<engine::ResilientStore>(*resilient_);
    services_->Bind(project);
}

}  // namespace unstack
