#pragma once

#include <optional>
#include <string>

#include <cstdint>
#include <vector>

#include "engine/assets/Assets.h"
#include "game/core/CubeSpritesSet.h"
#include "game/core/IGameLevel.h"

namespace unstack {

// An authored level.
class GameLevel : public IGameLevel {
public:
    float Scale = 1.0f;
    std::int32_t Seconds = 0;
    std::int32_t ObjectsCount = 0;
    std::vector<CubeSpritesSet> CubesSets;
    engine::TextAsset LevelShape;  // text in the level shape format

    float GetScale() const override { return Scale; }
    std::int32_t GetSeconds() const override { return Seconds; }
    std::int32_t GetObjectsCount() const override { return ObjectsCount; }
    const std::vector<CubeSpritesSet>& GetCubeSpritesSets() const override { return CubesSets; }

    // A fresh record every time: the grid builder grows the record it is given, so each build
    // needs its own.
    LevelShapeData GetShapeData() const override;
    ShapeReadResult ReadShape() const override;

    // Counts the voxels of the shape; a broken shape counts none.
    float GetDifficulty() const override;

private:
    // The last parse, with the text it was parsed from.
    mutable std::optional<ShapeReadResult> parsed_;
    mutable std::string parsedText_;
    mutable std::string parsedName_;
};

}  // namespace unstack
