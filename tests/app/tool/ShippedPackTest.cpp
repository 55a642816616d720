#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "RunTool.h"

using unstack::test::RunTool;
using unstack::test::ToolRun;

namespace {

// The pack the game ships: every authored level and every pool entry loads, and each clears with
// at most three hints on the arrows the game gives it, so that no level asks a player for more
// than the start-up stock and a chest or two can give.
TEST(ShippedPack, EveryLevelAndPoolEntryClearsWithAtMostThreeHints) {
    const ToolRun run = RunTool({"solve", "--all"});
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_EQ(run.err, "");

    const std::regex line(
        R"(^(level (\d+)|pool (\d+)) \(levels/[a-z0-9_]+\.json(, played as level \d+)?\)  cubes (\d+)  )"
        R"(clears without hints: (yes|no)  hints: (\d+ \(exact\)|at most (\d+), at least \d+ .*)$)");
    int levels = 0;
    int pool = 0;
    std::istringstream in(run.out);
    for (std::string text; std::getline(in, text);) {
        std::smatch m;
        ASSERT_TRUE(std::regex_match(text, m, line)) << text;
        (m[2].matched ? levels : pool) += 1;
        const int cubes = std::stoi(m[5]);
        EXPECT_EQ(cubes % 2, 0) << text;  // cubes are built in pairs
        const int hints = m[8].matched ? std::stoi(m[8]) : std::stoi(m[7]);
        EXPECT_LE(hints, 3) << text;
    }
    EXPECT_GE(levels, 60);
    EXPECT_GE(pool, 30);
}

}  // namespace
