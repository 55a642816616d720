#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "game/core/CubeDirectionType.h"
#include "game/core/LevelShapeData.h"
#include "game/core/SeededRandom.h"

namespace unstack {

// The arrow layout of a level, on plain data: which direction each cube gets for a seed, how hard
// the result is, and the search over 500 seeds that picks the hardest layout from level 6 on and
// the easiest before. The level controller runs the search here and then builds the chosen seed on
// the cube views; both give the same directions.
class ArrowLayout {
public:
    // The direction list the draws index: TOP, BACK, LEFT, FRONT, RIGHT, BOTTOM.
    static constexpr std::array<CubeDirectionType, 6> kTypes = {
        CubeDirectionType::TOP,   CubeDirectionType::BACK,  CubeDirectionType::LEFT,
        CubeDirectionType::FRONT, CubeDirectionType::RIGHT, CubeDirectionType::BOTTOM,
    };
    static constexpr std::int32_t kSeeds = 500;

    struct Cell {
        std::int32_t x = 0;
        std::int32_t y = 0;
        std::int32_t z = 0;
    };

    // `grown` is the grid's lengths (extent + 1); `occupied` the cells holding a cube, in any order.
    ArrowLayout(const LevelShapeDataDimension& grown, const std::vector<Cell>& occupied);

    // The layout of a shape as a level builds it: its extent grown by one on each axis, and every
    // voxel but an odd last one (cubes are built in pairs). `odd` tells whether one was left out.
    static ArrowLayout ForShape(const LevelShapeData& shape, bool* odd = nullptr);

    const LevelShapeDataDimension& Grown() const { return grown_; }
    // Cubes in visiting order: x, then y, then z.
    const std::vector<Cell>& Cells() const { return cells_; }
    std::size_t CubeCount() const { return cells_.size(); }

    // One draw per cube in visiting order, then the collision fix; directions are in visiting order.
    // Returns the layout's total.
    std::int32_t Build(std::int32_t seed, std::vector<CubeDirectionType>& directions) const;
    // The number of cubes standing in the paths of all cubes.
    std::int32_t Total(const std::vector<CubeDirectionType>& directions) const;

    struct SearchResult {
        std::int32_t seed = 0;   // the value LevelSeed takes
        std::int32_t total = 0;  // the chosen layout's score
    };
    // `levelNumber` counts from 1; `previousSeed` is the seed of the last level built.
    SearchResult Search(std::int32_t levelNumber, std::int32_t previousSeed) const;

    // What SeededRandom::Next(0, 6) makes of a raw draw.
    static std::int32_t DrawIndex(std::int32_t raw);

private:
    // Draws, fixes and scores one seed; writes the directions when `out` is given. Marks are wider
    // than a byte on purpose: a byte store may alias anything, and would force the generator's
    // state out of registers on every cube.
    std::int32_t Run(std::int32_t seed, CubeDirectionType* out, std::vector<std::uint16_t>& marks) const;

    LevelShapeDataDimension grown_;
    std::vector<Cell> cells_;
    // For each cube, the mark-table slots of its line along z, along y and along x. Lines along z
    // run through consecutive cubes, so their mark lives in a register (see Run); their slot is a
    // spare one of the cube's own.
    std::vector<std::array<std::uint32_t, 3>> lines_;
    std::vector<std::uint8_t> startsLineAlongZ_;
    std::size_t markSlots_ = 0;
    // Cubes in each cube's path for each direction value, which do not change while arrows turn.
    std::vector<std::array<std::int32_t, 6>> blockers_;
};

}  // namespace unstack
