#include "game/core/GameLevel.h"

#include "engine/core/Log.h"
#include "game/core/LevelDifficulty.h"

namespace unstack {

LevelShapeData GameLevel::GetShapeData() const {
    ShapeReadResult result = ReadShape();
    if (!result.Ok()) {
        engine::Log::Error(result.error);
        return LevelShapeReader::EmptyShape();
    }
    return std::move(*result.shape);
}

ShapeReadResult GameLevel::ReadShape() const {
    return LevelShapeReader::Read(LevelShape);
}

float GameLevel::GetDifficulty() const {
    const ShapeReadResult result = ReadShape();
    return LevelDifficulty(ObjectsCount, result.Ok() ? result.shape->voxels.size() : 0);
}

}  // namespace unstack
