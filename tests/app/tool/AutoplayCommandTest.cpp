#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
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

// Every line of a run's level table says the level was won, in order from `first`.
void ExpectLevelsWon(const std::vector<std::string>& lines, int first, int count) {
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(count) + 2u);  // the heading, the levels, the summary
    for (int i = 0; i < count; ++i) {
        const int level = first + i;
        const std::string& line = lines[static_cast<std::size_t>(i) + 1u];
        char expected[32];
        std::snprintf(expected, sizeof expected, "level %4d  cubes", level);
        EXPECT_THAT(line, ::testing::StartsWith(expected));
        EXPECT_THAT(line, HasSubstr("  won  "));
    }
    EXPECT_THAT(lines.back(), ::testing::StartsWith(std::to_string(count) + " of " + std::to_string(count) +
                                                    " levels won;"));
}

// The whole game booted headless on a new player's folder: consent, both lessons, the chests,
// the rate prompts, videos for hints and time, all answered as a player would. The first 30
// levels of the shipped pack are won, and a second run on the same folder goes on from there.
TEST(AutoplayCommand, ANewPlayerWinsThirtyLevelsAndTheNextRunGoesOnFromThere) {
    Folder folder;
    const ToolRun run =
        RunTool({"autoplay", "--levels", "30", "--data-dir", folder.path.string(), "--seed", "3"});
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_EQ(run.err.find("error: "), std::string::npos) << "a normal run logs no error:\n" << run.err;
    ExpectLevelsWon(Lines(run.out), 1, 30);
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
    EXPECT_EQ(wins, 30u);
    EXPECT_EQ(starts, 31u);  // the next begins as the last is won

    const ToolRun again = RunTool({"autoplay", "--levels", "1", "--data-dir", folder.path.string()});
    ASSERT_EQ(again.exitCode, 0) << again.out << again.err;
    ExpectLevelsWon(Lines(again.out), 31, 1);
}

// A player who never watches a video (the simulated network never fills) lives on the coins and
// hints of the chests alone, buys hint packs with the coins, and still clears the first 60 levels.
TEST(AutoplayCommand, APlayerWhoNeverWatchesAVideoClearsTheFirstSixtyLevels) {
    Folder folder;
    const ToolRun run = RunTool(
        {"autoplay", "--levels", "60", "--data-dir", folder.path.string(), "--ad-fill", "0"});
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    ExpectLevelsWon(Lines(run.out), 1, 60);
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

namespace {

// The locale variables of this process for the length of a test, the others unset.
struct Locale {
    std::vector<std::pair<std::string, std::optional<std::string>>> saved;
    explicit Locale(const char* lang) {
        for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
            const char* value = std::getenv(name);
            saved.emplace_back(name, value != nullptr ? std::optional<std::string>(value) : std::nullopt);
            ::unsetenv(name);
        }
        ::setenv("LANG", lang, 1);
    }
    ~Locale() {
        for (const auto& [name, value] : saved) {
            if (value) {
                ::setenv(name.c_str(), value->c_str(), 1);
            } else {
                ::unsetenv(name.c_str());
            }
        }
    }
};

// What the headless game prints of the top bar is in the language of the machine's locale; an
// English one brings no Chinese character at all into the output.
TEST(AutoplayCommand, TheTopBarItPrintsIsInTheLanguageOfTheLocale) {
    const struct {
        const char* lang;
        const char* title;
    } cases[] = {{"en_US.UTF-8", "  [Level 1]  time"}, {"zh_CN.UTF-8", "  [关卡 1]  time"}};
    for (const auto& c : cases) {
        Folder folder;
        const Locale locale(c.lang);
        const ToolRun run = RunTool({"autoplay", "--levels", "1", "--moves", "on", "--data-dir",
                                     folder.path.string(), "--seed", "3"});
        ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
        EXPECT_THAT(run.out, HasSubstr(c.title)) << c.lang;
        if (std::string(c.lang).rfind("en", 0) == 0) {
            const bool wide = std::any_of(run.out.begin(), run.out.end(),
                                          [](char ch) { return static_cast<unsigned char>(ch) >= 0x80; });
            EXPECT_FALSE(wide) << run.out;
        }
    }
}

}  // namespace
