#include "game/scenes/CubeView.h"

#include <memory>

#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Node.h"
#include "game/cubes/CubeObject.h"
#include "game/cubes/CubeSurface.h"

namespace unstack {

namespace {

// How the arrow view, modelled pointing along +z, turns for each direction.
const std::vector<CubeDirectionSettings>& ArrowTurns() {
    static const std::vector<CubeDirectionSettings> turns = {
        {CubeDirectionType::TOP, {-90.0f, 0.0f, 0.0f}},   {CubeDirectionType::BOTTOM, {90.0f, 0.0f, 0.0f}},
        {CubeDirectionType::LEFT, {0.0f, -90.0f, 0.0f}},  {CubeDirectionType::RIGHT, {0.0f, 90.0f, 0.0f}},
        {CubeDirectionType::FRONT, {0.0f, 180.0f, 0.0f}}, {CubeDirectionType::BACK, {0.0f, 0.0f, 0.0f}},
    };
    return turns;
}

}  // namespace

engine::ViewTemplate CubeViewTemplate() {
    // One body mesh for every cube, so the renderer draws them all in one batch. The arrow is a
    // mark the body's material paints on the faces, oriented by the arrow view's rotation.
    // The body is a little smaller than its box, so that neighbours stand apart; taps in the gap
    // still land on a cube.
    auto bodyMesh = std::make_shared<const engine::Mesh>(
        engine::Mesh::RoundedCube(kCubeBodySize, kCubeBodySize * 0.14f, 2));
    return [bodyMesh](engine::Node& root) {
        root.AddComponent<engine::MeshFilter>(bodyMesh);
        auto& body = root.AddComponent<engine::MeshRenderer>();
        root.AddComponent<engine::BoxCollider>().size = engine::Vec3(kCubeSize);
        root.AddComponent<CubeSurface>().Index = 0;

        engine::Node& arrow = root.CreateChild("Arrow");
        body.patternFrame = arrow.GetHandle();

        auto& cube = root.AddComponent<CubeObject>();
        cube.CubeView = &arrow;
        cube.renderer = &body;
        cube.DirectionsSettings = ArrowTurns();
        // Far enough to leave the screen at every level scale; the renderer shrinks a cube as it
        // crosses the screen's edge, so it never pops away in sight.
        cube.FlyDistance = kFlyDistance;
        // A removed cube leaves briskly, and the stars its landing earns come soon after the tap.
        cube.KillDuration = kKillDuration;
    };
}

}  // namespace unstack
