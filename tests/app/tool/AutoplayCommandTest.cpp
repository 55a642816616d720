#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "RunTool.h"

using ::testing::HasSubstr;
using unstack::test::RunTool;
using unstack::test::ToolRun;

namespace {

namespace fs = std::filesystem;

struct Folder {
    fs::path path = fs::temp_directory_path() / ("unstack-autoplay-test-" + std::to_string(::getpid()));
    Folder() { fs::remove_all(path); }
    ~Folder() { fs::remove_all(path); }
};

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The whole game booted headless on a new player's folder: consent, both lessons, the chests,
// the rate prompts, videos for hints and time, all answered as a player would. The shipped pack's
// first 18 levels are won (level 19, a solid box of 294 cubes, is not fair yet): 17 in a first run
// and the 18th in a second on the same folder, which goes on from where the first stopped.
TEST(AutoplayCommand, ANewPlayerWinsTheFirstLevelsAndTheNextRunGoesOnFromThere) {
    Folder folder;
    const ToolRun run =
        RunTool({"autoplay", "--levels", "17", "--data-dir", folder.path.string(), "--seed", "3"});
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    const auto lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 19u) << run.out;  // the heading, a line per level, the summary
    for (int level = 1; level <= 17; ++level) {
        const std::string& line = lines[static_cast<std::size_t>(level)];
        EXPECT_THAT(line, ::testing::StartsWith("level " + std::string(level < 10 ? "   " : "  ") +
                                                std::to_string(level)));
        EXPECT_THAT(line, HasSubstr("  won  "));
    }
    EXPECT_THAT(lines.back(), ::testing::StartsWith("17 of 17 levels won;"));
    // What the analytics back end would read: the level events of the run, delivered.
    std::ifstream events(folder.path / "analytics.jsonl");
    std::stringstream text;
    text << events.rdbuf();
    std::size_t starts = 0;
    std::size_t wins = 0;
    for (const auto& line : Lines(text.str())) {
        if (line.find("\"name\":\"level_start\"") != std::string::npos) ++starts;
        if (line.find("\"name\":\"level_finish\"") != std::string::npos &&
            line.find("{\"name\":\"result\",\"type\":\"text\",\"value\":\"win\"}") != std::string::npos)
            ++wins;
    }
    EXPECT_EQ(wins, 17u);
    EXPECT_EQ(starts, 18u);  // the next begins as the last is won

    const ToolRun again = RunTool({"autoplay", "--levels", "1", "--data-dir", folder.path.string()});
    ASSERT_EQ(again.exitCode, 0) << again.out << again.err;
    EXPECT_THAT(again.out, HasSubstr("\nlevel   18  cubes"));
}

TEST(AutoplayCommand, WrongOptionsPrintTheUsageAndExitTwo) {
    const std::vector<std::vector<std::string>> cases = {
        {"autoplay"},
        {"autoplay", "--levels", "0"},
        {"autoplay", "--levels", "3", "--seed", "x"},
        {"autoplay", "--levels", "3", "--colour", "red"},
        {"autoplay", "--levels", "3", "--ad-fill", "lots"},
        {"autoplay", "--levels"},
    };
    for (const auto& args : cases) {
        const ToolRun run = RunTool(args);
        EXPECT_EQ(run.exitCode, 2) << args.back();
        EXPECT_THAT(run.err, HasSubstr("usage: unstack-tool autoplay")) << args.back();
    }
}

}  // namespace
