// Feeds arbitrary text to the level shape reader as a shape file, and through the level
// definitions that use it. Beyond "no crash, no sanitizer report", every accepted shape must be
// one the grid builder can use as it stands, and every rejected one must say which file failed.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/core/GameInfinityLevel.h"
#include "game/core/GameLevel.h"
#include "game/core/LevelShapeReader.h"
#include "game/core/RandomLevel.h"

namespace {

using namespace unstack;

void Check(bool condition) {
    if (!condition) std::abort();
}

void CheckBuildable(const LevelShapeData& shape) {
    Check(!shape.dimension.empty());
    const LevelShapeDataDimension& extent = shape.dimension.front();
    for (std::int32_t axis : {extent.width, extent.height, extent.depth}) {
        Check(axis >= 0 && axis <= LevelShapeReader::kMaxExtent);
    }
    const std::size_t w = static_cast<std::size_t>(extent.width) + 1;
    const std::size_t h = static_cast<std::size_t>(extent.height) + 1;
    const std::size_t d = static_cast<std::size_t>(extent.depth) + 1;
    Check(static_cast<std::int64_t>(w * h * d) <= LevelShapeReader::kMaxCells);
    std::vector<bool> taken(w * h * d, false);
    for (const LevelShapeDataVoxel& v : shape.voxels) {
        Check(v.x >= 0 && v.x <= extent.width && v.y >= 0 && v.y <= extent.height && v.z >= 0 &&
              v.z <= extent.depth);
        const std::size_t cell = (static_cast<std::size_t>(v.x) * h + static_cast<std::size_t>(v.y)) * d +
                                 static_cast<std::size_t>(v.z);
        Check(!taken[cell]);
        taken[cell] = true;
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Broken shapes log their fault; keep the fuzzer's output readable.
    engine::Log::SetSink([](const engine::LogLine&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string name = "fuzz/shape.json";
    GameLevel level;
    level.ObjectsCount = size > 0 ? static_cast<std::int32_t>(data[0]) - 64 : 0;
    level.LevelShape = {name, std::string(reinterpret_cast<const char*>(data), size)};

    const ShapeReadResult result = level.ReadShape();
    if (result.Ok()) {
        Check(result.error.empty());
        CheckBuildable(*result.shape);
    } else {
        Check(result.error.rfind("Level shape \"" + name + "\": ", 0) == 0);
        Check(result.error.find('\n') == std::string::npos);
    }

    // Whatever the text, the level hands out something buildable.
    const LevelShapeData shape = level.GetShapeData();
    CheckBuildable(shape);
    Check(result.Ok() ? shape == *result.shape : shape == LevelShapeReader::EmptyShape());

    const float difficulty = level.GetDifficulty();
    const std::size_t voxels = shape.voxels.size();
    if (voxels < 3) {
        Check(level.ObjectsCount == 0 ? std::isnan(difficulty) : std::isinf(difficulty));
    } else {
        Check(difficulty == static_cast<float>(level.ObjectsCount) / static_cast<float>(voxels / 3));
    }

    // The same text drawn from a pool of two, with a level index taken from the input.
    GameInfinityLevel pool;
    pool.GameLevels = {level, level};
    std::int32_t index = 0;
    for (std::size_t i = 0; i < size && i < 4; ++i) {
        index = static_cast<std::int32_t>(static_cast<std::uint32_t>(index) << 8 | data[i]);
    }
    const RandomLevel random(index, pool);
    Check(random.ReadShape().Ok() == result.Ok());
    Check(random.GetShapeData() == shape);
    return 0;
}
