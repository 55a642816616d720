/*
 * Feeds damaged and intact level containers to AuthoredContainer::Read and pins down the exact
 * text of each refusal. The fault cases share one path: parse the shipped level 1, apply a small
 * edit, serialize it again and compare the single error that comes back. Plain tests then cover
 * the unedited file, text that is not valid JSON and text over the size limit. The last test
 * starts a whole game over a refused container and checks that the level can still be played.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "game/cubes/CubeObject.h"
#include "game/data/GamePrefs.h"
#include "game/level/GameController.h"
#include "game/scenes/AuthoredContainer.h"
#include "tests/support/GameHarness.h"
#include "tests/support/OverlayContent.h"

namespace unstack::testing {
namespace {

using Json = nlohmann::json;

// Level 1's container as shipped: eight cubes filling the cells 0..1 on every axis.
Json ShippedLevel1() {
    // If the file cannot be opened, the parse meets empty input and throws, so a missing file
    // fails the test instead of yielding an empty document.
    std::ifstream file(std::string(UNSTACK_CONTENT_DIR) + "/templates/level_1.json");
    return Json::parse(file);
}

// One damaged container: `edit` changes a freshly parsed level 1 in place. `name` also becomes
// part of the test's name, so it must be unique and hold only letters, digits and underscores.
struct ContainerCase {
    const char* name;
    std::function<void(Json&)> edit;
    std::string fault;             // the whole error line
    bool onTheLevelsGrid = false;  // checked against the 2 x 2 x 2 grid of level 1's shape
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ContainerCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const ContainerCase& c, std::ostream* out) {
    *out << c.name;
}

class AuthoredContainerFault : public ::testing::TestWithParam<ContainerCase> {};

TEST_P(AuthoredContainerFault, IsRefusedWithTheFileAndTheMember) {
    const ContainerCase& c = GetParam();
    Json doc = ShippedLevel1();
    c.edit(doc);
    // The dimension holds the highest index on each axis, not the count: {1, 1, 1} means cells
    // 0..1, a 2 x 2 x 2 grid. With no grid given, only the general limit of 0..255 applies.
    const auto grid = c.onTheLevelsGrid ? std::optional(LevelShapeDataDimension{1, 1, 1}) : std::nullopt;
    const auto read = AuthoredContainer::Read({"templates/level_1.json", doc.dump()}, grid);
    EXPECT_FALSE(read.container);
    EXPECT_EQ(read.error, c.fault);
}

// Moves a cube in both places that record its cell. Changing only one would leave them
// disagreeing, which is a fault of its own; the Voxel cases below do that on purpose.
void SetCube(Json& doc, int index, int x, int y, int z) {
    doc["cubes"][index]["Position"] = {x, y, z};
    doc["cubes"][index]["voxelData"]["x"] = x;
    doc["cubes"][index]["voxelData"]["y"] = y;
    doc["cubes"][index]["voxelData"]["z"] = z;
}

// The expected texts also fix the order of the checks. PositionNegative puts -1 in both records,
// yet Position is the one named; VoxelOutside differs from its Position too, yet the range is
// reported before the mismatch. Text taken from the file is escaped, so a line break or control
// character in it cannot split the error line.
const ContainerCase kCases[] = {
    {"ScaleZero", [](Json& d) { d["scale"] = 0; },
     "templates/level_1.json: scale: must be greater than 0 and at most 10.0 (found 0)"},
    {"ScaleHuge", [](Json& d) { d["scale"] = 1e300; },
     "templates/level_1.json: scale: must be greater than 0 and at most 10.0 (found 1e+300)"},
    {"ScaleNegative", [](Json& d) { d["scale"] = -1; },
     "templates/level_1.json: scale: must be greater than 0 and at most 10.0 (found -1)"},
    {"RotationPastAFloat", [](Json& d) { d["rotation"][1] = 1e39; },
     "templates/level_1.json: rotation[1]: must be within -720.0..720.0 (found 1e+39)"},
    {"RotationOfWrongType", [](Json& d) { d["rotation"][2] = "45"; },
     "templates/level_1.json: rotation[2]: must be a number (found \"45\")"},
    {"RotationNotThree",
     [](Json& d) {
         d["rotation"] = {1, 2};
     },
     "templates/level_1.json: rotation: must be three Euler angles (found array)"},
    {"PositionNegative", [](Json& d) { SetCube(d, 3, 0, -1, 1); },
     "templates/level_1.json: cubes[3].Position[1]: -1 is outside the largest grid (0..255 along y)"},
    {"PositionPastAnyGrid", [](Json& d) { SetCube(d, 3, 256, 1, 1); },
     "templates/level_1.json: cubes[3].Position[0]: 256 is outside the largest grid (0..255 along x)"},
    {"PositionPastTheLevelsGrid", [](Json& d) { SetCube(d, 7, 1, 1, 2); },
     "templates/level_1.json: cubes[7].Position[2]: 2 is outside the level's grid (0..1 along z)", true},
    {"PositionPastAnInt32", [](Json& d) { d["cubes"][0]["Position"][0] = 3000000000LL; },
     "templates/level_1.json: cubes[0].Position[0]: must be a 32-bit integer (found 3000000000)"},
    {"PositionPastAnInt64", [](Json& d) { d["cubes"][0]["Position"][0] = 18446744073709551615ULL; },
     "templates/level_1.json: cubes[0].Position[0]: must be a 32-bit integer (found 18446744073709551615)"},
    {"VoxelOutside", [](Json& d) { d["cubes"][2]["voxelData"]["y"] = 300; },
     "templates/level_1.json: cubes[2].voxelData.y: 300 is outside the largest grid (0..255 along y)"},
    {"VoxelNegative", [](Json& d) { d["cubes"][2]["voxelData"]["z"] = -4; },
     "templates/level_1.json: cubes[2].voxelData.z: -4 is outside the largest grid (0..255 along z)"},
    {"VoxelIdNegative", [](Json& d) { d["cubes"][2]["voxelData"]["id"] = -1; },
     "templates/level_1.json: cubes[2].voxelData.id: must not be negative (found -1)"},
    {"VoxelMismatch", [](Json& d) { d["cubes"][4]["voxelData"]["x"] = 0; },
     "templates/level_1.json: cubes[4].voxelData: the cell (0, 0, 0) is not the cube's Position (1, 0, 0)"},
    {"TwoCubesInOneCell", [](Json& d) { SetCube(d, 5, 0, 0, 0); },
     "templates/level_1.json: cubes[5].Position: a second cube in the cell (0, 0, 0)"},
    {"UnknownDirection", [](Json& d) { d["cubes"][1]["direction"] = "UP\n\x1b[2J"; },
     "templates/level_1.json: cubes[1].direction: must be one of TOP, BOTTOM, LEFT, RIGHT, FRONT, BACK "
     "(found \"UP\\n\\x1b[2J\")"},
    {"NoCubes", [](Json& d) { d["cubes"] = Json::array(); },
     "templates/level_1.json: cubes: must be a non-empty array (found array)"},
    {"TutorialIndexPastTheCubes",
     [](Json& d) {
         // Eight cubes have indices 0..7, so 8 is the first one past the end. The 6 before it is
         // valid, which is why the fault names entry 1.
         d["tutorialCubes"] = {6, 8};
     },
     "templates/level_1.json: tutorialCubes[1]: there is no cube 8"},
    {"MissingPosition", [](Json& d) { d["cubes"][0].erase("Position"); },
     "templates/level_1.json: cubes[0]: missing \"Position\""},
};

INSTANTIATE_TEST_SUITE_P(Content, AuthoredContainerFault, ::testing::ValuesIn(kCases),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(AuthoredContainer, TheShippedContainersFitTheirLevelsAndReadAsWritten) {
    const auto read = AuthoredContainer::Read({"templates/level_1.json", ShippedLevel1().dump()},
                                              LevelShapeDataDimension{1, 1, 1});
    ASSERT_TRUE(read.container) << read.error;
    EXPECT_EQ(read.container->cubes.size(), 8u);
    EXPECT_EQ(read.container->rotation, engine::Vec3(-12.0f, 45.0f, -12.0f));
    EXPECT_EQ(read.container->tutorialCubes, (std::vector<int>{6, 2}));
}

TEST(AuthoredContainer, TextsThatAreNoContainerAreOneLineFaults) {
    const auto notJson = AuthoredContainer::Read({"templates/level\n_1.json", "{\"rotation\": [1e400"});
    // The position counts columns from 1 and bytes from 0: fourteen characters precede 1e400,
    // giving column 15 and byte 14. The line break in the file name comes out escaped, and the
    // number is reported although the array is never closed.
    EXPECT_EQ(notJson.error,
              "templates/level\\n_1.json: the number \"1e400\" is too large at line 1, column 15 (byte 14)");
    // One byte over the limit, and nothing but spaces. Getting the size fault rather than a syntax
    // fault shows that the length is checked before any parsing.
    const auto huge = AuthoredContainer::Read(
        {"templates/level_5.json", std::string(AuthoredContainer::kMaxTextBytes + 1, ' ')});
    EXPECT_EQ(huge.error,
              "templates/level_5.json: the file is 2097153 bytes, more than the 2097152 this kind of file "
              "may hold");
}

// Level 1 with one cube moved off the level's grid: the game would draw it where no tap finds it.
// The container is refused, and the level draws its arrows over its own shape, every cube tappable.
TEST(AuthoredContainerInGame, AContainerOffTheLevelsGridIsRefusedAndTheLevelStaysPlayable) {
    Json doc = ShippedLevel1();
    // Position and voxelData move together, so the cell outside the grid is the only fault: z is 2
    // where the level allows 0..1.
    SetCube(doc, 7, 1, 1, 2);
    auto content = OverlayContent::Make();
    content->With("templates/level_1.json", doc.dump());
    GameHarness::Options options;
    options.content = content;
    // The stored level, like the overlay, must be set before the harness is built: the log is read
    // straight after construction, with no frame played in between.
    options.prepareStore = [](engine::KeyValueStore& store) { store.SetInt(GamePrefs::LEVEL, 1); };
    GameHarness game(options);

    // Exactly one line: the refusal must be logged, and not repeated.
    EXPECT_EQ(
        game.Log().Count(
            "templates/level_1.json: cubes[7].Position[2]: 2 is outside the level's grid (0..1 along z)"),
        1);
    EXPECT_TRUE(game.Log().Contains("Level 1 has no authored container; its arrows are drawn"));
    ASSERT_EQ(game.Controller().allCubes.size(), 8u);
    // Looking each cube up by its own cell must return that same cube. Two cubes sharing a cell
    // would fail here, since the lookup could return only one of them.
    for (CubeObject* cube : game.Controller().allCubes)
        EXPECT_EQ(game.CubeAt(cube->Position.x, cube->Position.y, cube->Position.z), cube);
}

}  // namespace
}  // namespace unstack::testing
