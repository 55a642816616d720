#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "RunTool.h"

using unstack::test::RunTool;
using unstack::test::ToolRun;

namespace {

namespace fs = std::filesystem;

// The shipped content copied to a folder of its own with its configuration changed by `change`;
// removed with the object.
struct ChangedContent {
    fs::path path;
    explicit ChangedContent(const std::string& name, const std::function<void(nlohmann::json&)>& change)
        : path(fs::temp_directory_path() /
               ("unstack-economy-test-" + name + "-" + std::to_string(::getpid()))) {
        fs::remove_all(path);
        fs::copy(UNSTACK_CONTENT_DIR, path, fs::copy_options::recursive);
        nlohmann::json config = nlohmann::json::parse(std::ifstream(path / "config.json"));
        change(config);
        std::ofstream(path / "config.json") << config.dump();
    }
    ~ChangedContent() { fs::remove_all(path); }
};

nlohmann::json Economy(const std::vector<std::string>& args) {
    std::vector<std::string> all{"economy", "--json"};
    all.insert(all.end(), args.begin(), args.end());
    const ToolRun run = RunTool(all);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return run.exitCode == 0 ? nlohmann::json::parse(run.out) : nlohmann::json::object();
}

int StartCoins() {
    return nlohmann::json::parse(std::ifstream(fs::path(UNSTACK_CONTENT_DIR) / "config.json"))
        .at("StartCoins");
}

// The first levels on the shipped content: both players clear them all; the one who watches every
// video ends with at least the other's coins and more stars, and the other watched none. Each
// level's books add up: the coins held change by what was earned less what was spent, the stars
// total by the stars earned, and the counts so far never fall.
TEST(EconomyCommand, OverTheFirstLevelsTheWatchingPlayerEndsRicherAndTheOtherWatchesNothing) {
    const auto json = Economy({"--levels", "8"});
    const auto& players = json.at("players");
    ASSERT_TRUE(players.contains("never") && players.contains("every")) << json.dump();
    for (const char* name : {"never", "every"}) {
        SCOPED_TRACE(name);
        const auto& player = players.at(name);
        EXPECT_TRUE(player.at("stoppedAt").is_null());
        const auto& levels = player.at("levels");
        ASSERT_EQ(levels.size(), 8u);
        int coins = StartCoins();
        long long stars = 0;
        int chests = 0, videos = 0;
        for (std::size_t i = 0; i < levels.size(); ++i) {
            const auto& level = levels[i];
            SCOPED_TRACE("level " + std::to_string(i + 1));
            EXPECT_EQ(level.at("level"), static_cast<int>(i + 1));
            EXPECT_TRUE(level.at("won").get<bool>());
            EXPECT_FALSE(level.at("stuck").get<bool>());
            EXPECT_EQ(level.at("coins").get<int>() - coins,
                      level.at("coinsEarned").get<int>() - level.at("coinsSpent").get<int>());
            coins = level.at("coins");
            stars += level.at("starsEarned").get<long long>();
            EXPECT_GT(level.at("starsEarned").get<long long>(), 0);
            EXPECT_EQ(level.at("starsTotal").get<long long>(), stars);
            EXPECT_GE(level.at("chests").get<int>(), chests);
            EXPECT_GE(level.at("videos").get<int>(), videos);
            chests = level.at("chests");
            videos = level.at("videos");
        }
    }
    const auto& never = players.at("never");
    const auto& every = players.at("every");
    const auto& neverLast = never.at("levels").back();
    const auto& everyLast = every.at("levels").back();
    EXPECT_EQ(neverLast.at("videos"), 0);
    EXPECT_TRUE(never.at("videosByPlacement").empty());
    EXPECT_GT(everyLast.at("videos").get<int>(), 0);
    EXPECT_GT(every.at("videosByPlacement").value("multiply_stars", 0), 0);
    EXPECT_GE(everyLast.at("coins").get<int>(), neverLast.at("coins").get<int>());
    EXPECT_GT(everyLast.at("starsTotal").get<long long>(), neverLast.at("starsTotal").get<long long>());
    EXPECT_GT(neverLast.at("chests").get<int>(), 0);
}

// No hint at the start, no coins, a pack no one can pay for and no hint in any chest: a hint comes
// only with a video. The player who watches none stops at the first level that needs one (the
// level where the one who watches every video first used a hint), stuck for a hint; the other
// watches for it and goes on.
TEST(EconomyCommand, WithHintsOnlyForAVideoTheNeverPlayerStopsAtTheFirstLevelThatNeedsOne) {
    const ChangedContent content("no-hints", [](nlohmann::json& config) {
        config["StartHintsValue"] = 0;
        config["StartCoins"] = 0;
        config["CostOfBuyingHints"] = 1000000;
        const auto coins = [](nlohmann::json& award) {
            award["Type"] = "COINS";
            award["Icon"] = "icon_coin";
        };
        for (auto& chest : config["ChestSettings"]) {
            coins(chest["FirstAward"]);
            for (auto& award : chest["ChestAwards"]) coins(award);
        }
    });
    const auto json = Economy({"--levels", "7", "--content-dir", content.path.string()});
    const auto& never = json.at("players").at("never");
    const auto& every = json.at("players").at("every");

    EXPECT_TRUE(every.at("stoppedAt").is_null());
    ASSERT_EQ(every.at("levels").size(), 7u);
    EXPECT_GT(every.at("videosByPlacement").value("add_hint", 0), 0);
    int firstHint = 0;
    for (const auto& level : every.at("levels")) {
        if (level.at("hintsUsed").get<int>() > 0) {
            firstHint = level.at("level");
            break;
        }
    }
    ASSERT_GT(firstHint, 0) << "no level of the run needed a hint";

    ASSERT_FALSE(never.at("stoppedAt").is_null()) << never.dump();
    EXPECT_EQ(never.at("stoppedAt"), firstHint);
    EXPECT_THAT(never.at("stopReason").get<std::string>(), ::testing::HasSubstr("hint"));
    const auto& levels = never.at("levels");
    ASSERT_EQ(levels.size(), static_cast<std::size_t>(firstHint));
    for (std::size_t i = 0; i + 1 < levels.size(); ++i) EXPECT_TRUE(levels[i].at("won").get<bool>()) << i + 1;
    const auto& last = levels.back();
    EXPECT_FALSE(last.at("won").get<bool>());
    EXPECT_TRUE(last.at("stuck").get<bool>());
    EXPECT_EQ(last.at("lacked"), "hint");
    EXPECT_EQ(last.at("tries"), 1);  // the level would come back with the same arrows
    EXPECT_EQ(last.at("videos"), 0);
}

// Level 2 timed at two seconds, no coins and time no one can pay for: the player who watches no
// video runs out on each of its three tries and is stuck there for time; the other watches for more
// time and clears it.
TEST(EconomyCommand, ALevelTooShortForANonWatcherIsTriedThreeTimesThenStuckForTime) {
    const ChangedContent content("short-clock", [](nlohmann::json& config) {
        config["FirstTimedLevel"] = 2;
        config["GameLevels"][1]["Seconds"] = 2;
        config["StartCoins"] = 0;
        config["CostOfTime"] = 1000000;
    });
    const auto json = Economy({"--levels", "2", "--content-dir", content.path.string()});
    const auto& never = json.at("players").at("never");
    const auto& every = json.at("players").at("every");
    EXPECT_EQ(never.at("stoppedAt"), 2);
    ASSERT_EQ(never.at("levels").size(), 2u);
    const auto& stuck = never.at("levels").at(1);
    EXPECT_FALSE(stuck.at("won").get<bool>());
    EXPECT_EQ(stuck.at("tries"), 3);
    EXPECT_TRUE(stuck.at("stuck").get<bool>());
    EXPECT_EQ(stuck.at("lacked"), "time");

    EXPECT_TRUE(every.at("stoppedAt").is_null());
    ASSERT_EQ(every.at("levels").size(), 2u);
    EXPECT_TRUE(every.at("levels").at(1).at("won").get<bool>());
    EXPECT_GT(every.at("videosByPlacement").value("add_time", 0), 0);
}

TEST(EconomyCommand, TheSameSeedPlaysTheSameRun) {
    const ToolRun first = RunTool({"economy", "--levels", "4", "--player", "every", "--seed", "3", "--json"});
    const ToolRun second =
        RunTool({"economy", "--levels", "4", "--player", "every", "--seed", "3", "--json"});
    ASSERT_EQ(first.exitCode, 0) << first.err;
    EXPECT_EQ(first.out, second.out);
    const auto players = nlohmann::json::parse(first.out).at("players");
    EXPECT_FALSE(players.contains("never"));  // one player asked for
    EXPECT_EQ(players.at("every").at("levels").size(), 4u);
}

TEST(EconomyCommand, BadArgumentsAreAUsageError) {
    const std::vector<std::vector<std::string>> cases{
        {"--levels", "0"}, {"--levels", "many"}, {"--player", "sometimes"},
        {"--seed", "0"},   {"--json", "--json"}, {"--rounds", "3"},
        {"stray"},
    };
    for (const auto& args : cases) {
        std::vector<std::string> all{"economy"};
        all.insert(all.end(), args.begin(), args.end());
        const ToolRun run = RunTool(all);
        EXPECT_EQ(run.exitCode, 2) << args.front();
        EXPECT_THAT(run.err, ::testing::HasSubstr("usage: unstack-tool economy")) << args.front();
    }
}

}  // namespace
