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
    // Seeds the search runs side by side: one 128-bit register of 32-bit lanes, which every target
    // of the game has.
    static constexpr std::size_t kLanes = 4;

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

    // The totals of seeds 1 to 500 as the search computes them (side by side; see Totals).
    std::vector<std::int32_t> SearchTotals() const;

    // What SeededRandom::Next(0, 6) makes of a raw draw.
    static std::int32_t DrawIndex(std::int32_t raw);

private:
    // Draws, fixes and scores one seed, writing its directions.
    std::int32_t Run(std::int32_t seed, std::vector<CubeDirectionType>& directions) const;

    // The totals of kLanes consecutive seeds from `firstSeed`, run side by side (see the .cpp).
    std::array<std::int32_t, kLanes> Totals(std::int32_t firstSeed) const;

    // Per cube: the mark-table slots of its lines along y and along x (a line along z runs through
    // consecutive cubes, so its mark needs no slot), whether it starts a line along z, and the
    // cubes in its path for each direction value, which do not change while arrows turn.
    struct LaneCube {
        std::uint32_t alongY;
        std::uint32_t alongX;
        std::uint32_t startsAlongZ;
        std::array<std::uint32_t, 6> blockers;
    };
    std::vector<LaneCube> laneCubes_;
    std::size_t lineSlots_ = 0;  // marks of lines along y and along x

    LevelShapeDataDimension grown_;
    std::vector<Cell> cells_;
};

}  // namespace unstack
