#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/di/DiContainer.h"
#include "engine/math/Math.h"
#include "game/core/CubeDirectionType.h"
#include "game/core/LevelShapeData.h"

namespace unstack {

// A cube container laid out by hand: the tutorial levels come with their cubes and arrows.
struct AuthoredContainer {
    struct Cube {
        engine::IVec3 Position{0};
        LevelShapeDataVoxel voxelData;
        CubeDirectionType direction = CubeDirectionType::TOP;
    };
    engine::Vec3 rotation{0.0f};  // Euler degrees
    float scale = 1.0f;
    // The material of its cubes (a theme's cube material); empty: the cube view's own.
    std::string material;
    std::vector<Cube> cubes;
    std::vector<int> tutorialCubes;  // indices into `cubes`, in lesson order

    // Room for a few thousand hand-placed cubes; the shipped containers are under 2 kB.
    static constexpr std::size_t kMaxTextBytes = 2u << 20;
    // A level is drawn at about 1 (the configuration's Scale); ten times that fills no screen.
    static constexpr float kMaxScale = 10.0f;
    // Two turns either way: an Euler angle past that says nothing a smaller one cannot.
    static constexpr float kMaxAngle = 720.0f;

    struct ReadResult;
    // Reads the authored container format (content/templates/level_N.json). Never throws; the
    // first fault comes back as "<asset name>: <member>: <reason>".
    //
    // The container is taken only as the level can use it: a finite scale in (0, kMaxScale],
    // finite angles within +-kMaxAngle, every cube in a cell of `grid` (the extent of the level's
    // shape, each axis 0..width and so on; without one, 0..LevelShapeReader::kMaxExtent), its
    // voxel in that same cell, no two cubes in one cell, a known arrow, and tutorial indices
    // that name cubes. A cube off the grid would be drawn but never found by a tap.
    static ReadResult Read(const engine::TextAsset& asset,
                           std::optional<LevelShapeDataDimension> grid = std::nullopt);

    // A template that builds this container: the container's rotation and scale, a rotator aimed at
    // it, the cube views from `cubeSample` with their cells, voxels and arrows, and the tutorial list.
    engine::ViewTemplate MakeTemplate(engine::ViewTemplate cubeSample) const;
};

struct AuthoredContainer::ReadResult {
    std::optional<AuthoredContainer> container;
    std::string error;  // one line naming the file and the fault
};

}  // namespace unstack
