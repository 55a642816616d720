#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/math/Math.h"
#include "engine/sdk/Analytics.h"
#include "engine/sdk/Audio.h"
#include "engine/sdk/Device.h"
#include "engine/sdk/Haptics.h"
#include "engine/sdk/SessionExport.h"
#include "platform/ads/AdsSimulatorSettings.h"

namespace unstack::engine {
class ContentSource;
class DiContainer;
class Engine;
class IAdsMediation;
class IWallClock;
class KeyValueStore;
class ResilientStore;
class Scene;
}  // namespace unstack::engine

namespace unstack {

class EmbeddedServices;
class GameApplication;
class GameMeta;

// The start-up sequence every host runs (the desktop and browser shell, the headless game, the
// tool): the player's store behind the layer that keeps refused writes, the devices, the engine,
// the embedded services and the game, made in that order from what the host brings, and owned
// here for the run. A host says only what differs; a new service is wired here once.
class GameAssembly {
public:
    // What a host brings in place of the devices. A piece left null: no sound device, no haptics,
    // the embedded analytics (or none, as `Options::store` says); the device is required.
    struct Devices {
        std::unique_ptr<engine::IAudioDevice> audio;
        std::unique_ptr<engine::IHapticsDevice> haptics;
        std::unique_ptr<engine::IDevice> device;
        std::unique_ptr<engine::IAnalytics> analytics;
        // Development builds that record every session: how the player saves it.
        std::unique_ptr<engine::ISessionExport> sessionExport;
    };

    // Who ends a shown ad.
    enum class AdsViewer {
        // As the ad settings say: their simulated viewer, or the player's tap on the close button.
        AsSettingsSay,
        // Nobody taps an ad's close button here (a terminal): settings without a simulated viewer
        // get one that watches every ad to the end, and the log says so.
        Simulated,
    };

    struct Screen {
        engine::Vec2 pixels;
        float dpi = 160.0f;
    };

    struct Options {
        // Where the game reads its configuration, levels and templates; required.
        std::unique_ptr<engine::ContentSource> content;
        // The player's store. Null: the SQLite store in `dataDir` (the browser build has none and
        // must bring one). A store brought in (tests, pictures, the page's) gets no embedded
        // analytics: events are left behind only beside a player's own progress.
        std::shared_ptr<engine::KeyValueStore> store;
        // The player's data folder: the store, the reminders and the analytics queue. Empty keeps
        // the reminders in memory.
        std::filesystem::path dataDir;
        // Stands between the game and the store when set (the autoplay's journal of writes); a
        // null answer leaves the store as it is.
        std::function<std::unique_ptr<engine::KeyValueStore>(engine::KeyValueStore&)> wrapStore{};
        // Runs on the store the game writes to as soon as it is open, before anything else is made.
        std::function<void(engine::KeyValueStore&)> storeOpened{};
        // Makes the devices, once the store is open; unset or without a device, the game cannot start.
        std::function<Devices()> devices{};
        // The game's sound clips, taken once the devices are open; unset: none are bound.
        std::function<engine::AudioLibrary()> sounds{};
        // The engine's random source; 0: from the system.
        std::uint64_t seed = 0;
        // The drawing surface the game starts on; unset: the engine's own.
        std::optional<Screen> screen;
        // The simulated ad network; unset: the "ads_simulator" section of the content's settings,
        // its faults logged as warnings.
        std::optional<platform::AdsSimulatorSettings> ads;
        // The ad network's draws when its settings are read from the content; 0: their own seed.
        std::uint64_t adsSeed = 0;
        AdsViewer adsViewer = AdsViewer::AsSettingsSay;
        // Stands between the game and the simulated ad network when set (the soak counts there).
        std::function<std::unique_ptr<engine::IAdsMediation>(std::unique_ptr<engine::IAdsMediation>)>
            wrapAds{};
        // The calendar clock in place of the machine's when set; it outlives the assembly.
        engine::IWallClock* wallClock = nullptr;
        // Runs on the loaded configuration before anything reads it (tests and benchmarks).
        std::function<void(GameMeta&)> configure{};
        // Seconds the loading bar takes to fill; unset keeps the loading scene's own.
        std::optional<float> loadingTime;
        // Runs as each scene is loaded, before its first frame. The first runs inside Start.
        std::function<void(engine::Scene&, engine::DiContainer&)> sceneLoaded{};
        // How an error names the content: "<contentName> cannot be played: ...".
        std::string contentName = "the content";
        // Told the name of each step as it is done (the desktop's start-up trace).
        std::function<void(const char*)> trace{};
    };

    // Runs the whole sequence. Null with `error` set when the host brings no content or no device,
    // the store cannot be opened, or the content cannot be played; what was made by then is undone
    // in the order below.
    static std::unique_ptr<GameAssembly> Start(Options options, std::string& error);
    // The game goes before the services, the devices and the store it uses.
    ~GameAssembly();
    GameAssembly(const GameAssembly&) = delete;
    GameAssembly& operator=(const GameAssembly&) = delete;

    // Whether the player is here: the window's or the page's focus, as the host sums it up. Only
    // a change reaches the game, so it goes away once per absence: the reminders are set and the
    // queued analytics sent (unless the host's own analytics sends on its own), and coming back
    // clears the reminders.
    void SetPresent(bool present);
    bool Present() const { return present_; }

    // The player closes the game (the window's close button, the tool's quit): the one close path
    // of every host. The player goes away, unless away already, and the game ends as the run's end
    // does; nothing runs after it but the destructor.
    void Close();

    // Ends the game and its engine now, ahead of the rest, for a host that has something of its
    // own to let go between them (the shell's renderer). The destructor does it otherwise.
    void EndGame();

    engine::Engine& Engine() { return *engine_; }
    GameApplication& App() { return *app_; }
    const engine::ContentSource& Content() const { return *content_; }
    // The store the game writes to: the host's, or the SQLite one, behind the layer that keeps
    // refused writes.
    engine::KeyValueStore& Store();
    engine::ResilientStore& Resilient() { return *resilient_; }
    // The SQLite store's file; empty when the host brought the store.
    const std::filesystem::path& StoreFile() const { return storeFile_; }

private:
    GameAssembly();
    bool OpenStore(const Options& options, std::string& error);
    platform::AdsSimulatorSettings AdsSettings(const Options& options) const;
    void InstallProject(engine::DiContainer& project);

    // Made in this order, destroyed the other way round.
    std::unique_ptr<engine::ContentSource> content_;
    std::filesystem::path storeFile_;
    std::shared_ptr<engine::KeyValueStore> store_;
    std::unique_ptr<engine::KeyValueStore> storeWrapper_;  // in front of store_ when set
    std::unique_ptr<engine::ResilientStore> resilient_;    // what the game writes to
    std::unique_ptr<engine::IAudioDevice> audio_;
    std::optional<engine::AudioLibrary> sounds_;
    std::unique_ptr<engine::IHapticsDevice> haptics_;
    std::unique_ptr<engine::IDevice> device_;
    bool present_ = true;
    std::unique_ptr<engine::IAnalytics> analytics_;  // the host's own, bound by the services
    std::unique_ptr<engine::ISessionExport> sessionExport_;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<EmbeddedServices> services_;
    std::unique_ptr<GameApplication> app_;
};

}  // namespace unstack
