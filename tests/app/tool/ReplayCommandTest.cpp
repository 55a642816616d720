// Replay scripts as the tool reads and runs them: a bad line stops before anything runs, a step
// that cannot be done and an expectation that fails each end the run with a line saying so.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "RunTool.h"
#include "app/player/Replay.h"
#include "app/player/ReplayScript.h"

using ::testing::HasSubstr;
using unstack::ReplayScript;
using unstack::ReplayStep;
using unstack::test::RunTool;
using unstack::test::ToolRun;

namespace {

namespace fs = std::filesystem;

// Tests replay scripts in three ways: the parser alone on text, the tool on a script file, and a
// Replay object run in this process with a shortened wait limit. Script puts its text in a temp
// file named by test and process id and removes it at the end of its scope, which gives the tool a
// path to read. The parser tests hold the fields of each kind of step and the line and reason of
// the first fault. The run tests hold the printed lines and the exit codes: 0 for a script that
// finishes, 1 for a run that ends early and 2 for a script that does not parse.
struct Script {
    fs::path path;
    explicit Script(const std::string& name, const std::string& text)
        : path(fs::temp_directory_path() /
               ("unstack-replay-test-" + name + "-" + std::to_string(::getpid()))) {
        // The stream is a temporary, so the text is flushed and the file closed before the path is
        // handed to the tool.
        std::ofstream(path) << text;
    }
    ~Script() { fs::remove(path); }
};

TEST(ReplayScript, ReadsEveryStepWithItsLineNumberPastCommentsAndBlankLines) {
    ReplayScript script;
    const auto fault = ReplayScript::Parse(
        "# the player's story\n"
        "ads fill off\n"
        "start\n"
        "\n"
        "tap 1,0,2   # a cube\n"
        "tap free\n"
        "drag -120,40.5\n"
        "mark before\n"
        "wait until popups has VictoryPopup\n"
        "expect coins = before.coins+30\n"
        "expect stored.bubble.level >= before.stored.bubble.level-1\n"
        "expect ad = null\n"
        "kill\n"
        "start\n",
        script);
    ASSERT_FALSE(fault) << fault->line << ": " << fault->reason;
    const auto& steps = script.Steps();
    ASSERT_EQ(steps.size(), 12u);
    EXPECT_EQ(steps[0].kind, ReplayStep::Kind::AdsFill);
    EXPECT_FALSE(steps[0].on);
    EXPECT_EQ(steps[2].kind, ReplayStep::Kind::Tap);
    EXPECT_EQ(steps[2].line, 5);
    EXPECT_EQ(steps[2].cell, unstack::engine::IVec3(1, 0, 2));
    EXPECT_EQ(steps[3].kind, ReplayStep::Kind::TapFree);
    EXPECT_EQ(steps[4].by, unstack::engine::Vec2(-120.0f, 40.5f));
    EXPECT_EQ(steps[6].kind, ReplayStep::Kind::WaitUntil);
    EXPECT_EQ(steps[6].condition.op, unstack::ReplayCondition::Op::Has);
    // "before.coins+30" comes apart into the mark "before", the field "coins" and the offset 30.
    const auto& coins = steps[7].condition.value;
    EXPECT_EQ(coins.kind, unstack::ReplayValue::Kind::Marked);
    EXPECT_EQ(coins.mark, "before");
    EXPECT_EQ(coins.field, "coins");
    EXPECT_EQ(coins.offset, 30.0);
    // Only the first dot ends the mark's name. In "before.stored.bubble.level-1" the later dots
    // belong to the field, and the minus makes the offset -1.
    const auto& level = steps[8].condition.value;
    EXPECT_EQ(level.field, "stored.bubble.level");
    EXPECT_EQ(level.offset, -1.0);
    EXPECT_EQ(steps[9].condition.value.kind, unstack::ReplayValue::Kind::Name);
    // This second start parses because the kill before it ended the first game. Two starts in a
    // row are refused, as a case of the next test shows.
    EXPECT_EQ(steps[11].line, 14);
}

TEST(ReplayScript, NamesTheFirstBadLineAndWhy) {
    struct Case {
        const char* text;
        int line;
        const char* reason;
    };
    const Case cases[] = {
        {"start\njump 3\n", 2, "unknown step 'jump'"},
        {"tap free\n", 1, "no game is running"},
        {"start\nquit\nshow\n", 3, "no game is running"},
        {"start\nstart\n", 2, "already running"},
        {"start\ntap 1,2\n", 2, "not a cell"},
        {"start\ntap 1,-2,0\n", 2, "whole numbers from 0"},
        {"start\nlevel 0\n", 2, "from 1"},
        {"start\nclear lots\n", 2, "not a whole number"},
        {"start\nwait soon\n", 2, "number of seconds"},
        {"start\nwait until cubes\n", 2, "wait until FIELD OP VALUE"},
        {"start\nexpect speed = 3\n", 2, "no field 'speed'"},
        {"start\nexpect coins ~ 3\n", 2, "is not one of"},
        {"start\nexpect popups = VictoryPopup\n", 2, "is a list"},
        {"start\nexpect coins has 3\n", 2, "goes with a list"},
        {"start\nexpect coins = before.coins\n", 2, "no 'mark before'"},
        {"start\nmark a\nexpect coins = a.coins+x\n", 3, "no whole offset"},
        {"start\nmark a\nexpect coins = a.speed\n", 3, "no field 'speed'"},
        {"start\nfocus maybe\n", 2, "'focus on' or 'focus off'"},
        {"ads fill half\n", 1, "ads fill on|off"},
        {"ads end watched\n", 1, "rewarded|skipped|failed"},
        {"start\npress\n", 2, "press NAME"},
        {"start\nmark 1st\n", 2, "not a name"},
    };
    for (const Case& c : cases) {
        ReplayScript script;
        const auto fault = ReplayScript::Parse(c.text, script);
        ASSERT_TRUE(fault) << c.text;
        EXPECT_EQ(fault->line, c.line) << c.text;
        EXPECT_THAT(fault->reason, HasSubstr(c.reason)) << c.text;
    }
}

TEST(ReplayCommand, ABadLineStopsBeforeAnythingRunsWithExitTwo) {
    const Script script("bad", "start\nshow\ntap here\n");
    const ToolRun run = RunTool({"replay", script.path.string()});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.out, "");  // nothing ran: not even the show before it
    EXPECT_THAT(run.err, HasSubstr(script.path.string() + ":3: 'here' is not a cell"));
}

