#pragma once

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

}  // namespace unstack
