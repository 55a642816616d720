/*
 * Turns the current level's voxel data into cube views and fills the controller's two records of
 * them, the grid objectsMatrix and the list allCubes. Both hold plain pointers to components on
 * views under Container, so whatever replaces the container has to refill both before they are
 * read again. Build makes the voxel cubes first, then either swaps them for an authored container
 * or gives them arrows from a seed. Rebuild makes a single cube and leaves registering it to its
 * caller.
 */
#include "game/level/LevelGridBuilder.h"

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/graphics/SpriteRenderer.h"
#include "game/cubes/BgRotator.h"
#include "game/cubes/CubeObject.h"
#include "game/cubes/CubesContainer.h"
#include "game/cubes/ToysRotator.h"
#include "game/data/GameDataModel.h"
#include "game/level/GameController.h"

namespace unstack {

namespace {

// Visits every occupied cell in grid order: x, then y, then z.
template <class F>
void ForEachCube(const LevelShapeDataDimension& dimension, CubeGrid& grid, F&& f) {
    // For a 2 x 1 x 2 extent the order is (0,0,0), (0,0,1), (1,0,0), (1,0,1). Build lists the
    // layout's cells in this order and ApplyLayout hands out directions in it, so both depend on
    // these loops.
    for (std::int32_t x = 0; x < dimension.width; ++x) {
        for (std::int32_t y = 0; y < dimension.height; ++y) {
            for (std::int32_t z = 0; z < dimension.depth; ++z) {
                if (CubeObject* cube = grid.At(x, y, z)) f(*cube);
            }
        }
    }
}

}  // namespace

void LevelGridBuilder::ClearViews() {
    engine::Node* container = controller_.Container;
    if (container == nullptr) return;
    // Each view is detached before it is destroyed, so the container stops listing it whenever the
    // destruction itself takes effect.
    const auto children = container->Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        (*it)->SetParent(nullptr);
        (*it)->Destroy();
    }
}

void LevelGridBuilder::Build() {
    GameController& c = controller_;
    const auto theme = c.GameDataModel->GetLevelTheme();
    if (c.Bg != nullptr && theme != nullptr) c.Bg->sprite = theme->BgTexturePath;
    const auto levelData = c.GameDataModel->GetCurrentLevelData();
    LevelShapeData shape = levelData->GetShapeData();
    c.ClearContainer();
    if (c.Container == nullptr || shape.dimension.empty()) return;

    const std::size_t n = shape.voxels.size();
    LevelShapeDataDimension& dimension = shape.dimension.front();
    // The extent belongs to the local shape and has to grow before the grid is made: the grid, the
    // arrow layout and the appear step all take their size from it.
    GrowExtent(dimension);
    const std::size_t built = BuiltVoxelCount(n);
    if (built != n) engine::Log::Warning("Wrong voxels count! Voxels count must be a multiple of two!");
    c.objectsMatrix = CubeGrid(dimension);
    c.allCubes.clear();

    // Voxels are read two at a time: with built = 6 the pairs cover voxels 0-1, 2-3 and 4-5. The
    // halving drops a remainder, so an odd count would leave its last voxel unbuilt.
    for (std::size_t pair = 0; pair < built / 2; ++pair) {
        for (std::size_t k = 0; k < 2; ++k) {
            const LevelShapeDataVoxel voxel = shape.voxels[2 * pair + k];
            engine::Node& view = c.DiContainer->InstantiateTemplate(c.CubeSample, *c.Container, "Cube");
            CubeObject* cube = view.GetComponent<CubeObject>();
            if (cube == nullptr) continue;
            if (theme != nullptr) cube->SetupMaterial(theme->CubeMaterial);
            c.objectsMatrix.Set(voxel.x, voxel.y, voxel.z, cube);
            c.allCubes.push_back(cube);
            cube->voxelData = voxel;
            cube->Position = {voxel.x, voxel.y, voxel.z};
            // Built 30 units above its place; the appear step puts it there.
            view.SetLocalPosition(c.CellPlace(cube->Position) + engine::Vec3(0.0f, 30.0f, 0.0f));
        }
    }

    c.Container->SetLocalRotation(engine::EulerDegrees(-12.0f, 45.0f, -12.0f));
    c.Container->SetLocalScale(engine::Vec3(levelData->GetScale()));
    if (auto* rotator = c.Container->GetComponent<ToysRotator>()) rotator->UpdateAngles();

    const std::int32_t level = c.GameDataModel->Level();
    // Only levels 5 and 1 name an authored container. An empty template is told apart by the bool
    // test below; it is logged and the level falls through to drawn arrows.
    const engine::ViewTemplate* authored = level == 5   ? &c.HintTutorialContainerTemplate
                                           : level == 1 ? &c.FirstLevelContainerTemplate
                                                        : nullptr;
    if (authored != nullptr && *authored) {
        // A successful swap discards the voxel cubes built above along with their container. No
        // layout is applied on this path, so the authored cubes keep the directions they came
        // with.
        ReplaceContainer(*authored, dimension);
        c.ShowAppearAnimation2(dimension, c.objectsMatrix);
        if (level == 5 && c.TutorialController != nullptr && c.CubesContainer != nullptr)
            c.TutorialController->SetupCubesContainer(*c.CubesContainer);
        return;
    }
    if (authored != nullptr) {
        engine::Log::Error("Level " + std::to_string(level) +
                           " has no authored container; its arrows are drawn");
    }

    std::vector<ArrowLayout::Cell> cells;
    cells.reserve(c.allCubes.size());
    // The cells come from the grid rather than from allCubes, which is in voxel order. ApplyLayout
    // pairs directions with cubes by sequence alone.
    ForEachCube(dimension, c.objectsMatrix, [&cells](CubeObject& cube) {
        cells.push_back({cube.Position.x, cube.Position.y, cube.Position.z});
    });
    const ArrowLayout layout(dimension, cells);
    c.LevelSeed = layout.Search(level, c.LevelSeed).seed;
    ApplyLayout(layout, c.LevelSeed, c.objectsMatrix);
    c.ShowAppearAnimation2(dimension, c.objectsMatrix);
}

