/*
 * Builds a small content folder on disk, runs the tool's solve and stats commands on it and checks
 * exit codes, standard output and error text. Expected hint counts come by a second route:
 * ExpectedHints takes the arrows that the layout command prints and hands them to FewestHints,
 * which tries sets of turns by brute force. Pack owns the folder, and a test may overwrite or
 * delete its files before the next run of the tool. The stats test then holds its table against
 * the lines of solve, so the two commands must agree row by row.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "RunTool.h"

using ::testing::HasSubstr;
using unstack::test::RunTool;
using unstack::test::ToolRun;

namespace {

namespace fs = std::filesystem;

// Used both ways: read from the output of layout and written into container files. FewestHints
// looks the direction up with at(), so a name outside its six throws std::out_of_range.
struct Cube {
    int x, y, z;
    std::string direction;
};

// getline drops the line ends, and a final newline adds no empty element, so size() is the number
// of printed lines. A blank line in the middle still counts as one.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The fewest turns for arrows as `layout` prints them ("x y z DIRECTION" after the seed line),
// found by playing every set of turns naively: an oracle apart from the solver.
int FewestHints(const std::string& layoutOut, int width, int height, int depth) {
    std::vector<Cube> cubes;
    for (const auto& line : Lines(layoutOut)) {
        if (line.starts_with("seed")) continue;
        std::istringstream in(line);
        Cube c;
        in >> c.x >> c.y >> c.z >> c.direction;
        cubes.push_back(c);
    }
    // TOP raises y and BACK raises z; a cube moves along one axis only.
    const std::map<std::string, std::array<int, 3>> steps = {
        {"TOP", {0, 1, 0}},   {"BOTTOM", {0, -1, 0}}, {"LEFT", {-1, 0, 0}},
        {"RIGHT", {1, 0, 0}}, {"FRONT", {0, 0, -1}},  {"BACK", {0, 0, 1}},
    };
    const std::map<std::string, std::string> opposite = {{"TOP", "BOTTOM"}, {"BOTTOM", "TOP"},
                                                         {"LEFT", "RIGHT"}, {"RIGHT", "LEFT"},
                                                         {"FRONT", "BACK"}, {"BACK", "FRONT"}};
    const std::size_t n = cubes.size();
    // -1 means that no set of turns has cleared the block yet. Without cubes, mask 0 succeeds at
    // once and the result is 0.
    int best = -1;
    // Bit i of the mask turns cube i to its opposite, so there are 2^n sets: 4096 for a block of
    // 12. The shift needs n below 32, and the run time needs it far lower, which is why the level
    // of 120 cubes is checked against a fixed number instead.
    for (std::uint32_t mask = 0; mask < (1u << n); ++mask) {
        const int size = __builtin_popcount(mask);
        // Masks come in numeric order, not by size: 3 (two turns) is tried before 4 (one turn).
        // The first success may therefore not be the smallest, and the search goes on with smaller
        // sets only.
        if (best >= 0 && size >= best) continue;
        std::vector<bool> present(n, true);
        std::size_t left = n;
        // Taking a cube away can only open paths, never close one, so the order of removal does
        // not matter and no backtracking is needed. Passes repeat until one of them removes
        // nothing.
        for (bool progress = true; progress;) {
            progress = false;
            for (std::size_t i = 0; i < n; ++i) {
                if (!present[i]) continue;
                const std::string& d =
                    (mask >> i) & 1u ? opposite.at(cubes[i].direction) : cubes[i].direction;
                const auto s = steps.at(d);
                bool free = true;
                // The walk starts one cell past the cube, so it cannot block itself, and ends
                // where it leaves the grid. In a grid two wide, a cube at (0,0,0) pointing RIGHT
                // looks at (1,0,0) alone.
                for (int x = cubes[i].x + s[0], y = cubes[i].y + s[1], z = cubes[i].z + s[2];
                     x >= 0 && y >= 0 && z >= 0 && x < width && y < height && z < depth;
                     x += s[0], y += s[1], z += s[2]) {
                    for (std::size_t j = 0; j < n; ++j) {
                        if (present[j] && cubes[j].x == x && cubes[j].y == y && cubes[j].z == z) free = false;
                    }
                }
                // Take the ring of level 1 as an example. With mask 0 each cube waits for the next
                // and none leaves. Mask 1 turns (0,0,0) to LEFT: it goes, then (0,1,0) in the same
                // pass, (1,1,0) in the second and (1,0,0) in the third.
                if (free) {
                    present[i] = false;
                    --left;
                    progress = true;
                }
            }
        }
        // The skip above lets only smaller sets get here, so a plain assignment can only lower
        // best.
        if (left == 0) best = size;
    }
    return best;
}

// The dimension holds the last coordinate along each axis, not the count: a 2 by 2 by 1 block is
// written as width 1, height 1, depth 0. Ids run with z fastest, so in a 2 by 2 by 2 block the
// voxel (0,1,0) has id 2.
std::string ShapeJson(int w, int h, int d) {
    std::string voxels;
    int id = 0;
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y)
            for (int z = 0; z < d; ++z) {
                voxels += std::string(id == 0 ? "" : ",") + "{\"id\":" + std::to_string(id) +
                          ",\"x\":" + std::to_string(x) + ",\"y\":" + std::to_string(y) +
                          ",\"z\":" + std::to_string(z) + "}";
                ++id;
            }
    return "{\"dimension\":[{\"width\":" + std::to_string(w - 1) + ",\"height\":" + std::to_string(h - 1) +
           ",\"depth\":" + std::to_string(d - 1) + "}],\"voxels\":[" + voxels + "]}";
}

// Ids follow the list order from 0, so the second cube is cube 1. Coordinates are written
// unchecked, which lets a test lay a cube outside the grid.
std::string ContainerJson(const std::vector<Cube>& cubes) {
    std::string text = "{\"rotation\":[-12,45,-12],\"cubes\":[";
    for (std::size_t i = 0; i < cubes.size(); ++i) {
        const Cube& c = cubes[i];
        const std::string at = std::to_string(c.x) + "," + std::to_string(c.y) + "," + std::to_string(c.z);
        text += std::string(i == 0 ? "" : ",") + "{\"Position\":[" + at +
                "],\"voxelData\":{\"id\":" + std::to_string(i) + ",\"x\":" + std::to_string(c.x) +
                ",\"y\":" + std::to_string(c.y) + ",\"z\":" + std::to_string(c.z) + "},\"direction\":\"" +
                c.direction + "\"}";
    }
    return text + "]}";
}

// A small pack: seven authored levels (the two tutorial ones with hand-laid containers) and a
// pool of two, with six themes.
struct Pack {
    // The process id keeps test processes that run side by side apart. Two packs alive in one
    // process would share the folder, and the second constructor would empty it under the first.
    fs::path path = fs::temp_directory_path() / ("unstack-solve-test-" + std::to_string(::getpid()));

    // Blocks; level 7 and the pool entries take the hardest layouts, which need hints.
    struct Shape {
        const char* file;
        int w, h, d;
    };
    static constexpr Shape kShapes[] = {
        {"levels/square.json", 2, 2, 1}, {"levels/b2x2x2.json", 2, 2, 2}, {"levels/b3x2x1.json", 3, 2, 1},
        {"levels/b2x3x1.json", 2, 3, 1}, {"levels/b3x2x2.json", 3, 2, 2}, {"levels/b2x3x2.json", 2, 3, 2},
        {"levels/b4x2x1.json", 4, 2, 1}, {"levels/b6x5x4.json", 6, 5, 4},
    };

    // Leftovers under the same process id go first. The folders must exist before the first Write,
    // because an ofstream creates files but no directories.
    Pack() {
        fs::remove_all(path);
        fs::create_directories(path / "levels");
        fs::create_directories(path / "templates");
        for (const Shape& s : kShapes) Write(s.file, ShapeJson(s.w, s.h, s.d));
        // Level 1: a ring of four, one hint. Level 5: two columns where turning (1,2,0) alone
        // clears all.
        Write("templates/level_1.json",
              ContainerJson({{0, 0, 0, "RIGHT"}, {1, 0, 0, "TOP"}, {1, 1, 0, "LEFT"}, {0, 1, 0, "BOTTOM"}}));
        // As laid, (1,1,0) and (1,2,0) point at each other, so only (0,2,0) can leave. With
        // (1,2,0) turned to TOP it goes, (1,1,0) follows, then (0,1,0), (0,0,0) and (1,0,0).
        Write("templates/level_5.json", ContainerJson({{0, 0, 0, "TOP"},
                                                       {0, 1, 0, "RIGHT"},
                                                       {0, 2, 0, "LEFT"},
                                                       {1, 0, 0, "LEFT"},
                                                       {1, 1, 0, "TOP"},
                                                       {1, 2, 0, "BOTTOM"}}));
        // The position gives the level number: entry 0 is level 1. Levels 4 and 5 name the same
        // shape, but level 5 plays its container.
        const char* levels[] = {"levels/square.json", "levels/b2x2x2.json", "levels/b3x2x1.json",
                                "levels/b2x3x1.json", "levels/b2x3x1.json", "levels/b6x5x4.json",
                                "levels/b3x2x2.json"};
        std::string list;
        for (int i = 0; i < 7; ++i) {
            list += std::string(i == 0 ? "" : ",") + "{\"Seconds\":" + std::to_string(60 + 10 * i) +
                    ",\"ObjectsCount\":9,\"LevelShape\":\"" + levels[i] + "\"}";
        }
        std::string themes;
        for (int i = 0; i < 6; ++i) {
            themes += std::string(i == 0 ? "" : ",") + "{\"CubeMaterial\":\"cubes_" + std::to_string(i) +
                      "\",\"BgTexturePath\":\"bg_" + std::to_string(i) + "\"}";
        }
        const std::string award = R"({"Type":"COINS","Count":10,"Icon":"icon_coin"})";
        // This text begins inside the open string of a chest's Type and closes it, so both chest
        // types can share the rest.
        const std::string chest = R"(","OpenedChest":"o","ClosedChest":"c","ChestAwards":[)" + award +
                                  R"(],"FirstAward":)" + award + "}";
        Write("config.json",
              "{\"GameLevels\":[" + list +
                  "],\"InfinityLevelSettings\":{\"GameLevels\":["
                  "{\"Seconds\":200,\"ObjectsCount\":12,\"LevelShape\":\"levels/b2x3x2.json\"},"
                  "{\"Seconds\":210,\"ObjectsCount\":12,\"LevelShape\":\"levels/b4x2x1.json\"}]},"
                  "\"LevelThemes\":[" +
                  themes +
                  "],\"StarsChests\":[{\"Id\":1,\"Stars\":30}],\"ChestSettings\":[{\"Type\":\"STAR_CHEST" +
                  chest + ",{\"Type\":\"LEVEL_CHEST" + chest +
                  "],\"NotificationsText\":[{\"Title\":\"t\",\"Text\":\"x\"}],"
                  "\"NotificationsTime\":[{\"Day\":1,\"Hours\":19,\"Minutes\":0}]}");
    }
    // Runs on an early return from a failed ASSERT too, so a failing test leaves no folder behind.
    ~Pack() { fs::remove_all(path); }

    // The temporary stream closes at the end of the statement, so the text has been handed over
    // before the tool runs. An existing file is replaced.
    void Write(const std::string& name, const std::string& text) const {
        std::ofstream(path / name, std::ios::binary) << text;
    }
    std::string Content() const { return path.string(); }
    std::string File(const std::string& name) const { return (path / name).string(); }
};

// The hints the arrows of `layout` need, as solve would print them.
std::string ExpectedHints(const Pack& pack, const char* shape, int level, int w, int h, int d) {
    // The level number goes along because the arrows depend on it, not on the shape alone. The
    // check below is an EXPECT since ASSERT cannot be used in a function that returns a value.
    const ToolRun layout = RunTool({"layout", "--shape", pack.File(shape), "--level", std::to_string(level)});
    EXPECT_EQ(layout.exitCode, 0) << layout.err;
    return "hints: " + std::to_string(FewestHints(layout.out, w, h, d)) + " (exact)";
}

TEST(SolveCommand, SolvesEveryLevelOfAPackWithTheArrowsTheGameGivesIt) {
    const Pack pack;
    const ToolRun run = RunTool({"solve", "--all", "--content", pack.Content()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");  // not a terminal: no progress line
    const auto lines = Lines(run.out);
    // Seven levels and then two pool entries; the ASSERT keeps the indexes below within range.
    ASSERT_EQ(lines.size(), 9u) << run.out;
    // The tutorial levels play their containers, whatever their shapes' arrows would be.
    EXPECT_EQ(lines[0], "level 1 (levels/square.json)  cubes 4  clears without hints: no  hints: 1 (exact)");
    EXPECT_EQ(lines[4], "level 5 (levels/b2x3x1.json)  cubes 6  clears without hints: no  hints: 1 (exact)");
    // The others play the arrow search's layout for their number, as `layout` prints it.
    EXPECT_EQ(lines[1], "level 2 (levels/b2x2x2.json)  cubes 8  clears without hints: yes  " +
                            ExpectedHints(pack, "levels/b2x2x2.json", 2, 2, 2, 2));
    // Kept in a variable because the same shape, given later as a bare file at the same level
    // number, must need the same count.
    const std::string hard = ExpectedHints(pack, "levels/b3x2x2.json", 7, 3, 2, 2);
    EXPECT_NE(hard, "hints: 0 (exact)");  // the hardest layout of a block is stuck
    EXPECT_EQ(lines[6], "level 7 (levels/b3x2x2.json)  cubes 12  clears without hints: no  " + hard);

    // Pool entries, each at the first number past the list (and past 5) that draws it.
    for (std::size_t i = 0; i < 2; ++i) {
        const std::string& line = lines[7 + i];
        const std::string file = i == 0 ? "levels/b2x3x2.json" : "levels/b4x2x1.json";
        const std::string prefix = "pool " + std::to_string(i) + " (" + file + ", played as level ";
        // The ASSERT guards the substr below. stoi then reads the digits after the prefix and
        // stops at the first other character.
        ASSERT_THAT(line, ::testing::StartsWith(prefix));
        const int level = std::stoi(line.substr(prefix.size()));
        // The list ends at level 7, so 8 is the first number that can draw from the pool.
        EXPECT_GE(level, 8);
        const std::string expected = i == 0 ? ExpectedHints(pack, file.c_str(), level, 2, 3, 2)
                                            : ExpectedHints(pack, file.c_str(), level, 4, 2, 1);
        EXPECT_THAT(line, ::testing::EndsWith(expected));

        // The same level asked for alone gives the same line, less the pool's label.
        const ToolRun one = RunTool({"solve", "--level", std::to_string(level), "--content", pack.Content()});
        EXPECT_EQ(one.exitCode, 0) << one.err;
        EXPECT_THAT(one.out, HasSubstr("level " + std::to_string(level) + " (" + file + ")  cubes"));
        EXPECT_THAT(one.out, HasSubstr(expected));
    }

    // A shape file outside the pack, judged at a level number.
    const ToolRun shape = RunTool({"solve", "--shape", pack.File("levels/b3x2x2.json"), "--level", "7"});
    EXPECT_EQ(shape.exitCode, 0) << shape.err;
    EXPECT_THAT(shape.out, HasSubstr("cubes 12  clears without hints: no  " + hard));
}

TEST(SolveCommand, ABudgetTooSmallGivesAnHonestBound) {
    const Pack pack;
    // Level 6, a block of 120 cubes, needs five hints; with one node the search cannot prove it
    // and reports the careful player's count above and what the first node showed below.
    const ToolRun run = RunTool({"solve", "--level", "6", "--content", pack.Content(), "--budget", "1"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_THAT(run.out, HasSubstr("cubes 120  clears without hints: no  hints: at most 5, at least 1 (search "
                                   "stopped after 1 nodes)"));
    // Without a budget option the search proves 5, so the upper bound from the single node was
    // already the true count.
    const ToolRun full = RunTool({"solve", "--level", "6", "--content", pack.Content()});
    EXPECT_THAT(full.out, HasSubstr("hints: 5 (exact)"));
}

TEST(SolveCommand, ContentFaultsNameTheFileAndExitOne) {
    const Pack pack;
    // A container with a cube outside its level's grid, and an authored level whose shape is broken.
    pack.Write("templates/level_5.json", ContainerJson({{0, 0, 0, "RIGHT"}, {2, 0, 0, "LEFT"}}));
    pack.Write("levels/b3x2x1.json", "{\"dimension\": [");
    const ToolRun run = RunTool({"solve", "--all", "--content", pack.Content()});
    EXPECT_EQ(run.exitCode, 1);
    // The grid of level 5 is 2 by 3 by 1, so x may be 0 or 1 and the cube at x = 2 falls outside.
    EXPECT_THAT(run.err,
                HasSubstr("level 5 (levels/b2x3x1.json): templates/level_5.json: cube 1 at (2, 0, 0) lies "
                          "outside the grid"));
    EXPECT_THAT(run.err, HasSubstr("level 3 (levels/b3x2x1.json): Level shape \"levels/b3x2x1.json\""));
    EXPECT_THAT(run.err, HasSubstr("(the game plays a pool draw instead)"));
    // The other levels are still solved.
    EXPECT_EQ(Lines(run.out).size(), 7u) << run.out;
    const ToolRun stats = RunTool({"stats", "--content", pack.Content()});
    EXPECT_EQ(stats.exitCode, 1);
    EXPECT_THAT(stats.out, ::testing::ContainsRegex("\\| +3 \\| levels/b3x2x1.json +\\| broken \\|"));

    // Done last, since the runs above need the configuration.
    fs::remove(pack.path / "config.json");
    const ToolRun missing = RunTool({"solve", "--level", "2", "--content", pack.Content()});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_THAT(missing.err, HasSubstr("config.json"));
}

TEST(SolveCommand, WrongArgumentsPrintTheUsageAndExitTwo) {
    // In order: nothing chosen, two choices at once, a level and a budget below 1, a repeated
    // option, an unknown one, and a value given to a plain switch.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"solve"},
             {"solve", "--all", "--level", "3"},
             {"solve", "--level", "0"},
             {"solve", "--all", "--budget", "0"},
             {"solve", "--all", "--all"},
             {"solve", "--all", "--colour", "red"},
             {"solve", "--all=yes"},
         }) {
        const ToolRun run = RunTool(args);
        EXPECT_EQ(run.exitCode, 2) << args.back();
        EXPECT_THAT(run.err, HasSubstr("usage: unstack-tool solve")) << args.back();
    }
    // Level 5 plays a container, so a bare shape cannot be judged at that number, while level 7 is
    // accepted in the test above.
    const ToolRun tutorial = RunTool({"solve", "--shape", "x.json", "--level", "5"});
    EXPECT_EQ(tutorial.exitCode, 2);
    EXPECT_THAT(tutorial.err, HasSubstr("authored container"));
}

TEST(StatsCommand, TabulatesThePackWithTheSolversHintsAndTheGamesThemes) {
    const Pack pack;
    const ToolRun run = RunTool({"stats", "--content", pack.Content()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const ToolRun solve = RunTool({"solve", "--all", "--content", pack.Content()});
    const auto solved = Lines(solve.out);
    const auto lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 2u + 2u + 9u) << run.out;  // a note, a blank, the heading and rule, the rows
    EXPECT_THAT(lines[0], HasSubstr("Extent as in the shape file"));
    EXPECT_THAT(lines[2],
                ::testing::MatchesRegex(
                    "\\| level +\\| shape +\\| cubes \\| extent \\(file\\) \\| seconds \\| difficulty "
                    "\\| hints \\| theme +\\|"));
    // Every row as wide as the heading, so the columns line up.
    const auto shown = [](const std::string& s) {
        std::size_t n = 0;
        for (unsigned char c : s) n += (c & 0xC0) != 0x80 ? 1 : 0;
        return n;
    };
    for (std::size_t i = 3; i < lines.size(); ++i) EXPECT_EQ(shown(lines[i]), shown(lines[2])) << lines[i];

    // Dropping the leading bar avoids an empty first cell, and getline gives none after the last
    // bar. A row thus splits into eight trimmed cells, with the hints at index 6 and the theme at
    // index 7. The row must not be empty, or substr throws.
    const auto cells = [](const std::string& row) {
        std::vector<std::string> out;
        std::istringstream in(row.substr(1));
        for (std::string cell; std::getline(in, cell, '|');) {
            const auto b = cell.find_first_not_of(' ');
            const auto e = cell.find_last_not_of(' ');
            out.push_back(b == std::string::npos ? "" : cell.substr(b, e - b + 1));
        }
        return out;
    };
    // Level 1: its container's four cubes; seconds and the game's difficulty (9 / (4 voxels / 3)).
    EXPECT_EQ(cells(lines[4]), (std::vector<std::string>{"1", "levels/square.json", "4", "1×1×0", "60",
                                                         "9.00", "1", "cubes_1 / bg_1"}));
    // Themes are drawn from the level number: levels 2 and 3 get the fifth and the second.
    EXPECT_EQ(cells(lines[5]).back(), "cubes_4 / bg_4");
    // Themes may repeat: level 1 shows the same one.
    EXPECT_EQ(cells(lines[6]).back(), "cubes_1 / bg_1");
    // Hints agree with solve, row by row.
    ASSERT_EQ(solved.size(), 9u);
    // Both commands list the seven levels and then the pool, so solved[i] belongs to lines[4 + i].
    for (std::size_t i = 0; i < 9; ++i) {
        const std::string hints = cells(lines[4 + i])[6];
        EXPECT_THAT(solved[i], ::testing::EndsWith("hints: " + hints + " (exact)")) << lines[4 + i];
    }
    EXPECT_THAT(cells(lines[11])[0], ::testing::MatchesRegex("pool 0 as [0-9]+"));
    // The file's extent again, one less than 2 by 3 by 2 on each axis.
    EXPECT_EQ(cells(lines[11])[3], "1×2×1");

    const ToolRun tight = RunTool({"stats", "--content", pack.Content(), "--budget", "1"});
    const auto tightLines = Lines(tight.out);
    ASSERT_EQ(tightLines.size(), lines.size()) << tight.out;
    // Rows start at index 4, so level 6 is at 9. The table shows only the upper bound, where solve
    // prints the lower one too.
    EXPECT_EQ(cells(tightLines[9])[6], "≤5");  // level 6, cut short
    EXPECT_EQ(cells(tightLines[4])[6], "1");   // level 1, exact from the first node on
}

}  // namespace
