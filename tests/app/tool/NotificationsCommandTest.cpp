#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "RunTool.h"
#include "platform/notifications/StoredLocalNotifications.h"

using ::testing::HasSubstr;
using unstack::test::RunTool;
using unstack::test::ToolRun;

namespace {

namespace fs = std::filesystem;

// Sets an environment variable for the tool runs of one test and puts the old value back.
class ScopedEnv {
public:
    // The old value is copied before setenv, since the pointer from getenv may not survive the
    // change. The name is kept as a bare pointer and must outlast the object; callers pass
    // literals.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = getenv(name)) old_ = old;
        setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

private:
    const char* name_;
    // Empty when the variable was not set at all, which the destructor restores with unsetenv and
    // not with an empty value.
    std::optional<std::string> old_;
};

std::string Data(const char* name) {
    return std::string(UNSTACK_TOOL_DATA_DIR) + "/" + name;
}

// Central European time, written out so the test needs no zone database: UTC+1 in winter, UTC+2
// from the last Sunday of March to the last Sunday of October.
constexpr const char* kCentralEurope = "CET-1CEST,M3.5.0,M10.5.0/3";

// The moments fall on both sides of the clock change: in July 12:30 local is 10:30 UTC, two hours
// apart, and in winter the gap is one hour. The second also crosses midnight and the year, as
// 00:15 on 1 January is 23:15 on 31 December in UTC.
TEST(NotificationsCommand, ListsTheScheduleSoonestFirstInLocalTimeAndUtc) {
    ScopedEnv zone("TZ", kCentralEurope);
    const ToolRun run = RunTool({"notifications", "--data-dir", Data("notifications")});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const std::string file = Data("notifications") + "/notifications.json";
    EXPECT_EQ(run.out,
              "3 scheduled (" + file +
                  "):\n"
                  "2026-12-24 19:00 local  2026-12-24 18:00 UTC  [default_chanel]  Your cubes miss you! | "
                  "A fresh stack is waiting.\n"
                  "2027-01-01 00:15 local  2026-12-31 23:15 UTC  [default_chanel]  新的关卡 | 回来玩吧\n"
                  "2027-07-01 12:30 local  2027-07-01 10:30 UTC  [default_chanel]  Time for a puzzle "
                  "break | Take a minute, tap a few arrows and unwind.\n");
}

// The list as the game writes it, not only as the fixture spells it.
TEST(NotificationsCommand, ReadsTheListTheGameWrites) {
    using namespace std::chrono;
    const fs::path dir = fs::temp_directory_path() / ("unstack-tool-written-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    {
        // The writer has its own block, so it is destroyed before the tool reads the folder.
        unstack::platform::StoredLocalNotifications written(dir);
        written.Initialize();
        // The moment carries no zone and is written before TZ is set. It must come back as 19:00
        // local, and becomes 18:00 UTC through the zone the tool runs in.
        written.SendNotification({"Back soon?", "Your stack waits.", "icon_0", "icon_1",
                                  local_days(year(2026) / 12 / 22) + hours(19)},
                                 "default_chanel");
    }
    ScopedEnv zone("TZ", kCentralEurope);
    const ToolRun run = RunTool({"notifications", "--data-dir", dir.string()});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_THAT(run.out,
                HasSubstr("\n2026-12-22 19:00 local  2026-12-22 18:00 UTC  [default_chanel]  Back soon? | "
                          "Your stack waits.\n"));
    fs::remove_all(dir);
}

// An empty schedule is a normal answer with exit code 0, whether the list file is absent or holds
// no entries.
TEST(NotificationsCommand, SaysSoWhenNothingIsScheduled) {
    const fs::path empty =
        fs::temp_directory_path() / ("unstack-tool-notifications-" + std::to_string(getpid()));
    fs::remove_all(empty);
    fs::create_directories(empty / "unstack");
    // No --data-dir: the player's own folder under XDG_DATA_HOME, which has no list yet.
    ScopedEnv data("XDG_DATA_HOME", empty.c_str());
    const ToolRun none = RunTool({"notifications"});
    EXPECT_EQ(none.exitCode, 0) << none.err;
    EXPECT_EQ(none.out, "No notifications are scheduled (" +
                            (empty / "unstack" / "notifications.json").string() + ")\n");
    // A list emptied by the game's return reads the same.
    std::ofstream(empty / "unstack" / "notifications.json") << R"({"channels": [], "notifications": []})";
    const ToolRun emptied = RunTool({"notifications", "--data-dir", (empty / "unstack").string()});
    EXPECT_EQ(emptied.exitCode, 0) << emptied.err;
    // Equal output also shows that the default folder and the one named by --data-dir lead to the
    // same path.
    EXPECT_EQ(emptied.out, none.out);
    fs::remove_all(empty);
}

TEST(NotificationsCommand, RefusesADamagedListAndBadArguments) {
    const ToolRun broken = RunTool({"notifications", "--data-dir", Data("notifications-broken")});
    EXPECT_EQ(broken.exitCode, 1);
    EXPECT_EQ(broken.out, "");
    // One line: which file, and why in the tool's words, not a parser's exception.
    EXPECT_THAT(broken.err, HasSubstr("notifications-broken/notifications.json: not valid JSON"));
    EXPECT_EQ(broken.err.find("json.exception"), std::string::npos) << broken.err;
    EXPECT_EQ(std::count(broken.err.begin(), broken.err.end(), '\n'), 1) << broken.err;

    for (const std::vector<std::string>& args : {std::vector<std::string>{"notifications", "--level", "3"},
                                                 std::vector<std::string>{"notifications", "--data-dir"},
                                                 std::vector<std::string>{"notifications", "stray"}}) {
        const ToolRun run = RunTool(args);
        EXPECT_EQ(run.exitCode, 2) << args.back();
        EXPECT_THAT(run.err, HasSubstr("usage: unstack-tool notifications [--data-dir D]")) << args.back();
    }
}

}  // namespace