void LevelGridBuilder::ReplaceContainer(const engine::ViewTemplate& containerTemplate,
                                        const LevelShapeDataDimension& dimension) {
    GameController& c = controller_;
    // The parent is read before the old container is destroyed, because the new one goes under the
    // same node.
    engine::Node* parent = c.Container->Parent();
    if (parent == nullptr) {
        engine::Log::Error("The cube container needs a parent to be replaced");
        return;
    }
    c.Container->Destroy();
    c.Container = &c.DiContainer->InstantiateTemplate(containerTemplate, *parent, "Container");
    c.CubesContainer = &c.DiContainer->InstantiateComponent<unstack::CubesContainer>(*c.Container);
    if (c.BgRotator != nullptr) {
        c.BgRotator->_rotator = engine::Handle<ToysRotator>(c.Container->GetComponent<ToysRotator>());
        c.BgRotator->_sphere = engine::Handle<unstack::CubesContainer>(c.CubesContainer);
    }
    // The old entries point at cubes of the destroyed container, so the list and the grid are both
    // refilled. Only direct children with a CubeObject count; other nodes in the template are
    // passed over.
    c.allCubes.clear();
    for (engine::Node* child : c.Container->Children()) {
        if (auto* cube = child->GetComponent<CubeObject>()) c.allCubes.push_back(cube);
    }
    c.objectsMatrix = CubeGrid(dimension);
    for (CubeObject* cube : c.allCubes)
        c.objectsMatrix.Set(cube->Position.x, cube->Position.y, cube->Position.z, cube);
}

void LevelGridBuilder::ApplyLayout(const ArrowLayout& layout, std::int32_t seed, CubeGrid& grid) {
    std::vector<CubeDirectionType> directions;
    layout.Build(seed, directions);
    // The layout lists its cubes in the grid's visiting order: x, then y, then z.
    std::size_t next = 0;
    // With fewer directions than cubes the surplus keeps its type: given 3 cubes and 2 directions,
    // the third is left as it is.
    ForEachCube(layout.Grown(), grid, [&](CubeObject& cube) {
        if (next < directions.size()) cube.SetType(directions[next++]);
    });
}

void LevelGridBuilder::Place(const LevelShapeDataDimension& dimension, CubeGrid& grid) {
    // Goes by voxelData, not by Position, and works on the grid passed in rather than on the
    // controller's own.
    ForEachCube(dimension, grid, [&](CubeObject& cube) {
        const auto& v = cube.voxelData;
        cube.GetNode().SetLocalPosition(controller_.CellPlace(grid, {v.x, v.y, v.z}));
    });
}

// The cube is built afresh from the cube view rather than the flown view revived: a landed cube
// is gone anyway, and a new one carries nothing over from its flight (the kill, its tweens, the
// jitter's anchor), so a cube put back is in every way a cube the level built.
CubeObject* LevelGridBuilder::Rebuild(const engine::IVec3& cell, CubeDirectionType type,
                                      const RemovedCubeView& removed) {
    GameController& c = controller_;
    if (c.Container == nullptr) return nullptr;
    engine::Node& view = c.DiContainer->InstantiateTemplate(c.CubeSample, *c.Container, "Cube");
    CubeObject* cube = view.GetComponent<CubeObject>();
    if (cube == nullptr) {
        view.SetParent(nullptr);
        view.Destroy();
        return nullptr;
    }
    cube->SetupMaterial(removed.material);
    cube->voxelData = removed.voxel;
    cube->Position = cell;
    cube->SetType(type);
    // A flight that is over has landed, and its landing paid the combo's stars.
    cube->starsEarned = removed.starsEarned || removed.flying.Get() == nullptr;
    // Drag and lesson locks are set on the whole container; the newcomer shares them.
    if (!c.allCubes.empty()) {
        // front() is another cube, since the new one is not in allCubes yet. With an empty list
        // the new cube keeps its own locks.
        cube->locked = c.allCubes.front()->locked;
        cube->tutorLocked = c.allCubes.front()->tutorLocked;
    }
    // The cube is not yet in objectsMatrix or allCubes and its view has not been positioned; those
    // steps are the caller's.
    return cube;
}

}  // namespace unstack
