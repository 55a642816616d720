#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ads/AdsSimulatorSettings.h"

namespace unstack::engine {
class DiContainer;
class Engine;
class IAdsMediation;
class IWallClock;
class KeyValueStore;
class Scene;
}  // namespace unstack::engine

namespace unstack {

class GameApplication;
class GameAssembly;

// The whole application without a window, on one machine: the player's store in a data folder,
// the content, the engine, a logging device, and the embedded services, as the start-up builder
// makes them for a terminal. The headless game and the tool's autoplay start the game through here.
class HeadlessGame {
public:
    struct Options {
        std::filesystem::path dataDir;  // already resolved
        std::filesystem::path contentDir;
        // The engine's random source and the ad network's draws; 0: the engine's from the system
        // and the ad network's from the settings.
        std::uint64_t seed = 0;
        // The ad network; unset: the settings' "ads_simulator" section. Nobody taps an ad's close
        // button in a terminal, so the simulated viewer always ends the ads.
        std::optional<platform::AdsSimulatorSettings> ads;
        // Runs as each scene is loaded, before its first frame (to listen on its signals).
        std::function<void(engine::Scene&, engine::DiContainer&)> sceneLoaded{};
        // Stands between the game and the ad network when set.
        std::function<std::unique_ptr<engine::IAdsMediation>(std::unique_ptr<engine::IAdsMediation>)>
            wrapAds{};
        // Stands between the game and the player's store when set (the autoplay's journal of writes).
        std::function<std::unique_ptr<engine::KeyValueStore>(engine::KeyValueStore&)> wrapStore{};
        // The calendar clock in place of the machine's when set; it outlives the game.
        engine::IWallClock* wallClock = nullptr;
        // Runs on the store the game writes to as soon as it is open, before the game reads it.
        std::function<void(engine::KeyValueStore&)> storeOpened{};
    };

    // Null with `error` set when the store or the content cannot be had.
    static std::unique_ptr<HeadlessGame> Start(const Options& options, std::string& error);
    ~HeadlessGame();
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    // The window or page loses or regains focus: the player goes away or comes back, once per
    // change, as in every host.
    void SetFocus(bool hasFocus);
    bool Present() const;
    // The player closes the game: the close path the window runs. The game has ended after it;
    // only the destructor may follow.
    void Close();

    engine::Engine& Engine();
    GameApplication& App();
    const std::filesystem::path& StoreFile() const;

private:
    HeadlessGame();

    std::unique_ptr<GameAssembly> game_;
};

}  // namespace unstack
