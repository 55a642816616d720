/*
 * Builds level pools in memory and checks how a RandomLevel picks its entry, copies the entry's
 * values and reports a shape it cannot read. The level index seeds the generator, so the same
 * index and pool give the same entry on each run. The shape is read when the level is constructed;
 * afterwards ReadShape returns the result with its error, while GetShapeData hands out a copy or,
 * after a fault, logs the error and gives the empty shape.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "engine/core/Log.h"
#include "game/core/RandomLevel.h"
#include "game/core/SeededRandom.h"

using namespace unstack;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// Pool entry `index`: Seconds 100 + index tells the entries apart; its shape has index + 1 voxels
// along x, so the stored shape shows which text was read.
GameLevel Entry(int index) {
    GameLevel level;
    level.Seconds = 100 + index;
    level.ObjectsCount = 3 * index;
    level.Scale = 1.0f + 0.25f * static_cast<float>(index);
    level.CubesSets = {CubeSpritesSet{"set" + std::to_string(index), {engine::Sprite{"s"}}}};
    std::string voxels;
    // The comma goes before each voxel but the first: index 2 gives x of 0, 1 and 2.
    for (int i = 0; i <= index; ++i)
        voxels += (i ? ", " : "") + std::string(R"({"x": )") + std::to_string(i) + "}";
    // The width is the highest x, so width = index holds exactly the index + 1 voxels written
    // above.
    level.LevelShape = {
        "pool/" + std::to_string(index) + ".json",
        R"({"dimension": [{"width": )" + std::to_string(index) + R"(}], "voxels": [)" + voxels + "]}"};
    return level;
}

// Entry i sits at position i, so a pool of 5 has Seconds 100 to 104.
GameInfinityLevel Pool(int size) {
    GameInfinityLevel pool;
    for (int i = 0; i < size; ++i) pool.GameLevels.push_back(Entry(i));
    return pool;
}

TEST(RandomLevel, SameLevelIndexDrawsTheSameEntryAndCopiesIt) {
    const GameInfinityLevel pool = Pool(7);
    const RandomLevel first(40, pool);
    const RandomLevel second(40, pool);

    // The one draw of a generator seeded with the level index picks the entry.
    const int index = SeededRandom(40).Next(0, 7);
    // The upper bound of the draw is left out, so a pool of 7 yields positions 0 to 6.
    const GameLevel& drawn = pool.GameLevels[static_cast<std::size_t>(index)];
    for (const RandomLevel* level : {&first, &second}) {
        EXPECT_EQ(level->GetSeconds(), drawn.Seconds);
        EXPECT_EQ(level->GetObjectsCount(), drawn.ObjectsCount);
        EXPECT_EQ(level->GetScale(), drawn.Scale);
        EXPECT_EQ(level->GetCubeSpritesSets(), drawn.CubesSets);
        EXPECT_EQ(level->GetShapeData(), drawn.GetShapeData());
        EXPECT_EQ(level->GetDifficulty(), drawn.GetDifficulty());
        EXPECT_EQ(level->Level, 40);
        // The level keeps the pool's address, not a copy, so the pool has to outlive any use of
        // this pointer.
        EXPECT_EQ(level->InfinityLevelSettings, &pool);
        EXPECT_EQ(level->GetRequiredToysCount(), 0);
        EXPECT_TRUE(level->GetRequiredToysSet().Name.empty());
        EXPECT_TRUE(level->ReadShape().Ok());
    }
}

TEST(RandomLevel, DifferentLevelsSpreadOverThePoolAndAPoolOfOneAlwaysYieldsIt) {
    const GameInfinityLevel pool = Pool(5);
    std::set<std::int32_t> seen;
    // The seeds are fixed, so this is no test of chance: these 200 levels reach all five entries
    // on every run.
    for (std::int32_t level = 0; level < 200; ++level) seen.insert(RandomLevel(level, pool).GetSeconds());
    EXPECT_EQ(seen, (std::set<std::int32_t>{100, 101, 102, 103, 104}));

    GameInfinityLevel single;
    single.GameLevels.push_back(Entry(3));
    // Zero, a negative index and the largest 32-bit value must all work as seeds; with one entry
    // the draw can only give position 0.
    for (std::int32_t level : {0, 1, 40, 41, 999, -7, 2147483647}) {
        const RandomLevel random(level, single);
        EXPECT_EQ(random.GetSeconds(), 103) << "level " << level;
        EXPECT_EQ(random.GetShapeData().voxels.size(), 4u) << "level " << level;
    }
}

TEST(RandomLevel, HandsOutCopiesOfTheShapeItReadOnce) {
    GameInfinityLevel pool = Pool(1);
    const RandomLevel level(5, pool);
    LevelShapeData grown = level.GetShapeData();
    // The only entry has width 0; if the getter shared its shape, the check below would see 1.
    grown.dimension[0].width += 1;
    // Changing the pool's text afterwards shows the shape is not read again.
    pool.GameLevels[0].LevelShape.text = "broken";
    EXPECT_THAT(level.GetShapeData().dimension, ElementsAre(LevelShapeDataDimension{0, 0, 0}));
    EXPECT_EQ(level.GetShapeData().voxels.size(), 1u);
}

TEST(RandomLevel, EmptyPoolGivesALevelWithNoVoxelsAndReportsTheFault) {
    const GameInfinityLevel empty;
    const RandomLevel level(40, empty);
    const ShapeReadResult result = level.ReadShape();
    ASSERT_FALSE(result.Ok());
    EXPECT_EQ(result.error, "Random level 40: the level pool is empty");
    EXPECT_EQ(level.GetScale(), 1.0f);
    // NaN is unequal even to itself, so it needs isnan instead of EXPECT_EQ.
    EXPECT_TRUE(std::isnan(level.GetDifficulty()));

    // The capture starts after ReadShape, so the error it holds was logged by GetShapeData.
    engine::LogCapture log;
    EXPECT_EQ(level.GetShapeData(), LevelShapeReader::EmptyShape());
    EXPECT_TRUE(log.Contains(result.error, engine::LogLevel::Error));
}

TEST(RandomLevel, BrokenEntryShapeIsReportedWithTheEntryFile) {
    GameInfinityLevel pool;
    pool.GameLevels.push_back(Entry(2));
    pool.GameLevels[0].LevelShape.text = R"({"dimension": [{"width": 1}]})";
    const RandomLevel level(3, pool);
    // A broken shape does not cost the level its other values: Seconds still comes from entry 2.
    EXPECT_EQ(level.GetSeconds(), 102);
    EXPECT_EQ(level.ReadShape().error, "Level shape \"pool/2.json\": missing \"voxels\" array");

    engine::LogCapture log;
    EXPECT_EQ(level.GetShapeData(), LevelShapeReader::EmptyShape());
    // ReadShape runs once more here, before the count is taken, so a count of 1 also shows that it
    // returns the error without logging it.
    EXPECT_EQ(log.Count(level.ReadShape().error), 1);
}

}  // namespace
