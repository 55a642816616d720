// Feeds arbitrary text to the authored container reader, alone and against a level's grid. Beyond
// "no crash, no sanitizer report": a fault is one printable line naming the file, and a container
// that is taken is one the level can play as it stands: every cube inside the grid, drawn where it
// is tapped, one per cell, with a known arrow, and a scale and angles the view can use.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <set>
#include <string>
#include <tuple>

#include "engine/core/Log.h"
#include "game/core/LevelShapeReader.h"
#include "game/scenes/AuthoredContainer.h"

namespace {

using namespace unstack;

void Check(bool condition) {
    if (!condition) std::abort();
}

constexpr const char* kName = "templates/level_1.json";

void CheckFault(const std::string& error) {
    Check(error.rfind(std::string(kName) + ": ", 0) == 0);
    for (const char c : error) {
        const auto byte = static_cast<unsigned char>(c);
        Check(byte >= 0x20 && byte != 0x7F);
    }
}

void CheckPlayable(const AuthoredContainer& c, const engine::IVec3& max) {
    Check(std::isfinite(c.scale) && c.scale > 0.0f && c.scale <= AuthoredContainer::kMaxScale);
    for (int axis = 0; axis < 3; ++axis) {
        Check(std::isfinite(c.rotation[axis]) && std::fabs(c.rotation[axis]) <= AuthoredContainer::kMaxAngle);
    }
    Check(!c.cubes.empty());
    std::set<std::tuple<int, int, int>> cells;
    for (const AuthoredContainer::Cube& cube : c.cubes) {
        for (int axis = 0; axis < 3; ++axis)
            Check(cube.Position[axis] >= 0 && cube.Position[axis] <= max[axis]);
        Check(cube.voxelData.x == cube.Position.x && cube.voxelData.y == cube.Position.y &&
              cube.voxelData.z == cube.Position.z);
        Check(cube.voxelData.id >= 0);
        Check(IsValid(cube.direction));
        Check(cells.emplace(cube.Position.x, cube.Position.y, cube.Position.z).second);
    }
    for (int index : c.tutorialCubes) Check(index >= 0 && static_cast<std::size_t>(index) < c.cubes.size());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetSink([](const engine::LogLine&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const engine::TextAsset asset{kName, std::string(reinterpret_cast<const char*>(data), size)};

    const auto alone = AuthoredContainer::Read(asset);
    Check(alone.container.has_value() == alone.error.empty());
    if (!alone.container) {
        CheckFault(alone.error);
        return 0;
    }
    CheckPlayable(*alone.container, engine::IVec3(LevelShapeReader::kMaxExtent));

    // Against the grid of level 1's shape: taken only if every cube fits it, and then as read alone.
    const auto onGrid = AuthoredContainer::Read(asset, LevelShapeDataDimension{1, 1, 1});
    bool fits = true;
    for (const auto& cube : alone.container->cubes) {
        for (int axis = 0; axis < 3; ++axis) fits = fits && cube.Position[axis] <= 1;
    }
    Check(onGrid.container.has_value() == fits);
    if (onGrid.container) {
        CheckPlayable(*onGrid.container, engine::IVec3(1));
        Check(onGrid.container->cubes.size() == alone.container->cubes.size());
        Check(onGrid.container->tutorialCubes == alone.container->tutorialCubes);
    } else {
        CheckFault(onGrid.error);
    }
    return 0;
}
