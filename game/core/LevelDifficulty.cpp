#include "game/core/LevelDifficulty.h"

#include <limits>

namespace unstack {

float LevelDifficulty(std::int32_t objectsCount, std::size_t voxelCount) {
    const auto objects = static_cast<float>(objectsCount);
    const std::size_t thirds = voxelCount / 3;
    // The zero divisor is answered here rather than divided by: sanitizer builds may trap float
    // division by zero, and the answer is the IEEE one anyway.
    if (thirds == 0) {
        if (objectsCount > 0) return std::numeric_limits<float>::infinity();
        if (objectsCount < 0) return -std::numeric_limits<float>::infinity();
        return std::numeric_limits<float>::quiet_NaN();
    }
    return objects / static_cast<float>(thirds);
}

}  // namespace unstack
