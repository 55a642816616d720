/*
 * Starts the game through GameShell::Create twice and checks when analytics exist. Given a data
 * folder, the shell writes events to a file and keeps a database beside it. Given a store in
 * memory, it registers no analytics.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "app/shell/GameShell.h"
#include "engine/di/DiContainer.h"
#include "engine/sdk/Analytics.h"
#include "engine/store/MemoryStore.h"
#include "game/boot/GameApplication.h"

namespace unstack::testing {
namespace {

namespace fs = std::filesystem;

// Real devices are off and the random seed is fixed, so runs are alike.
GameShell::Options ShellOptions() {
    GameShell::Options options;
    options.contentDir = UNSTACK_CONTENT_DIR;
    options.fontFile = UNSTACK_FONT_FILE;
    options.devices = false;
    options.randomSeed = 7;
    return options;
}

// The game made by the shell, without its renderer (no GL needed).
TEST(ShellAnalytics, APlayersDataFolderGetsTheEventsAndAnInMemoryStoreLeavesNone) {
    // The process id keeps parallel runs apart; clearing first removes what an earlier run with
    // the same id left.
    const fs::path dir = fs::temp_directory_path() / ("unstack-shell-analytics-" + std::to_string(getpid()));
    fs::remove_all(dir);
    {
        // The shell is destroyed at the closing brace, before its folder is read and deleted.
        auto options = ShellOptions();
        options.dataDir = dir;
        std::string error;
        auto shell = GameShell::Create(options, error);
        ASSERT_NE(shell, nullptr) << error;
        EXPECT_NE(shell->App().Project().TryResolve<engine::IAnalytics>(), nullptr);
    }
    // The first level's start is sent at once, so it is in the file by now.
    std::ifstream in(dir / "analytics.jsonl");
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    // With exceptions off, a malformed line gives a value that is not an object, and the next
    // check prints it.
    const auto event = nlohmann::json::parse(line, nullptr, false);
    ASSERT_TRUE(event.is_object()) << line;
    EXPECT_EQ(event["name"], "level_start");
    EXPECT_TRUE(fs::exists(dir / "analytics.db"));
    fs::remove_all(dir);

    auto options = ShellOptions();
    options.store = std::make_shared<engine::MemoryStore>();
    std::string error;
    auto shell = GameShell::Create(options, error);
    ASSERT_NE(shell, nullptr) << error;
    EXPECT_EQ(shell->App().Project().TryResolve<engine::IAnalytics>(), nullptr);
}

}  // namespace
}  // namespace unstack::testing
