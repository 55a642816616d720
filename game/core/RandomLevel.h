#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/core/CubeSpritesSet.h"
#include "game/core/GameInfinityLevel.h"
#include "game/core/IGameLevel.h"

namespace unstack {

// A level past the end of the authored list: a copy of one pool entry, drawn by a generator
// seeded with the level index, so a level number always gives the same level.
class RandomLevel : public IGameLevel {
public:
    float Scale = 1.0f;
    std::int32_t Seconds = 0;
    std::int32_t ObjectsCount = 0;
    std::vector<CubeSpritesSet> CommonToysSets;
    std::int32_t RequiredToysCount = 0;
    CubeSpritesSet _requiredCubeSpritesSet;  // never set
    LevelShapeData LevelShape;               // read once, at construction
    std::int32_t Level = 0;                  // 0-based level index
    // The pool drawn from; the configuration owns it for the whole run.
    const GameInfinityLevel* InfinityLevelSettings = nullptr;

    // One draw, Next(0, pool size), picks the entry. An empty pool or a broken entry shape is a
    // content fault: the level keeps Scale 1 (empty pool) or the entry's fields, gets
    // LevelShapeReader::EmptyShape() and reports the fault through ReadShape().
    RandomLevel(std::int32_t level, const GameInfinityLevel& infinityLevelSettings);

    float GetScale() const override { return Scale; }
    std::int32_t GetSeconds() const override { return Seconds; }
    std::int32_t GetObjectsCount() const override { return ObjectsCount; }
    const std::vector<CubeSpritesSet>& GetCubeSpritesSets() const override { return CommonToysSets; }

    // A copy of the stored record each time, so the stored one is never grown.
    LevelShapeData GetShapeData() const override;
    ShapeReadResult ReadShape() const override;

    // Counts the voxels of the stored shape.
    float GetDifficulty() const override;

    std::int32_t GetRequiredToysCount() const { return RequiredToysCount; }
    const CubeSpritesSet& GetRequiredToysSet() const { return _requiredCubeSpritesSet; }

private:
    std::string shapeError_;  // empty when LevelShape is the drawn entry's shape
};

}  // namespace unstack
