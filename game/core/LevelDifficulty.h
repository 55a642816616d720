#pragma once

#include <cstddef>
#include <cstdint>

namespace unstack {

// objectsCount / float(voxelCount / 3), the division by three truncating. Fewer than three voxels
// give +inf (-inf for a negative count, NaN for a count of 0), as a float division by zero would.
float LevelDifficulty(std::int32_t objectsCount, std::size_t voxelCount);

}  // namespace unstack
