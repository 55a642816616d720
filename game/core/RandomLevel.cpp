/*
 * Builds a level by copying one pool entry, picked by a generator seeded with the level index. The
 * constructor does the drawing and the shape reading, and the getters then serve the stored copy.
 * A failure leaves the empty shape together with a non-empty shapeError_, which GetShapeData logs
 * and ReadShape returns.
 */
#include "game/core/RandomLevel.h"

#include <algorithm>
#include <limits>

#include "engine/core/Log.h"
#include "game/core/LevelDifficulty.h"
#include "game/core/SeededRandom.h"

namespace unstack {

RandomLevel::RandomLevel(std::int32_t level, const GameInfinityLevel& infinityLevelSettings)
    : Level(level), InfinityLevelSettings(&infinityLevelSettings) {
    const std::vector<GameLevel>& pool = infinityLevelSettings.GameLevels;
    if (pool.empty()) {
        // Nothing to draw from; there is no entry 0 to index.
        LevelShape = LevelShapeReader::EmptyShape();
        shapeError_ = "Random level " + std::to_string(level) + ": the level pool is empty";
        return;
    }

    SeededRandom random(level);
    // Next takes 32-bit bounds, so a larger pool is clamped. The upper bound is exclusive: five
    // entries give an index from 0 to 4.
    const auto count = static_cast<std::int32_t>(
        std::min<std::size_t>(pool.size(), std::numeric_limits<std::int32_t>::max()));
    const GameLevel& drawn = pool[static_cast<std::size_t>(random.Next(0, count))];

    Seconds = drawn.Seconds;
    ObjectsCount = drawn.ObjectsCount;
    CommonToysSets = drawn.CubesSets;
    Scale = drawn.Scale;

    ShapeReadResult shape = drawn.ReadShape();
    if (shape.Ok()) {
        LevelShape = std::move(*shape.shape);
    } else {
        LevelShape = LevelShapeReader::EmptyShape();
        shapeError_ = std::move(shape.error);
    }
    RequiredToysCount = 0;
}

LevelShapeData RandomLevel::GetShapeData() const {
    // The error is logged on each call, and the caller still gets the one-cell shape to build
    // from.
    if (!shapeError_.empty()) engine::Log::Error(shapeError_);
    return LevelShape;
}

ShapeReadResult RandomLevel::ReadShape() const {
    if (!shapeError_.empty()) return {std::nullopt, shapeError_};
    return {LevelShape, {}};
}

float RandomLevel::GetDifficulty() const {
    return LevelDifficulty(ObjectsCount, LevelShape.voxels.size());
}

}  // namespace unstack
