/*
 * Feeds JSON texts held in memory to LevelShapeReader::Read and checks either the parsed extent
 * and voxels or the wording of the error. Good texts are compared record by record, in file order.
 * Broken texts go through one parameterised test, whose table pairs each text with the fragment
 * its message has to hold. Two rules shape the expected values: an extent is the highest valid
 * index on its axis, not a count, and an absent number counts as zero. The messages are compared
 * as plain text, so rewording one in the reader means changing it here too.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/LevelShapeReader.h"

using namespace unstack;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// The text comes first here because most callers leave the name at its default, while the asset
// itself takes the name first.
engine::TextAsset Asset(std::string text, std::string name = "levels/test.json") {
    return {std::move(name), std::move(text)};
}

// The first voxel sits at (2, 1, 3) in an extent of (2, 1, 3): the far corner is inside, so this
// grid has 3 x 2 x 4 cells. ElementsAre also checks the order, which later messages rely on when
// they name a voxel by its index.
TEST(LevelShapeReader, ReadsExtentAndVoxelsInOrder) {
    const ShapeReadResult result = LevelShapeReader::Read(Asset(R"({
        "dimension": [{"width": 2, "height": 1, "depth": 3}],
        "voxels": [{"id": 7, "x": 2, "y": 1, "z": 3}, {"id": 8, "x": 0, "y": 0, "z": 0},
                   {"id": 9, "x": 1, "y": 0, "z": 2}]
    })"));
    // ASSERT, not EXPECT, because the lines below dereference the shape, which a failed read does
    // not provide.
    ASSERT_TRUE(result.Ok()) << result.error;
    EXPECT_TRUE(result.error.empty());
    EXPECT_THAT(result.shape->dimension, ElementsAre(LevelShapeDataDimension{2, 1, 3}));
    EXPECT_THAT(result.shape->voxels,
                ElementsAre(LevelShapeDataVoxel{7, 2, 1, 3}, LevelShapeDataVoxel{8, 0, 0, 0},
                            LevelShapeDataVoxel{9, 1, 0, 2}));
}

TEST(LevelShapeReader, IgnoresOtherMembersReadsAbsentNumbersAsZeroAndUsesOnlyTheFirstExtent) {
    // Names are case-sensitive: "Width" and "X" are just other members. The second extent
    // record would be a fault if it were read.
    const ShapeReadResult result = LevelShapeReader::Read(Asset(R"({
        "name": "castle", "Voxels": 12, "version": [1, 2],
        "dimension": [{"width": 1, "Width": 40, "note": "x"}, {"width": "bad", "height": -5}],
        "voxels": [{"x": 1, "X": 9, "colour": {"r": 1}}, {"id": 3, "y": 0}]
    })"));
    ASSERT_TRUE(result.Ok()) << result.error;
    // Only width is given, so height and depth become 0, which still leaves one layer on each of
    // those axes.
    EXPECT_THAT(result.shape->dimension, ElementsAre(LevelShapeDataDimension{1, 0, 0}));
    // The x of 1 just fits the width of 1; had "X": 9 been taken as x, the voxel would lie outside
    // the grid and the read would fail.
    EXPECT_THAT(result.shape->voxels,
                ElementsAre(LevelShapeDataVoxel{0, 1, 0, 0}, LevelShapeDataVoxel{3, 0, 0, 0}));
}

TEST(LevelShapeReader, AcceptsAnEmptyVoxelListAndTheLargestAllowedExtents) {
    // An empty record is a valid extent of (0, 0, 0), and an empty voxel list is accepted where a
    // missing one is a fault.
    const ShapeReadResult empty = LevelShapeReader::Read(Asset(R"({"dimension": [{}], "voxels": []})"));
    ASSERT_TRUE(empty.Ok()) << empty.error;
    EXPECT_TRUE(empty.shape->voxels.empty());

    // 256 x 32 x 32 cells is exactly the cell limit; the far corner is a valid cell.
    const ShapeReadResult large = LevelShapeReader::Read(Asset(
        R"({"dimension": [{"width": 255, "height": 31, "depth": 31}], "voxels": [{"x": 255, "y": 31, "z": 31}]})"));
    ASSERT_TRUE(large.Ok()) << large.error;
    EXPECT_THAT(large.shape->voxels, ElementsAre(LevelShapeDataVoxel{0, 255, 31, 31}));
}

// One row of the fault table. The label becomes part of the test's name, so it must be unique and
// hold only letters, digits and underscores.
struct BrokenCase {
    const char* label;
    std::string text;
    std::string fault;  // the part of the message that names the fault
};

class LevelShapeReaderBroken : public ::testing::TestWithParam<BrokenCase> {};

// Every row must fail with the same opening, which quotes the asset's name, followed by its own
// fault.
TEST_P(LevelShapeReaderBroken, GivesOneErrorNamingTheFileAndTheFault) {
    const ShapeReadResult result = LevelShapeReader::Read(Asset(GetParam().text, "levels/12.json"));
    EXPECT_FALSE(result.Ok());
    // rfind with position 0 can match only at the very start, so this is a prefix check.
    EXPECT_EQ(result.error.rfind("Level shape \"levels/12.json\": ", 0), 0u) << result.error;
    EXPECT_THAT(result.error, HasSubstr(GetParam().fault));
    // A message has to stay on one line, including those that carry details of a JSON syntax
    // error.
    EXPECT_EQ(result.error.find('\n'), std::string::npos);
}

// Written without the outer braces so that rows can join it with other members or leave "voxels"
// out. It spans x 0..2, y 0..1 and z 0..1.
const char kExtent[] = R"("dimension": [{"width": 2, "height": 1, "depth": 1}])";

// Wraps a voxel list in an otherwise valid document, so the fault a row expects can come only from
// that list.
std::string WithVoxels(const std::string& voxels) {
    return std::string("{") + kExtent + ", \"voxels\": " + voxels + "}";
}

// The rows move from the whole text to its members, the extent and the voxels. Neighbouring rows
// pin which check answers: 2000000000 fits 32 bits and fails the 0..255 range, while 4294967296
// already fails as an integer, and 2.0 is refused although it is whole. With 255 on all axes each
// one passes its own limit, but 256 x 256 x 256 = 16777216 cells exceed 262144. A shared cell is
// reported with the earlier index first: voxels 0 and 2, with voxel 1 elsewhere.
INSTANTIATE_TEST_SUITE_P(
    Faults, LevelShapeReaderBroken,
    ::testing::Values(
        BrokenCase{"Empty", "", "not valid JSON: syntax error at line 1, column 1 (byte 0)"},
        BrokenCase{"Truncated", R"({"dimension": [{"width": 1}], "voxels": [)", "not valid JSON"},
        BrokenCase{"TrailingGarbage", WithVoxels("[]") + " x", "not valid JSON"},
        BrokenCase{"Array", "[1, 2]", "not a JSON object (found array)"},
        BrokenCase{"Number", "42", "not a JSON object (found 42)"},
        BrokenCase{"MissingVoxels", std::string("{") + kExtent + "}", "missing \"voxels\" array"},
        BrokenCase{"VoxelsWrongCase", std::string("{") + kExtent + R"(, "Voxels": []})",
                   "missing \"voxels\" array"},
        BrokenCase{"VoxelsNotArray", WithVoxels("{}"), "\"voxels\" is not an array (found object)"},
        BrokenCase{"MissingDimension", R"({"voxels": []})", "missing \"dimension\" array"},
        BrokenCase{"EmptyDimension", R"({"dimension": [], "voxels": []})", "\"dimension\" has no element"},
        BrokenCase{"DimensionNotArray", R"({"dimension": {"width": 1}, "voxels": []})",
                   "\"dimension\" is not an array (found object)"},
        BrokenCase{"ExtentNotObject", R"({"dimension": [3], "voxels": []})",
                   "dimension[0] is not an object (found 3)"},
        BrokenCase{"ExtentString", R"({"dimension": [{"width": "2"}], "voxels": []})",
                   "\"width\" of dimension[0] is not a 32-bit integer (found string)"},
        BrokenCase{"ExtentNull", R"({"dimension": [{"depth": null}], "voxels": []})",
                   "\"depth\" of dimension[0] is not a 32-bit integer (found null)"},
        BrokenCase{"ExtentFraction", R"({"dimension": [{"height": 1.5}], "voxels": []})",
                   "\"height\" of dimension[0] is not a 32-bit integer (found 1.5)"},
        BrokenCase{"ExtentWrittenAsFloat", R"({"dimension": [{"height": 2.0}], "voxels": []})",
                   "\"height\" of dimension[0] is not a 32-bit integer"},
        BrokenCase{"ExtentHuge", R"({"dimension": [{"width": 2000000000}], "voxels": []})",
                   "dimension[0] width 2000000000 is outside 0..255"},
        BrokenCase{"ExtentBeyond32Bits", R"({"dimension": [{"width": 4294967296}], "voxels": []})",
                   "\"width\" of dimension[0] is not a 32-bit integer (found 4294967296)"},
        BrokenCase{"ExtentBeyond64Bits", R"({"dimension": [{"width": 99999999999999999999}], "voxels": []})",
                   "\"width\" of dimension[0] is not a 32-bit integer"},
        BrokenCase{"ExtentNegative", R"({"dimension": [{"depth": -1}], "voxels": []})",
                   "dimension[0] depth -1 is outside 0..255"},
        BrokenCase{"ExtentJustOverAxisLimit", R"({"dimension": [{"height": 256}], "voxels": []})",
                   "dimension[0] height 256 is outside 0..255"},
        BrokenCase{"TooManyCells",
                   R"({"dimension": [{"width": 255, "height": 255, "depth": 255}], "voxels": []})",
                   "the extent (255, 255, 255) spans 16777216 cells, more than 262144"},
        BrokenCase{"VoxelNotObject", WithVoxels(R"([{"x": 0}, [1, 2]])"),
                   "voxel 1 is not an object (found array)"},
        BrokenCase{"VoxelCoordinateString", WithVoxels(R"([{"x": 0}, {"y": "1"}])"),
                   "\"y\" of voxel 1 is not a 32-bit integer (found string)"},
        BrokenCase{"VoxelIdBool", WithVoxels(R"([{"id": true}])"),
                   "\"id\" of voxel 0 is not a 32-bit integer (found boolean)"},
        BrokenCase{"VoxelCoordinateTooSmall", WithVoxels(R"([{"x": -2147483649}])"),
                   "\"x\" of voxel 0 is not a 32-bit integer (found -2147483649)"},
        BrokenCase{"VoxelPastWidth", WithVoxels(R"([{"x": 0}, {"x": 1}, {"x": 3, "y": 1}])"),
                   "voxel 2 at (3, 1, 0) is outside the grid 0..2 x 0..1 x 0..1"},
        BrokenCase{"VoxelNegative", WithVoxels(R"([{"z": -1}])"),
                   "voxel 0 at (0, 0, -1) is outside the grid"},
        BrokenCase{"VoxelPastDepth", WithVoxels(R"([{"z": 2}])"), "voxel 0 at (0, 0, 2) is outside the grid"},
        BrokenCase{"VoxelLowestInt", WithVoxels(R"([{"y": -2147483648}])"),
                   "voxel 0 at (0, -2147483648, 0) is outside the grid"},
        BrokenCase{"SharedCell", WithVoxels(R"([{"x": 1, "z": 1}, {"x": 2}, {"id": 5, "x": 1, "z": 1}])"),
                   "voxels 0 and 2 share the cell (1, 0, 1)"}),
    [](const ::testing::TestParamInfo<BrokenCase>& param) { return std::string(param.param.label); });

// An empty name gives (unnamed) without quotes in the usual prefix.
TEST(LevelShapeReader, NamesAnUnnamedAssetAndRefusesOversizedText) {
    const ShapeReadResult unnamed = LevelShapeReader::Read(Asset("nope", ""));
    EXPECT_EQ(unnamed.error.rfind("Level shape (unnamed): not valid JSON", 0), 0u) << unnamed.error;

    std::string huge = WithVoxels("[]");
    // Spaces after the closing brace are still valid JSON, so the size is the one thing wrong with
    // this text. It exceeds the limit by the length of the document in front of the padding.
    huge.append(LevelShapeReader::kMaxTextBytes, ' ');
    const ShapeReadResult oversized = LevelShapeReader::Read(Asset(huge));
    EXPECT_FALSE(oversized.Ok());
    EXPECT_THAT(oversized.error, HasSubstr("bytes, more than 16777216"));
}

// Zero extents are the smallest valid grid, so callers that fall back to this shape still find one
// dimension record to read.
TEST(LevelShapeReader, EmptyShapeIsOneCellWithNoVoxel) {
    const LevelShapeData shape = LevelShapeReader::EmptyShape();
    EXPECT_THAT(shape.dimension, ElementsAre(LevelShapeDataDimension{0, 0, 0}));
    EXPECT_TRUE(shape.voxels.empty());
}

}  // namespace
