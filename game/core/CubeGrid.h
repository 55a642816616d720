#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "game/core/LevelShapeData.h"

namespace unstack {

class CubeObject;

// A level's 3D grid of cubes, indexed [x, y, z]; a cell holds one cube or nothing. The grid knows
// its cubes only by address, so the puzzle's rules can play on it with any cube type.
// Lengths are the grown extent of the level shape (extent + 1 on each axis).
template <class Cube>
class BasicCubeGrid {
public:
    BasicCubeGrid() = default;
    BasicCubeGrid(std::int32_t width, std::int32_t height, std::int32_t depth)
        : width_(std::max(width, 0)), height_(std::max(height, 0)), depth_(std::max(depth, 0)) {
        cells_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) *
                          static_cast<std::size_t>(depth_),
                      nullptr);
    }
    explicit BasicCubeGrid(const LevelShapeDataDimension& grown)
        : BasicCubeGrid(grown.width, grown.height, grown.depth) {}

    std::int32_t Width() const { return width_; }
    std::int32_t Height() const { return height_; }
    std::int32_t Depth() const { return depth_; }

    bool Contains(std::int32_t x, std::int32_t y, std::int32_t z) const {
        return x >= 0 && y >= 0 && z >= 0 && x < width_ && y < height_ && z < depth_;
    }

    // Null outside the grid.
    Cube* At(std::int32_t x, std::int32_t y, std::int32_t z) const {
        return Contains(x, y, z) ? cells_[Index(x, y, z)] : nullptr;
    }
    void Set(std::int32_t x, std::int32_t y, std::int32_t z, Cube* cube) {
        if (Contains(x, y, z)) cells_[Index(x, y, z)] = cube;
    }

private:
    std::size_t Index(std::int32_t x, std::int32_t y, std::int32_t z) const {
        return (static_cast<std::size_t>(x) * static_cast<std::size_t>(height_) +
                static_cast<std::size_t>(y)) *
                   static_cast<std::size_t>(depth_) +
               static_cast<std::size_t>(z);
    }

    std::int32_t width_ = 0;
    std::int32_t height_ = 0;
    std::int32_t depth_ = 0;
    std::vector<Cube*> cells_;
};

// The grid of the level on screen.
using CubeGrid = BasicCubeGrid<CubeObject>;

}  // namespace unstack
