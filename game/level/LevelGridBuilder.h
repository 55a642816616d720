#pragma once

#include <cstdint>

#include "engine/di/DiContainer.h"
#include "engine/math/Math.h"
#include "game/core/ArrowLayout.h"
#include "game/core/CubeGrid.h"
#include "game/core/LevelShapeData.h"

namespace unstack {

class CubeObject;
class GameController;
struct RemovedCubeView;

// Makes and places the cube views of the controller's level under its container: a view for
// every voxel, built high above its cell; the authored container of a lesson level, or the drawn
// arrows of any other; every cube then set in its cell. For an undo it builds one cube again.
class LevelGridBuilder {
public:
    explicit LevelGridBuilder(GameController& controller) : controller_(controller) {}

    // Builds the current level's grid and views, the old ones gone; nothing is built when the
    // level has no shape or there is no container to build it in.
    void Build();
    // Destroys every view under the container.
    void ClearViews();
    static void ApplyLayout(const ArrowLayout& layout, std::int32_t seed, CubeGrid& grid);
    // Puts every cube of `grid` in its cell.
    void Place(const LevelShapeDataDimension& dimension, CubeGrid& grid);
    // A fresh view of a removed cube, at rest nowhere yet; null when none can be built.
    CubeObject* Rebuild(const engine::IVec3& cell, CubeDirectionType type, const RemovedCubeView& view);

private:
    void ReplaceContainer(const engine::ViewTemplate& containerTemplate,
                          const LevelShapeDataDimension& dimension);

    GameController& controller_;
};

}  // namespace unstack
