// The player's save across runs of the headless game, as the files in the data folder stand
// between them: a store damaged between two runs, links placed at the game's file names.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "app/player/HeadlessGame.h"
#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/store/ResilientStore.h"
#include "game/boot/GameApplication.h"
#include "game/data/GameDataModel.h"
#include "game/data/GamePrefs.h"

namespace unstack::testing {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

struct Folder {
    fs::path path;
    explicit Folder(const std::string& name)
        : path(fs::temp_directory_path() / ("unstack-save-" + name + "-" + std::to_string(::getpid()))) {
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~Folder() { fs::remove_all(path); }
};

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::unique_ptr<HeadlessGame> Start(const fs::path& dataDir,
                                    std::function<void(engine::KeyValueStore&)> storeOpened = {}) {
    HeadlessGame::Options options{dataDir, UNSTACK_CONTENT_DIR, 7, std::nullopt};
    options.storeOpened = std::move(storeOpened);
    std::string error;
    auto game = HeadlessGame::Start(options, error);
    EXPECT_TRUE(game) << error;
    return game;
}

int Mentions(const engine::LogCapture& log, const std::string& part) {
    int count = 0;
    for (const auto& line : log.Lines()) count += line.text.find(part) != std::string::npos;
    return count;
}

TEST(ADamagedSave, ComesBackAsThePlayerLeftItAndTheGameSaysSo) {
    Folder folder("damaged");
    {
        auto game = Start(folder.path, [](engine::KeyValueStore& store) {
            store.SetInt(GamePrefs::LEVEL, 9);
            store.SetInt(GamePrefs::COINS, 420);
        });
        ASSERT_TRUE(game);
        game->SetFocus(false);  // the player leaves: the store keeps a copy of itself
        game->Close();
    }
    const fs::path store = folder.path / "prefs.db";
    ASSERT_TRUE(fs::is_regular_file(folder.path / "prefs.db.last-good"));
    // Between the runs something writes over the whole file.
    const std::size_t size = ReadBytes(store).size();
    std::ofstream(store, std::ios::binary | std::ios::trunc) << std::string(size, '\x7f');

    engine::LogCapture log;
    auto game = Start(folder.path);
    ASSERT_TRUE(game);
    auto& model = game->App().Project().Resolve<GameDataModel>();
    EXPECT_EQ(model.Level(), 9);
    EXPECT_EQ(model.GetCoins(), 420);
    EXPECT_EQ(Mentions(log, "recovered the progress from its last good copy"), 1);
    EXPECT_EQ(Mentions(log, "prefs.db.corrupt-1"), 1);
    // The save notice is told, once.
    EXPECT_EQ(game->App().Project().Resolve<engine::ResilientStore>().TakeOpening(),
              engine::StoreOpening::RestoredFromCopy);
}

// Every file the game writes beside the progress, with a link in its place before the run: none
// is written through, each link is set aside with a line of its own, and the game's own files
// stand there after.
TEST(ADataFolder, LinksAtTheGamesFileNamesAreNeverWrittenThrough) {
    Folder folder("links");
    const fs::path outside = folder.path / "outside";
    const fs::path data = folder.path / "data";
    fs::create_directories(outside);
    fs::create_directories(data);
    const std::string theirs = "root:x:0:0:root:/root:/bin/sh\n";
    const char* names[] = {"prefs.db",     "prefs.db-wal",     "prefs.db.last-good", "notifications.json",
                           "analytics.db", "analytics.db-wal", "analytics.jsonl"};
    for (const char* name : names) {
        std::ofstream(outside / name) << theirs;
        fs::create_symlink(outside / name, data / name);
    }
    engine::LogCapture log;
    {
        auto game = Start(data);
        ASSERT_TRUE(game);
        game->SetFocus(false);  // reminders written, events sent to the file, the store's copy made
        game->Close();
    }
    for (const char* name : names) {
        SCOPED_TRACE(name);
        EXPECT_EQ(ReadBytes(outside / name), theirs);
        EXPECT_TRUE(fs::is_symlink(data / (std::string(name) + ".link-1")));
        EXPECT_EQ(Mentions(log, "Data file \"" + (data / name).string() + "\" was a symbolic link"), 1);
    }
    // (analytics.jsonl is made by the first delivery of an event; a run this short has none.)
    for (const char* name : {"prefs.db", "prefs.db.last-good", "notifications.json", "analytics.db"})
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(data / name))) << name;
}

}  // namespace
}  // namespace unstack::testing
