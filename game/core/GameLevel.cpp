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

// Parsing a big shape costs more than building its level, and every build and every progress
// report asks for a fresh record: the text is parsed once and each caller gets a copy.
ShapeReadResult GameLevel::ReadShape() const {
    if (!parsed_ || parsedText_ != LevelShape.text || parsedName_ != LevelShape.name) {
        parsed_ = LevelShapeReader::Read(LevelShape);
        parsedText_ = LevelShape.text;
        parsedName_ = LevelShape.name;
    }
    return *parsed_;
}

float GameLevel::GetDifficulty() const {
    const ShapeReadResult result = ReadShape();
    return LevelDifficulty(ObjectsCount, result.Ok() ? result.shape->voxels.size() : 0);
}

}  // namespace unstack
