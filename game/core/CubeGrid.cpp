/*
 * Sizes the grid's storage. A negative length becomes zero, and one zero length leaves no cells,
 * so Contains is false for every position.
 */
#include "game/core/CubeGrid.h"

#include <algorithm>

namespace unstack {

CubeGrid::CubeGrid(std::int32_t width, std::int32_t height, std::int32_t depth)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), depth_(std::max(depth, 0)) {
    cells_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) *
                      static_cast<std::size_t>(depth_),
                  nullptr);
}

}  // namespace unstack
