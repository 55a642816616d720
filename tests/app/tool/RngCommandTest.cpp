/*
 * Pins the rng command's draws to exact sequences for given seeds, and its refusals to exact
 * wording. Every case starts the tool anew, so a sequence begins from its seed and owes nothing to
 * the case before. The last test turns to the tool as a whole: no command, an unknown one, and a
 * request for help.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RunTool.h"

using ::testing::HasSubstr;
using ::testing::StartsWith;
using unstack::test::RunTool;
using unstack::test::ToolRun;

namespace {

// Kept with its final newline, because it is compared exactly, both as the tail of a refusal and
// as the whole help text.
const char kUsage[] = "usage: unstack-tool rng --seed S [--count N] [--min A] [--max B]\n";

TEST(RngCommand, PrintsTenDrawsOfZeroToSixByDefault) {
    const ToolRun run = RunTool({"rng", "--seed", "1"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "1\n0\n2\n4\n3\n2\n2\n5\n0\n3\n");
    EXPECT_EQ(run.err, "");
}

// A value may follow its option after a space or an equals sign, and the minus of -3 is read as
// part of the value, not as another option. With --min 10 the draws 14, 12, 10 lie 4, 2 and 0
// above the lower bound. A count of 0 prints nothing and still succeeds.
TEST(RngCommand, HonoursCountBoundsNegativeSeedsAndTheEqualsForm) {
    struct Case {
        std::vector<std::string> args;
        std::string out;
    };
    for (const Case& c : {
             Case{{"rng", "--seed", "-3", "--count", "4"}, "1\n4\n5\n1\n"},
             Case{{"rng", "--count=3", "--seed=2000000000"}, "0\n5\n4\n"},
             // Equal bounds still take a draw each, and a shifted range shifts the draws.
             Case{{"rng", "--seed", "2", "--min", "7", "--max", "7", "--count", "2"}, "7\n7\n"},
             Case{{"rng", "--seed", "2", "--min", "10", "--max", "16", "--count", "3"}, "14\n12\n10\n"},
             Case{{"rng", "--seed", "1", "--count", "0"}, ""},
         }) {
        const ToolRun run = RunTool(c.args);
        EXPECT_EQ(run.exitCode, 0) << ::testing::PrintToString(c.args) << run.err;
        EXPECT_EQ(run.out, c.out) << ::testing::PrintToString(c.args);
    }
}

// The seed is tried one step past each end of the 32-bit range, 2147483648 and -2147483649, where
// a parser that wrapped round would go on to print draws. Text after the digits is refused too:
// 12x is not read as 12.
TEST(RngCommand, BadArgumentsPrintTheFaultAndUsageAndExitTwo) {
    struct Case {
        std::vector<std::string> args;
        std::string fault;
    };
    for (const Case& c : {
             Case{{"rng"}, "--seed is required"},
             Case{{"rng", "--count", "3"}, "--seed is required"},
             Case{{"rng", "--seed"}, "option '--seed' needs a value"},
             Case{{"rng", "--seed", "abc"}, "--seed must be a 32-bit integer, got 'abc'"},
             Case{{"rng", "--seed", "12x"}, "--seed must be a 32-bit integer, got '12x'"},
             Case{{"rng", "--seed", ""}, "--seed must be a 32-bit integer, got ''"},
             Case{{"rng", "--seed", "2147483648"}, "--seed must be a 32-bit integer, got '2147483648'"},
             Case{{"rng", "--seed", "-2147483649"}, "--seed must be a 32-bit integer, got '-2147483649'"},
             Case{{"rng", "--seed", "1", "--max", "1.5"}, "--max must be a 32-bit integer, got '1.5'"},
             Case{{"rng", "--seed", "1", "--colour", "red"}, "unknown option '--colour'"},
             Case{{"rng", "--seed", "1", "extra"}, "unexpected argument 'extra'"},
             Case{{"rng", "--seed", "1", "--seed", "2"}, "option '--seed' given twice"},
             Case{{"rng", "--seed", "1", "--min", "4", "--max", "3"}, "--min must not exceed --max"},
             Case{{"rng", "--seed", "1", "--count", "-1"}, "--count must not be negative"},
         }) {
        const ToolRun run = RunTool(c.args);
        EXPECT_EQ(run.exitCode, 2) << ::testing::PrintToString(c.args);
        EXPECT_EQ(run.out, "") << ::testing::PrintToString(c.args);
        // The whole of stderr is compared, so a second complaint or a missing usage line fails as
        // well.
        EXPECT_EQ(run.err, "unstack-tool rng: " + c.fault + "\n" + kUsage)
            << ::testing::PrintToString(c.args);
    }
}

TEST(UnstackTool, UnknownOrMissingCommandPrintsUsageAndExitsTwo) {
    const ToolRun none = RunTool({});
    EXPECT_EQ(none.exitCode, 2);
    // Every command's usage line, rng's among them.
    EXPECT_THAT(none.err, HasSubstr(kUsage));
    EXPECT_THAT(none.err, HasSubstr("usage: unstack-tool layout "));

    const ToolRun unknown = RunTool({"dance"});
    EXPECT_EQ(unknown.exitCode, 2);
    // The fault must come first; the usage is only searched for, since the lines of other commands
    // may stand around it.
    EXPECT_THAT(unknown.err, StartsWith("unstack-tool: unknown command 'dance'\n"));
    EXPECT_THAT(unknown.err, HasSubstr(kUsage));

    // Help that was asked for goes to stdout with exit code 0, unlike the same text after a
    // mistake.
    const ToolRun help = RunTool({"rng", "--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_EQ(help.out, kUsage);
}

}  // namespace
