#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace unstack {

// The records of the level shape format. Field names are the JSON member names.

// Largest cell index along each axis: the grid has width + 1 cells along x, and so on.
struct LevelShapeDataDimension {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t depth = 0;
    friend bool operator==(const LevelShapeDataDimension&, const LevelShapeDataDimension&) = default;
};

// One occupied cell; `id` is read and not used.
struct LevelShapeDataVoxel {
    std::int32_t id = 0;
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t z = 0;
    friend bool operator==(const LevelShapeDataVoxel&, const LevelShapeDataVoxel&) = default;
};

// Only dimension[0] is used. The grid builder grows that record in place, so a record belongs to
// whoever obtained it and must never be shared between two builds.
struct LevelShapeData {
    std::vector<LevelShapeDataDimension> dimension;
    std::vector<LevelShapeDataVoxel> voxels;  // in the order the cubes are built
    friend bool operator==(const LevelShapeData&, const LevelShapeData&) = default;
};

// The two rules every reader of a shape builds by, held here once:

// The grid's lengths along x, y and z: the extent record grown by one on each axis.
inline void GrowExtent(LevelShapeDataDimension& extent) {
    extent.width += 1;
    extent.height += 1;
    extent.depth += 1;
}

// Cubes are built in pairs, in voxel order: of an odd count the last voxel is left out.
inline std::size_t BuiltVoxelCount(std::size_t voxels) {
    return voxels / 2 * 2;
}

}  // namespace unstack
