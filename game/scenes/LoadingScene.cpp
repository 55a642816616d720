/*
 * Builds a World with camera, backdrop and a turning group of four cubes, and a Canvas with title,
 * loading bar and popups. Both stay inactive until the caller's hook has placed its controller and
 * both trees are injected; then the world wakes first. The bar's image links the two halves:
 * BuildLoadingBar returns it and Build hands it to the hook. IdleTurn does the turning, so nothing
 * here moves the cubes frame by frame.
 */
#include "game/scenes/LoadingScene.h"

#include <memory>

#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/scenes/CubeView.h"
#include "game/scenes/IdleTurn.h"
#include "game/scenes/PopupViews.h"
#include "game/scenes/TextScaler.h"
#include "game/scenes/UiBuilders.h"

namespace unstack {

namespace {

constexpr const char* kBackground = "bg_sky";
constexpr const char* kCubeMaterial = "cubes_orange";
// Distance between the centres of neighbouring cubes: cells at -0.5 and 0.5 land at -1.05 and
// 1.05.
constexpr float kPitch = 2.1f;

struct LoadingCube {
    engine::Vec3 cell;
    engine::Vec3 arrowDegrees;  // how the arrow, modelled along +z, turns
};

// Four cubes in a little corner, each arrow a different way: the game at a glance.
void BuildShape(engine::Node& world) {
    // The shadow hangs from the world and not from Shape, so it neither tilts nor turns with the
    // cubes.
    engine::Node& shadow = world.CreateChild("Shadow");
    shadow.SetLocalPosition({0.0f, -3.6f, 1.5f});
    shadow.SetLocalScale({9.0f, 1.8f, 1.0f});
    auto& shade = shadow.AddComponent<engine::SpriteRenderer>();
    shade.sprite.name = "shape_shadow";
    shade.color = {0.10f, 0.12f, 0.30f, 0.30f};

    // Tilt and turn need separate nodes: IdleTurn overwrites the local rotation of its own node,
    // so a tilt set on Spin would be lost. With the tilt on the parent, the turning axis leans
    // too.
    engine::Node& tilt = world.CreateChild("Shape");
    tilt.SetLocalPosition({0.0f, 0.4f, 0.0f});
    tilt.SetLocalRotation(engine::EulerDegrees(-20.0f, 0.0f, 0.0f));
    tilt.SetLocalScale(engine::Vec3(1.15f));
    engine::Node& spin = tilt.CreateChild("Spin");
    auto& turn = spin.AddComponent<IdleTurn>();
    // The angle runs from 30 to 390 degrees in 14 seconds, about 26 degrees a second, and the
    // restart is seamless because both ends look the same.
    turn.startDegrees = {0.0f, 30.0f, 0.0f};
    turn.secondsPerTurn = 14.0f;

    auto mesh = std::make_shared<const engine::Mesh>(
        engine::Mesh::RoundedCube(kCubeBodySize, kCubeBodySize * 0.14f, 2));
    // The first cube is the corner and the others adjoin it along x, z and y; each arrow points
    // out of the group. For the second, the cell times kPitch gives {1.05, -1.05, -1.05}, and 90
    // degrees about y turns +z to +x.
    const LoadingCube cubes[] = {
        {{-0.5f, -0.5f, -0.5f}, {0.0f, -90.0f, 0.0f}},  // left
        {{0.5f, -0.5f, -0.5f}, {0.0f, 90.0f, 0.0f}},    // right
        {{-0.5f, -0.5f, 0.5f}, {0.0f, 0.0f, 0.0f}},     // back
        {{-0.5f, 0.5f, -0.5f}, {-90.0f, 0.0f, 0.0f}},   // up
    };
    int index = 0;
    for (const LoadingCube& c : cubes) {
        engine::Node& cube = spin.CreateChild("Cube" + std::to_string(index++));
        cube.SetLocalPosition(c.cell * kPitch);
        cube.AddComponent<engine::MeshFilter>(mesh);
        auto& body = cube.AddComponent<engine::MeshRenderer>();
        body.SetMaterial(engine::Material{kCubeMaterial});
        // This node draws nothing. It only supplies a rotation, which the body takes as its
        // patternFrame, so the cube itself stays unturned.
        engine::Node& arrow = cube.CreateChild("Arrow");
        arrow.SetLocalRotation(engine::EulerDegrees(c.arrowDegrees));
        body.patternFrame = arrow.GetHandle();
    }
}

// Camera and backdrop use the same numbers as the game scene's world; change them in both places
// to keep the two views alike.
void BuildWorld(engine::Node& world) {
    engine::Node& camera = world.CreateChild("Camera");
    camera.AddComponent<engine::Camera>().fieldOfView = 40.0f;
    camera.SetLocalPosition({0.0f, 0.0f, -26.0f});

    engine::Node& background = world.CreateChild("Background");
    background.SetLocalPosition({0.0f, 0.0f, 60.0f});
    background.SetLocalScale(engine::Vec3(80.0f));
    background.AddComponent<engine::SpriteRenderer>().sprite.name = kBackground;

    BuildShape(world);
}

engine::Image& BuildLoadingBar(engine::Node& canvas) {
    engine::Node& bar = canvas.CreateChild("LoadingBar");
    ui::Rect(bar, ui::kCentre, {0.0f, -640.0f}, {680.0f, 56.0f});
    ui::AddImage(bar, "bar_track").raycastTarget = false;
    engine::Node& fill = ui::FullScreen(bar, "Fill");
    auto& image = ui::AddImage(fill, "bar_fill_blue");
    image.raycastTarget = false;
    image.type = engine::Image::Type::Filled;
    image.fillMethod = engine::Image::FillMethod::Horizontal;
    engine::Node& caption = bar.CreateChild("Caption");
    // The box is 70 high and centred 78 above the bar's centre, so it starts at 43, which is 15
    // clear of the bar's upper edge at 28.
    ui::Rect(caption, ui::kCentre, {0.0f, 78.0f}, {680.0f, 70.0f});
    ui::AddText(caption, "loading.caption", 46.0f, ui::kInk);
    return image;
}

void BuildTitle(engine::Node& canvas) {
    engine::Node& title = canvas.CreateChild("Title");
    ui::Rect(title, ui::kCentre, {0.0f, 600.0f}, {980.0f, 220.0f});
    // Deep blue on the pale sky: the name reads at a glance.
    ui::AddText(title, "game.name", 190.0f, {0.13f, 0.30f, 0.66f, 1.0f});
    engine::Node& tagline = canvas.CreateChild("Tagline");
    ui::Rect(tagline, ui::kCentre, {0.0f, 455.0f}, {980.0f, 80.0f});
    ui::AddText(tagline, "loading.tagline", 50.0f, ui::kInk);
}

}  // namespace

void LoadingScene::Build(engine::Scene& scene, engine::DiContainer& container,
                         const ControllerSetup& addController) {
    engine::Node& world = scene.CreateNode("World");
    engine::Node& canvas = scene.CreateNode("Canvas");
    world.SetActive(false);
    canvas.SetActive(false);

    BuildWorld(world);
    canvas.AddComponent<engine::Canvas>();
    canvas.AddComponent<engine::RectTransform>().Stretch();
    BuildTitle(canvas);
    engine::Image& bar = BuildLoadingBar(canvas);

    engine::Node& controllerNode = world.CreateChild("LoadingController");
    // The hook may be empty, and the scene is then built without a controller. It has to run
    // before the injection below, or the components it adds would miss their collaborators.
    if (addController) addController(controllerNode, bar);
    BuildPopupLayer(canvas, &BuildConsentPopups);  // last: popups draw above everything
    canvas.AddComponent<TextScaler>();

    container.InjectTree(world);
    container.InjectTree(canvas);
    world.SetActive(true);
    canvas.SetActive(true);
}

}  // namespace unstack
