#pragma once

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

    struct ReadResult;
    // Reads the authored container format (content/templates/level_N.json). Never throws.
    static ReadResult Read(const engine::TextAsset& asset);

    // A template that builds this container: the container's rotation and scale, a rotator aimed at
    // it, the cube views from `cubeSample` with their cells, voxels and arrows, and the tutorial list.
    engine::ViewTemplate MakeTemplate(engine::ViewTemplate cubeSample) const;
};

struct AuthoredContainer::ReadResult {
    std::optional<AuthoredContainer> container;
    std::string error;  // one line naming the file and the fault
};

}  // namespace unstack
