#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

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

TEST(PlayersCommand, ABadRangeIsAUsageError) {
    for (const char* levels : {"3-1", "0-2", "a-b", "1-100000"}) {
        const ToolRun run = RunTool({"players", "--levels", levels});
        EXPECT_EQ(run.exitCode, 2) << levels;
        EXPECT_THAT(run.err, ::testing::HasSubstr("usage: unstack-tool players")) << levels;
    }
}

}  // namespace
