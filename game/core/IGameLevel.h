#pragma once

#include <cstdint>
#include <vector>

#include "game/core/CubeSpritesSet.h"
#include "game/core/LevelShapeData.h"
#include "game/core/LevelShapeReader.h"

namespace unstack {

// What the game needs to know about one level, authored or drawn from the pool.
class IGameLevel {
public:
    virtual ~IGameLevel() = default;

    virtual float GetScale() const = 0;
    virtual std::int32_t GetSeconds() const = 0;
    virtual std::int32_t GetObjectsCount() const = 0;
    virtual const std::vector<CubeSpritesSet>& GetCubeSpritesSets() const = 0;

    // A record of the caller's own, which it may change. A broken shape logs its fault as an
    // error and gives LevelShapeReader::EmptyShape(); callers that must tell the difference use
    // ReadShape().
    virtual LevelShapeData GetShapeData() const = 0;

    // The shape, or the content fault that keeps it from being built. Logs nothing.
    virtual ShapeReadResult ReadShape() const = 0;

    virtual float GetDifficulty() const = 0;
};

}  // namespace unstack
