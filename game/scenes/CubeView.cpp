#include "game/scenes/CubeView.h"

#include <memory>

#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Node.h"
#include "game/core/CubeObject.h"
#include "game/core/CubeSurface.h"
#include "game/core/ShaderBatching.h"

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
    // One body mesh and one arrow mesh for every cube; the arrow's colour makes its own copy.
    auto bodyMesh = std::make_shared<const engine::Mesh>(engine::Mesh::Cube(kCubeSize));
    auto arrowMesh = std::make_shared<const engine::Mesh>(engine::Mesh::Cube(kCubeSize * 1.01f));
    return [bodyMesh, arrowMesh](engine::Node& root) {
        root.AddComponent<engine::MeshFilter>(bodyMesh);
        auto& body = root.AddComponent<engine::MeshRenderer>();
        root.AddComponent<engine::BoxCollider>().size = engine::Vec3(kCubeSize);
        root.AddComponent<CubeSurface>().Index = 0;

        engine::Node& arrow = root.CreateChild("Arrow");
        arrow.AddComponent<engine::MeshFilter>(arrowMesh);
        arrow.AddComponent<engine::MeshRenderer>().SetMaterial({"arrow"});
        arrow.AddComponent<ShaderBatching>().color = {1.0f, 1.0f, 1.0f, 1.0f};

        auto& cube = root.AddComponent<CubeObject>();
        cube.CubeView = &arrow;
        cube.renderer = &body;
        cube.DirectionsSettings = ArrowTurns();
    };
}

}  // namespace unstack