TEST(ReplayCommand, AStepThatCannotBeDoneAndAFailedExpectationEachEndTheRun) {
    struct Case {
        const char* text;
        const char* line;
    };
    // The whole output must equal the one line, so the show after the failed press also proves
    // that the run stopped there. A value built from a mark prints what was wanted as well: 200
    // coins at the mark plus 5 is 205.0. The raw string with the x delimiter is needed because its
    // text contains a parenthesis followed by a quote, which would end a plain one.
    const Case cases[] = {
        {"start\npress NoSuchButton\nshow\n", R"({"line":2,"error":"no control NoSuchButton on screen"})"},
        {"start\ntap 40,40,40\n", R"x({"line":2,"error":"no cube at (40,40,40)"})x"},
        {"start\nexpect level = 7\n", R"({"line":2,"expect":"level = 7","saw":1})"},
        {"start\nmark a\nexpect coins = a.coins+5\n",
         R"({"line":3,"expect":"coins = a.coins+5","saw":200,"wanted":205.0})"},
        {"start\nexpect popups has VictoryPopup\n",
         R"({"line":2,"expect":"popups has VictoryPopup","saw":[]})"},
    };
    for (const Case& c : cases) {
        // Every case uses the same file name, which works because the Script is destroyed at the
        // end of each pass.
        const Script script("fails", c.text);
        const ToolRun run = RunTool({"replay", script.path.string()});
        EXPECT_EQ(run.exitCode, 1) << c.text;
        EXPECT_EQ(run.out, std::string(c.line) + "\n") << c.text;
    }
}

TEST(ReplayCommand, ShowPrintsTheWholeStateOnOneLine) {
    // Expectations that hold print nothing, so the only output is the line from show.
    const Script script("show", "start\nshow\nexpect controls has HintButton\nexpect clock <= 60\n");
    const ToolRun run = RunTool({"replay", script.path.string(), "--seed", "3"});
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    // The first newline is also the last character, so there is exactly one line. Empty output
    // would satisfy this too and is ruled out by the fields below.
    EXPECT_EQ(run.out.find('\n'), run.out.size() - 1);
    for (const char* field :
         {R"("scene":"GameScene")", R"("level":1)", R"("cubes":8)", R"("popups":[])", R"("ad":null)",
          R"("multiplier":null)", R"("coins":200)", R"("stored":{)", R"("has_consent_key":1)"})
        EXPECT_THAT(run.out, HasSubstr(field));
}

TEST(ReplayCommand, AWaitUntilPlaysOnUntilItsConditionHoldsAndGivesUpAfterItsLimit) {
    // The tool's limit is ten minutes of play; the same wait with a short one shows it end.
    const fs::path folder = fs::temp_directory_path() / ("unstack-replay-until-" + std::to_string(::getpid()));
    struct Case {
        const char* text;
        int exitCode;
        const char* out;
    };
    // In the first case one tap takes the cubes from 8 to 7, and neither the wait nor the
    // expectations print anything when they hold. In the second nothing taps a cube, so the count
    // stays at 8 until the three seconds are used up, and the show after it is not reached.
    const Case cases[] = {
        // A cube's stars are paid when its flight lands, a while after the tap.
        {"start\ntap free\nexpect stars = 0\nwait until stars > 0\nexpect cubes = 7\n", 0, ""},
        {"start\nwait until cubes = 0\nshow\n", 1,
         R"x({"line":2,"error":"still not cubes = 0 after 3 seconds of play (saw 8)"})x"
         "\n"},
    };
    for (const Case& c : cases) {
        // Each case starts with an empty folder, so nothing stored by the case before it can
        // change the figures.
        fs::remove_all(folder);
        fs::create_directories(folder);
        unstack::ReplayScript script;
        // Parse returns a fault or nothing, so false here means that the script was read.
        ASSERT_FALSE(unstack::ReplayScript::Parse(c.text, script)) << c.text;
        std::ostringstream out;
        unstack::Replay::Options options{folder, UNSTACK_CONTENT_DIR, 1};
        options.untilSeconds = 3;
        unstack::Replay replay(options, out);
        EXPECT_EQ(replay.Run(script), c.exitCode) << c.text << out.str();
        EXPECT_EQ(out.str(), c.out) << c.text;
    }
    fs::remove_all(folder);
}

}  // namespace
