/*
 * Checks what a level derives from its shape text, using levels built in memory. LineShape writes
 * the JSON for a row of voxels and Level wraps it with an object count. The tests then cover the
 * plain getters, the independence of each parsed record, the difficulty formula with its
 * divide-by-zero cases, and a shape that fails to parse.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "game/core/GameLevel.h"

using namespace unstack;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// A line of `count` voxels along x, extent sized to fit.
std::string LineShape(int count) {
    std::string voxels;
    for (int i = 0; i < count; ++i) {
        if (i > 0) voxels += ", ";
        voxels +=
            R"({"id": )" + std::to_string(i) + R"(, "x": )" + std::to_string(i) + R"(, "y": 0, "z": 0})";
    }
    // The extent in the text is the last index, not the number of cells: 4 voxels give 3. No
    // voxels give 0 rather than -1.
    const int width = count > 0 ? count - 1 : 0;
    return R"({"dimension": [{"width": )" + std::to_string(width) +
           R"(, "height": 0, "depth": 0}], "voxels": [)" + voxels + "]}";
}

// Leaves Scale alone, so the value set on construction can be checked. The name matters too, as it
// appears in the error for a broken shape.
GameLevel Level(std::int32_t objectsCount, std::string shapeText, std::string name = "levels/7.json") {
    GameLevel level;
    level.ObjectsCount = objectsCount;
    level.LevelShape = {std::move(name), std::move(shapeText)};
    return level;
}

TEST(GameLevel, ConstructionSetsScaleOneAndGettersReturnTheFields) {
    GameLevel level = Level(12, LineShape(2));
    EXPECT_EQ(level.GetScale(), 1.0f);
    level.Scale = 0.75f;
    level.Seconds = 90;
    level.CubesSets = {CubeSpritesSet{"fruit", {engine::Sprite{"apple"}}}};
    EXPECT_EQ(level.GetScale(), 0.75f);
    EXPECT_EQ(level.GetSeconds(), 90);
    EXPECT_EQ(level.GetObjectsCount(), 12);
    EXPECT_EQ(level.GetCubeSpritesSets(), level.CubesSets);
}

TEST(GameLevel, EveryShapeReadIsAFreshRecord) {
    const GameLevel level = Level(10, LineShape(4));
    LevelShapeData first = level.GetShapeData();
    const LevelShapeData second = level.GetShapeData();
    ASSERT_EQ(first, second);

    // The grid builder grows the extent of the record it gets; the next read must not see it.
    first.dimension[0].width += 1;
    first.dimension[0].height += 1;
    first.dimension[0].depth += 1;
    // Two separate checks: the record read earlier does not share data with the changed one, and a
    // later read still sees the original extent.
    EXPECT_THAT(second.dimension, ElementsAre(LevelShapeDataDimension{3, 0, 0}));
    EXPECT_THAT(level.GetShapeData().dimension, ElementsAre(LevelShapeDataDimension{3, 0, 0}));
}

TEST(GameLevel, DifficultyDividesByAThirdOfTheVoxelsTruncated) {
    struct Case {
        std::int32_t objects;
        int voxels;
        float expected;
    };
    // The voxel count is divided by 3 as an integer first: 30, 31 and 32 all give 10, so 10
    // objects make 1.0, while 33 gives 11. For 7 objects and 6 voxels it is 7 / 2 = 3.5.
    for (const Case& c : {Case{10, 30, 1.0f}, Case{10, 31, 1.0f}, Case{10, 32, 1.0f},
                          Case{10, 33, 10.0f / 11.0f}, Case{7, 6, 3.5f}, Case{0, 9, 0.0f}}) {
        EXPECT_EQ(Level(c.objects, LineShape(c.voxels)).GetDifficulty(), c.expected)
            << c.objects << " objects, " << c.voxels << " voxels";
    }
}

TEST(GameLevel, DifficultyOfFewerThanThreeVoxelsIsInfiniteOrNotANumber) {
    // 2 / 3 truncates to 0. The outer division is in floating point, so 10 / 0 is infinity and 0 /
    // 0 is NaN, where an integer division would be undefined.
    for (int voxels : {0, 1, 2}) {
        const float difficulty = Level(10, LineShape(voxels)).GetDifficulty();
        EXPECT_TRUE(std::isinf(difficulty) && difficulty > 0) << voxels << " voxels gave " << difficulty;
        EXPECT_TRUE(std::isnan(Level(0, LineShape(voxels)).GetDifficulty())) << voxels << " voxels";
    }
}

TEST(GameLevel, BrokenShapeIsReportedAndNothingIsBuiltFromIt) {
    // Both voxels leave out y and z, which read as 0, so they land in one cell. The message names
    // them by their place in the list, as they have no ids.
    const GameLevel level = Level(10, R"({"dimension": [{"width": 1}], "voxels": [{"x": 0}, {"x": 0}]})");
    const ShapeReadResult result = level.ReadShape();
    ASSERT_FALSE(result.Ok());
    EXPECT_EQ(result.error, "Level shape \"levels/7.json\": voxels 0 and 1 share the cell (0, 0, 0)");

    engine::LogCapture log;
    // A caller of GetShapeData gets an empty shape instead of a half-read one, and exactly one
    // error line tells why.
    EXPECT_EQ(level.GetShapeData(), LevelShapeReader::EmptyShape());
    EXPECT_THAT(log.Lines(), ElementsAre(::testing::Field(&engine::LogLine::text, result.error)));
    EXPECT_TRUE(log.Contains(result.error, engine::LogLevel::Error));

    // Removes the line logged just above, so that any line found afterwards would come from
    // GetDifficulty.
    log.Clear();
    EXPECT_TRUE(std::isinf(level.GetDifficulty()));
    EXPECT_TRUE(log.Lines().empty()) << "only GetShapeData logs the fault";
}

}  // namespace
