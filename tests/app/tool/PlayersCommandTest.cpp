#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "RunTool.h"

using unstack::test::RunTool;
using unstack::test::ToolRun;

namespace {

// The first three levels, each with both players and two seeds, through the whole game: the
// report's shape, and figures that follow from how each player plays.
TEST(PlayersCommand, TheFirstLevelsGiveEachPlayerSaneFiguresInTheReportShape) {
    const ToolRun run = RunTool({"players", "--levels", "1-3", "--seeds", "2", "--json"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto json = nlohmann::json::parse(run.out);
    const auto& levels = json.at("levels");
    ASSERT_EQ(levels.size(), 3u);
    double carefulBlocked = 0.0, hastyBlocked = 0.0;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const auto& level = levels[i];
        SCOPED_TRACE("level " + std::to_string(i + 1));
        EXPECT_EQ(level.at("number"), static_cast<int>(i + 1));
        EXPECT_FALSE(level.at("pool").get<bool>());
        EXPECT_FALSE(level.at("timed").get<bool>());  // the first levels have no countdown
        EXPECT_GT(level.at("cubes").get<int>(), 0);
        EXPECT_GT(level.at("seconds").get<int>(), 0);
        for (const char* name : {"careful", "hasty"}) {
            const auto& p = level.at("players").at(name);
            SCOPED_TRACE(name);
            EXPECT_EQ(p.at("runs"), 2);
            EXPECT_GT(p.at("timeShare").get<double>(), 0.0);
            EXPECT_GE(p.at("turns").get<double>(), 0.0);
            EXPECT_GE(p.at("hints").get<double>(), 0.0);
            EXPECT_EQ(p.at("timeOutChance").get<double>(), 0.0);  // untimed
        }
        const auto& careful = level.at("players").at("careful");
        const auto& hasty = level.at("players").at("hasty");
        // The careful player taps only cubes it sees free.
        EXPECT_EQ(careful.at("blockedTaps").get<double>(), 0.0);
        carefulBlocked += careful.at("blockedTaps").get<double>();
        hastyBlocked += hasty.at("blockedTaps").get<double>();
        const double difficulty = level.at("difficulty").get<double>();
        EXPECT_GT(difficulty, 0.0);
        EXPECT_LE(difficulty, 1.0);
    }
    EXPECT_GE(hastyBlocked, carefulBlocked);
}

// Level 11 with a five-second countdown: every run of either player ends out of time, and the
// level comes out harder than with its own countdown.
TEST(PlayersCommand, ACountdownTooShortForAnyoneRunsOutForEveryPlayer) {
    namespace fs = std::filesystem;
    const fs::path content =
        fs::temp_directory_path() / ("unstack-players-test-" + std::to_string(::getpid()));
    fs::remove_all(content);
    fs::copy(UNSTACK_CONTENT_DIR, content, fs::copy_options::recursive);
    nlohmann::json config = nlohmann::json::parse(std::ifstream(content / "config.json"));
    config["GameLevels"][10]["Seconds"] = 5;
    std::ofstream(content / "config.json") << config.dump();

    const ToolRun shipped = RunTool({"players", "--levels", "11", "--seeds", "1", "--json"});
    const ToolRun rushed =
        RunTool({"players", "--levels", "11", "--seeds", "1", "--json", "--content-dir", content.string()});
    fs::remove_all(content);
    ASSERT_EQ(shipped.exitCode, 0) << shipped.err;
    ASSERT_EQ(rushed.exitCode, 0) << rushed.err;
    const auto before = nlohmann::json::parse(shipped.out).at("levels").at(0);
    const auto after = nlohmann::json::parse(rushed.out).at("levels").at(0);
    EXPECT_TRUE(after.at("timed").get<bool>());
    EXPECT_EQ(after.at("seconds"), 5);
    for (const char* name : {"careful", "hasty"}) {
        EXPECT_EQ(before.at("players").at(name).at("timeOutChance").get<double>(), 0.0) << name;
        EXPECT_EQ(after.at("players").at(name).at("timeOutChance").get<double>(), 1.0) << name;
    }
    EXPECT_GT(after.at("difficulty").get<double>(), before.at("difficulty").get<double>());
}

// A range of pool entries alone, as the pack's check asks for one at a time: no authored level
// comes with it, each entry says its place in the pool, and its game seconds are the time share's.
TEST(PlayersCommand, APoolRangePlaysThoseEntriesOnly) {
    const ToolRun run = RunTool({"players", "--pool", "25-26", "--seeds", "1", "--json"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto levels = nlohmann::json::parse(run.out).at("levels");
    ASSERT_EQ(levels.size(), 2u);
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const auto& level = levels[i];
        EXPECT_TRUE(level.at("pool").get<bool>());
        EXPECT_EQ(level.at("entry"), static_cast<int>(i + 25));
        const auto& careful = level.at("players").at("careful");
        EXPECT_NEAR(careful.at("gameSeconds").get<double>(),
                    careful.at("timeShare").get<double>() * level.at("seconds").get<double>(), 0.01);
        EXPECT_EQ(careful.at("stuckChance").get<double>(), 0.0);
    }
}

TEST(PlayersCommand, ABadRangeIsAUsageError) {
    for (const char* levels : {"3-1", "0-2", "a-b", "1-100000"}) {
        const ToolRun run = RunTool({"players", "--levels", levels});
        EXPECT_EQ(run.exitCode, 2) << levels;
        EXPECT_THAT(run.err, ::testing::HasSubstr("usage: unstack-tool players")) << levels;
    }
    // --json takes no value and comes once.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"players", "--json", "--json"}, {"players", "--json=no"}}) {
        const ToolRun run = RunTool(args);
        EXPECT_EQ(run.exitCode, 2) << args.back();
        EXPECT_THAT(run.err, ::testing::HasSubstr("option '--json'")) << args.back();
    }
    for (const char* pool : {"0-2", "3-1", "x", "1-100000"}) {
        const ToolRun run = RunTool({"players", "--pool", pool});
        EXPECT_EQ(run.exitCode, 2) << pool;
        EXPECT_THAT(run.err, ::testing::HasSubstr("usage: unstack-tool players")) << pool;
    }
}

}  // namespace
