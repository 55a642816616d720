/*
 * Runs the tool's validate command on the shipped content and on a folder full of faults, and
 * compares what it prints. The fixture copies the broken folder to a temporary place and adds the
 * two faults that must be made at run time, so a test can change its copy freely. Faults in
 * content go to standard output with exit code 1, while a bad option gives the usage on standard
 * error with exit code 2.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "RunTool.h"

using ::testing::MatchesRegex;
using unstack::test::RunTool;

namespace {

namespace fs = std::filesystem;

// The final newline adds no empty entry, so the result can be compared directly with a list of
// expected lines.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The shipped content changes as levels are authored: only its verdict and the summary's form
// are fixed.
TEST(ValidateCommand, TheShippedContentIsValid) {
    // No --content is given, so the tool has to find the shipped folder by itself. A failure
    // prints both streams, because the faults themselves are on standard output.
    const auto run = RunTool({"validate"});
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_THAT(run.out,
                MatchesRegex("content ok: [0-9]+ levels, [0-9]+ pool entries, 2 templates, [0-9]+ themes\n"));
    EXPECT_EQ(run.err, "");
}

// tests/app/tool/broken_content holds one broken file for each kind of fault, each reached from
// its config.json or lying in levels/ unnamed. Two faults cannot sit in the repository: a shape past the size limit (made
// here, sparse) and a symbolic link that leads out of the folder to an otherwise valid shape.
class BrokenContent : public ::testing::Test {
protected:
    // The order matters. Making the outside folder also makes base_, which the copy needs as a
    // parent, and cube.json can be taken outside only once the content is there. The link then
    // points at a valid shape, so its place is the only fault it has. resize_file needs an
    // existing file, hence the two bytes written first; 20u << 20 is the 20971520 bytes named in
    // the expected message, above the limit of 16777216.
    void SetUp() override {
        base_ = fs::temp_directory_path() / ("unstack-validate-" + std::to_string(::getpid()));
        fs::remove_all(base_);
        fs::create_directories(base_ / "outside");
        fs::copy(fs::path(UNSTACK_TOOL_DATA_DIR) / ".." / "broken_content", base_ / "content",
                 fs::copy_options::recursive);
        fs::copy_file(base_ / "content" / "levels" / "cube.json", base_ / "outside" / "cube.json");
        fs::create_symlink(base_ / "outside" / "cube.json", base_ / "content" / "levels" / "link_out.json");
        std::ofstream(base_ / "content" / "levels" / "too_large.json") << "{}";
        fs::resize_file(base_ / "content" / "levels" / "too_large.json", 20u << 20);
    }
    // remove_all deletes the link itself and does not follow it.
    void TearDown() override { fs::remove_all(base_); }

    // Named by process id, so test processes running side by side do not share it; within one
    // process, SetUp clears it before each test.
    fs::path base_;
};

// A shape named by the configuration is reported there only: levels/outside.json also lies in
// levels/ but must not appear a second time among the unnamed files.
TEST_F(BrokenContent, EveryFaultIsOneEscapedLineNamingItsFile) {
    const auto run = RunTool({"validate", "--content", (base_ / "content").string()});
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_EQ(run.err, "");
    // These are raw strings, so \n, \r and \x1b are a backslash and letters in the output too.
    // That is what keeps a name with a line break in it on one line. GameLevels[0] and
    // GameLevels[4] are not listed, so the tool must report nothing about them.
    const std::vector<std::string> expected = {
        R"(config.json: Start\nCoins\x1b[2J: unknown member)",
        R"(config.json: GameLevels[1].LevelShape: Level shape "levels/not_json.json": not valid JSON: syntax error at line 2, column 32 (byte 86))",
        R"(config.json: GameLevels[2].LevelShape: Level shape "levels/no_voxels.json": missing "voxels" array)",
        R"(config.json: GameLevels[3].LevelShape: Level shape "levels/no_extent.json": missing "dimension" array)",
        R"(config.json: GameLevels[5].LevelShape: Level shape "levels/outside.json": voxel 1 at (0, 2, 0) is outside the grid 0..1 x 0..1 x 0..1)",
        R"(config.json: GameLevels[6].LevelShape: Level shape "levels/shared_cell.json": voxels 0 and 1 share the cell (1, 0, 1))",
        R"(config.json: GameLevels[7].LevelShape: "levels/odd.json" has 3 voxels; cubes are built in pairs, so the count must be even)",
        R"(config.json: GameLevels[8].LevelShape: Level shape "levels/number_too_large.json": the number "1e400" is too large at line 1, column 51 (byte 50))",
        R"(config.json: GameLevels[9].LevelShape: Level shape "levels/int_too_large.json": "x" of voxel 0 is not a 32-bit integer (found 3000000000))",
        R"(config.json: GameLevels[10].LevelShape: "levels/missing.json" is missing or cannot be read)",
        R"(config.json: GameLevels[11].LevelShape: "levels/too_large.json": the file is 20971520 bytes, more than the 16777216 this kind of file may hold)",
        R"(config.json: GameLevels[12].LevelShape: "levels/link_out.json": the file lies outside the content folder)",
        R"(config.json: StarsChests[1].Stars: must be at least 1 (found 0))",
        R"(config.json: CostOfRevive: must not be negative (found -50))",
        R"(config.json: NotificationsTime[0].Hours: must be within 0..23 (found 24))",
        R"(config.json: NotificationsTime[1].Minutes: must be within 0..59 (found 60))",
        R"(config.json: ChestSettings (STAR_CHEST).FirstAward: missing or gives nothing; the first chest needs a prize)",
        R"(config.json: LevelThemes[1].CubeMaterial: "cubes_gold" has no colours in art/palette.json)",
        R"(templates/level_1.json: cubes[7].Position[2]: 2 is outside the level's grid (0..1 along z))",
        R"(templates/level_5.json: rotation[1]: must be within -720.0..720.0 (found 1e+39))",
        R"(sounds.json: sound 0 (click): Volume 1e+300 is outside 0 to 1; clamped)",
        R"(sounds.json: sound 1 (bg\r) needs a Volume from 0 to 1; left out)",
        R"(settings.json: privacy_policy_url is not a web address (http or https) or a page of the content)",
        R"(texts.json: "Again" has no zh text)",
        R"(config.json: NotificationsText[0].Title: "Come back" is no text of texts.json)",
        R"(config.json: NotificationsText[0].Text: "Your cubes wait" is no text of texts.json)",
        // Shape files no level names are held to the same rules.
        R"(levels/unnamed_odd.json: 3 voxels; a level needs an even count of at least two, as cubes are built in pairs)",
        R"(levels/unnamed_outside.json: voxel 3 at (4, 0, 0) is outside the grid 0..3 x 0..0 x 0..0)",
    };
    // Comparing whole lists makes a missing, extra, repeated or reordered line fail. A new broken
    // file therefore needs its line at the right place above.
    EXPECT_EQ(Lines(run.out), expected);
}

TEST_F(BrokenContent, AFolderWithoutConfigurationAndABadOptionAreReported) {
    // Only the first line is fixed here; whatever else is reported may follow it.
    fs::remove(base_ / "content" / "config.json");
    const auto run = RunTool({"validate", "--content", (base_ / "content").string()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(Lines(run.out).front(), "config.json: the file is missing or cannot be read");

    // Refused as an argument, so the message is looked for in err rather than out.
    const auto bad = RunTool({"validate", "--levels", "3"});
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_THAT(bad.err, ::testing::HasSubstr("usage: unstack-tool validate [--content DIR]"));
}

}  // namespace
