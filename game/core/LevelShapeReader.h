#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/assets/Assets.h"
#include "game/core/LevelShapeData.h"

namespace unstack {

// Either a shape that is safe to build, or one line saying which file is broken and why.
struct ShapeReadResult {
    std::optional<LevelShapeData> shape;
    std::string error;  // empty when `shape` holds a value

    bool Ok() const { return shape.has_value(); }
};

// Reads the level shape format: one JSON object with the arrays `dimension` and `voxels`.
// Members are matched by exact, case-sensitive name; other members are ignored; an absent number
// reads 0. A number must be written as a JSON integer (no fraction, no exponent) in 32-bit range.
//
// A shape is accepted only if the grid builder can use it as it stands: the extent of
// dimension[0] lies within 0..kMaxExtent on each axis and spans at most kMaxCells cells, every
// voxel lies inside it and no two voxels share a cell (so the voxel count is bounded as well).
// The largest authored level has about a thousand voxels; the bounds only keep a hostile file
// from making the game allocate a huge grid. An odd voxel count is left to the grid builder,
// which warns and skips the last voxel.
class LevelShapeReader {
public:
    static constexpr std::int32_t kMaxExtent = 255;          // 256 cells along an axis
    static constexpr std::int64_t kMaxCells = 262144;        // e.g. 64 x 64 x 64
    static constexpr std::size_t kMaxTextBytes = 16u << 20;  // room for kMaxCells voxels

    // Never throws; every content fault comes back as the result's error, naming asset.name.
    static ShapeReadResult Read(const engine::TextAsset& asset);

    // What a level hands out when its shape is broken: one cell and no voxel, so code that
    // builds it anyway makes an empty grid and touches nothing out of range.
    static LevelShapeData EmptyShape();
};

}  // namespace unstack
