/*
 * Translates the terminal game's options into those of GameAssembly, starts it, and holds the
 * result. Start is the only way to get an instance, and the other methods forward to the assembly
 * it made, so they need no null check of their own.
 */
#include "app/player/HeadlessGame.h"

#include <utility>

#include "app/boot/GameAssembly.h"
#include "engine/content/ContentSource.h"
#include "platform/content/DirectoryContentSource.h"
#include "platform/device/LogDevice.h"

namespace unstack {

HeadlessGame::HeadlessGame() = default;

// Defined here, where GameAssembly.h is included: the header only declares GameAssembly, and
// unique_ptr needs the complete type to delete it.
HeadlessGame::~HeadlessGame() = default;

std::unique_ptr<HeadlessGame> HeadlessGame::Start(const Options& options, std::string& error) {
    GameAssembly::Options game;
    game.content = std::make_unique<platform::DirectoryContentSource>(options.contentDir);
    game.dataDir = options.dataDir;
    game.wrapStore = options.wrapStore;
    // The folder is captured by copy, so the callback does not depend on how long the caller's
    // options live.
    game.devices = [contentDir = options.contentDir] {
        // A terminal game starts no browser: an address it opens is only logged.
        GameAssembly::Devices devices;
        devices.device = std::make_unique<platform::LogDevice>("xdg-open", contentDir);
        return devices;
    };
    game.seed = options.seed;
    game.ads = options.ads;
    game.adsSeed = options.seed;
    game.adsViewer = GameAssembly::AdsViewer::Simulated;
    game.wrapAds = options.wrapAds;
    game.wallClock = options.wallClock;
    game.storeOpened = options.storeOpened;
    game.sceneLoaded = options.sceneLoaded;
    game.contentName = "the content in " + options.contentDir.string();

    // The constructor is private, which make_unique cannot reach, hence the plain new.
    std::unique_ptr<HeadlessGame> headless(new HeadlessGame());
    headless->game_ = GameAssembly::Start(std::move(game), error);
    if (!headless->game_) return nullptr;
    return headless;
}

void HeadlessGame::SetFocus(bool hasFocus) {
    game_->SetPresent(hasFocus);
}

bool HeadlessGame::Present() const {
    return game_->Present();
}

void HeadlessGame::Close() {
    game_->Close();
}

engine::Engine& HeadlessGame::Engine() {
    return game_->Engine();
}

GameApplication& HeadlessGame::App() {
    return game_->App();
}

const std::filesystem::path& HeadlessGame::StoreFile() const {
    return game_->StoreFile();
}

}  // namespace unstack
