/*
 * Runs the tool's layout command as a child process and pins its exit code, its output and its
 * complaints. A case hands over a shape file and a level number, then reads stdout as a seed line
 * followed by one line per cube with its x, y, z and arrow direction. The worked shapes are
 * compared in full against fixed seeds, so a change in the random draws or in the order they are
 * taken shows up here.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RunTool.h"

using ::testing::HasSubstr;
using unstack::test::RunTool;
using unstack::test::ToolRun;

namespace {

// The file is not looked for here: missing.json gives a path like the others, and the tool has to
// report it.
std::string Shape(const char* name) {
    return std::string(UNSTACK_TOOL_DATA_DIR) + "/" + name;
}

// The level takes part in the choice of seed: square.json gives seed 5 at level 2 and seed 194 at
// level 6, with other arrows on the same four cells.
TEST(LayoutCommand, LaysOutTheWorkedShapesAsTheGameDoes) {
    struct Case {
        const char* shape;
        const char* level;
        std::string out;
    };
    // Each element is spelled Case{...} because a range-for over a braced list takes its type from
    // the elements.
    for (const Case& c : {
             Case{"square.json", "2", "seed 5\n0 0 0 LEFT\n0 1 0 BACK\n1 0 0 BACK\n1 1 0 FRONT\n"},
             Case{"square.json", "6", "seed 194\n0 0 0 TOP\n0 1 0 RIGHT\n1 0 0 LEFT\n1 1 0 BOTTOM\n"},
             Case{"line_z.json", "6", "seed 47\n0 0 0 BACK\n0 0 1 BACK\n0 0 2 BACK\n0 0 3 BACK\n"},
             Case{"line_z.json", "2", "seed 2\n0 0 0 RIGHT\n0 0 1 LEFT\n0 0 2 TOP\n0 0 3 BOTTOM\n"},
         }) {
        const ToolRun run = RunTool({"layout", "--shape", Shape(c.shape), "--level", c.level});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.out, c.out) << c.shape << " level " << c.level;
    }
}

// An odd count is a warning and not a refusal: the exit code stays 0, the complaint goes to stderr
// and stdout still carries a layout.
TEST(LayoutCommand, AnOddCountWarnsAndLeavesTheLastVoxelOut) {
    const ToolRun run = RunTool({"layout", "--shape", Shape("line_of_three.json"), "--level", "3"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_THAT(run.err, HasSubstr("Wrong voxels count! Voxels count must be a multiple of two!"));
    // Two cubes; the third voxel, at x = 2, is never built.
    EXPECT_THAT(run.out, ::testing::MatchesRegex("seed [0-9]+\n0 0 0 [A-Z]+\n1 0 0 [A-Z]+\n"));
}

TEST(LayoutCommand, ThePreviousSeedStandsWhenNoLayoutBlocksAnything) {
    // Two cubes on no common line never block each other: on a hard level no seed scores above 0.
    const ToolRun hard =
        RunTool({"layout", "--shape", Shape("diagonal.json"), "--level", "8", "--previous-seed", "77"});
    EXPECT_EQ(hard.exitCode, 0) << hard.err;
    EXPECT_THAT(hard.out, ::testing::StartsWith("seed 77\n"));
    // With the same shape and previous seed, level 3 takes seed 1, so 77 is a fallback and not an
    // override.
    const ToolRun easy =
        RunTool({"layout", "--shape", Shape("diagonal.json"), "--level", "3", "--previous-seed", "77"});
    EXPECT_THAT(easy.out, ::testing::StartsWith("seed 1\n"));
}

TEST(LayoutCommand, RefusesTutorialLevelsBrokenShapesAndBadArguments) {
    struct Case {
        std::vector<std::string> args;
        std::string fault;
    };
    for (const Case& c : {
             Case{{"layout", "--shape", Shape("square.json"), "--level", "1"},
                  "level 1 plays an authored container"},
             Case{{"layout", "--shape", Shape("square.json"), "--level", "5"},
                  "level 5 plays an authored container"},
             Case{{"layout", "--shape", Shape("broken.json"), "--level", "2"}, "broken.json"},
             Case{{"layout", "--shape", Shape("missing.json"), "--level", "2"}, "cannot read"},
             Case{{"layout", "--level", "2"}, "--shape is required"},
             Case{{"layout", "--shape", Shape("square.json")}, "--level is required"},
             Case{{"layout", "--shape", Shape("square.json"), "--level", "0"},
                  "--level must be a level number"},
             Case{{"layout", "--shape", Shape("square.json"), "--level", "x"},
                  "--level must be a level number"},
             Case{{"layout", "--shape", Shape("square.json"), "--level", "2", "--previous-seed", "q"},
                  "--previous-seed must be a 32-bit integer"},
             Case{{"layout", "--shape", Shape("square.json"), "--level", "2", "--seed", "1"},
                  "unknown option"},
         }) {
        const ToolRun run = RunTool(c.args);
        EXPECT_EQ(run.exitCode, 2) << ::testing::PrintToString(c.args);
        EXPECT_THAT(run.err, HasSubstr(c.fault)) << ::testing::PrintToString(c.args);
        // A refusal leaves stdout empty, so a reader of the layout is not handed half a result.
        EXPECT_EQ(run.out, "");
    }
}

}  // namespace
