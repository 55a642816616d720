/*
 * Builds the World and Canvas trees while both are inactive, injects them from the container, then
 * wakes them. The GameController is the meeting point: the world step and the HUD steps store
 * pointers to their nodes and components in it, so it is created before them. The world comes
 * before the canvas because the HUD step looks up the camera's ShapeFraming and gives it the views
 * that cover the play field. An authored template that fails to load is logged and left empty, and
 * the build carries on.
 */
#include "game/scenes/GameScene.h"

#include "engine/Engine.h"
#include "engine/content/ContentSource.h"
#include "engine/core/Log.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameLevel.h"
#include "game/core/LevelShapeReader.h"
#include "game/cubes/BgRotator.h"
#include "game/cubes/CubesContainer.h"
#include "game/cubes/ToysRotator.h"
#include "game/cubes/ViewZoom.h"
#include "game/data/GameDataModel.h"
#include "game/data/StarsChestModel.h"
#include "game/data/GameMeta.h"
#include "game/data/ThemeAlbum.h"
#include "game/hud/InterstitialSplash.h"
#include "game/hud/MultiTap.h"
#include "game/hud/TopBar.h"
#include "game/level/GameController.h"
#include "game/level/ShapeFraming.h"
#include "game/popups/LevelPopups.h"
#include "game/scenes/AuthoredContainer.h"
#include "game/scenes/CubeView.h"
#include "game/scenes/HudViews.h"
#include "game/scenes/PopupViews.h"
#include "game/scenes/SaveNoticeView.h"
#include "game/scenes/TextScaler.h"
#include "game/scenes/TutorialViews.h"
#include "game/scenes/UiBuilders.h"
#include "game/tutorial/CoreTutorialController.h"

namespace unstack {

namespace {

// The extent of authored level `level`'s own shape, when the configuration has one that reads.
std::optional<LevelShapeDataDimension> AuthoredGrid(engine::DiContainer& container, std::size_t level) {
    const GameMeta* meta = container.TryResolve<GameMeta>();
    // Levels count from 1, but the list and the unplayable set count from 0: with 10 levels, level
    // 5 looks at entry 4, while 0 and 11 give no grid. Zero is refused first, since level - 1
    // would wrap round to a huge unsigned index.
    if (meta == nullptr || level == 0 || level > meta->GameLevels.size() ||
        meta->UnplayableGameLevels.count(level - 1) != 0) {
        return std::nullopt;
    }
    const ShapeReadResult shape = meta->GameLevels[level - 1]->ReadShape();
    // A shape without dimensions counts as unreadable, because front() on an empty list is
    // undefined. Only the first entry is used.
    if (!shape.Ok() || shape.shape->dimension.empty()) return std::nullopt;
    return shape.shape->dimension.front();
}

// Either failure, in fetching the text or in parsing it, ends in an empty template. A missing grid
// is no failure here: Read receives the empty optional and decides for itself.
engine::ViewTemplate AuthoredTemplate(const engine::ContentSource& content, engine::DiContainer& container,
                                      const char* path, std::size_t level) {
    const auto text = content.ReadBounded(path, AuthoredContainer::kMaxTextBytes);
    if (!text.text) {
        engine::Log::Error(std::string(path) + ": " + text.fault);
        return {};
    }
    const auto read = AuthoredContainer::Read({path, *text.text}, AuthoredGrid(container, level));
    if (!read.container) {
        engine::Log::Error(read.error);
        return {};
    }
    return read.container->MakeTemplate(CubeViewTemplate());
}

void BuildWorld(engine::Node& world, GameController& controller) {
    engine::Node& camera = world.CreateChild("Camera");
    camera.AddComponent<engine::Camera>().fieldOfView = 40.0f;
    camera.SetLocalPosition({0.0f, 0.0f, -26.0f});
    auto& framing = camera.AddComponent<ShapeFraming>();
    framing.Controller = &controller;

    engine::Node& background = world.CreateChild("Background");
    background.SetLocalPosition({0.0f, 0.0f, 60.0f});
    background.SetLocalScale(engine::Vec3(80.0f));
    // No sprite is named here; the controller receives this renderer as Bg.
    auto& bg = background.AddComponent<engine::SpriteRenderer>();
    auto& bgRotator = background.AddComponent<BgRotator>();
    // Pinches and wheel turns on the shape or around it come to the background.
    framing.Zoom = &background.AddComponent<ViewZoom>();

    // A soft shadow under the shape grounds it; the framing lays it under whatever shape is in play.
    engine::Node& shadow = world.CreateChild("Shadow");
    shadow.AddComponent<engine::SpriteRenderer>().sprite.name = "shape_shadow";
    shadow.GetComponent<engine::SpriteRenderer>()->color = {0.10f, 0.12f, 0.30f, 0.30f};
    framing.Shadow = &shadow;

    // The rotator sits on the container and also targets it, so the cubes under it turn together
    // while Stage keeps its own transform. The background's BgRotator gets handles to both the
    // rotator and the cubes.
    engine::Node& stage = world.CreateChild("Stage");
    engine::Node& container = stage.CreateChild("Container");
    auto& cubes = container.AddComponent<CubesContainer>();
    auto& rotator = container.AddComponent<ToysRotator>();
    rotator.target = container.GetHandle();
    bgRotator._rotator = engine::Handle<ToysRotator>(&rotator);
    bgRotator._sphere = engine::Handle<CubesContainer>(&cubes);

    controller.BgRotator = &bgRotator;
    controller.Container = &container;
    controller.CubesContainer = &cubes;
    controller.Bg = &bg;
}

// The component sits on the full-screen root while its label lies deeper, inside the card. Shade
// and card keep the pointer-catching default of AddImage; only the icon gives it up.
InterstitialSplash& BuildSplash(engine::Node& canvas) {
    engine::Node& splash = ui::FullScreen(canvas, "InterstitialSplash");
    ui::AddImage(splash, "splash_shade", {0.0f, 0.0f, 0.0f, 0.7f});
    // A small card, so the notice reads as the game's own and not as a frozen screen.
    engine::Node& card = splash.CreateChild("Card");
    ui::Rect(card, ui::kCentre, {0.0f, 0.0f}, {620.0f, 340.0f});
    ui::AddImage(card, "popup_panel");
    engine::Node& icon = card.CreateChild("Icon");
    ui::Rect(icon, ui::kCentre, {0.0f, 62.0f}, {130.0f, 130.0f});
    ui::AddImage(icon, "icon_video").raycastTarget = false;
    engine::Node& caption = card.CreateChild("Timer");
    ui::Rect(caption, ui::kCentre, {0.0f, -80.0f}, {560.0f, 110.0f});
    auto& label = ui::AddText(caption, "", 64.0f, ui::kInk);
    auto& component = splash.AddComponent<InterstitialSplash>();
    component.TimerText = &label;
    return component;
}

}  // namespace

// Nodes are found again by name, so paths such as "Camera", "LevelText" and "Boosters/HintButton"
// must match the names the builders give. Renaming a node there means changing the path here.
void GameScene::Build(engine::Scene& scene, engine::DiContainer& container,
                      const engine::ContentSource& content) {
    engine::Node& world = scene.CreateNode("World");
    engine::Node& canvas = scene.CreateNode("Canvas");
    world.SetActive(false);
    canvas.SetActive(false);

    engine::Node& controllerNode = world.CreateChild("GameController");
    auto& controller = controllerNode.AddComponent<GameController>();
    controller.CubeSample = CubeViewTemplate();
    controller.FirstLevelContainerTemplate =
        AuthoredTemplate(content, container, "templates/level_1.json", 1);
    controller.HintTutorialContainerTemplate =
        AuthoredTemplate(content, container, "templates/level_5.json", 5);
    // The controller owns this object, but the three models are only borrowed from the container,
    // and TryResolve may return null for them.
    controller.Popups = std::make_unique<LevelPopups>(container.TryResolve<GameDataModel>(),
                                                      container.TryResolve<StarsChestModel>(),
                                                      container.TryResolve<ThemeAlbum>());
    BuildWorld(world, controller);

    canvas.AddComponent<engine::Canvas>();
    canvas.AddComponent<engine::RectTransform>().Stretch();
    engine::Node& topBar = BuildTopBar(canvas);
    controller.TopBar = topBar.GetComponent<TopBar>();
    if (auto* titleTaps = topBar.Find("LevelText")->GetComponent<MultiTap>()) {
        // The title lives in the canvas tree and the controller in the world tree, so the callback
        // holds a handle instead of a reference. If the controller is gone when the taps arrive,
        // the test fails and nothing happens.
        const engine::Handle<GameController> target(&controller);
        titleTaps->MultipleTapEvents.push_back([target] {
            if (target) target.Get()->OnShowDeveloperPopup();
        });
    }
    BuildComboBar(canvas);
    const BoosterButtons boosters = BuildBoosterButtons(canvas);
    engine::Node& zoomTip = BuildZoomTip(canvas);
    if (auto* framing = world.Find("Camera")->GetComponent<ShapeFraming>()) {
        // These lookups need the top bar, combo bar and boosters to exist already. The two buttons
        // are listed singly, not as their Boosters row, which stretches across the whole width.
        framing->Covers = {&topBar, canvas.Find("ComboBar"), canvas.Find("Boosters/UndoButton"),
                           canvas.Find("Boosters/HintButton")};
        framing->ZoomTip = &zoomTip;
        framing->ZoomTipText = zoomTip.Find("Text")->GetComponent<engine::Label>();
    }
    engine::Node* camera = world.Find("Camera");
    // The tutorial needs the hint button, so it follows the boosters. It accepts a null camera
    // pointer.
    controller.TutorialController = &BuildTutorial(
        canvas, boosters.hint, camera != nullptr ? camera->GetComponent<engine::Camera>() : nullptr);
    // Siblings draw in the order they are created, so the save notice and the popups appear over
    // this splash.
    controller.InterstitialSplash = &BuildSplash(canvas);
    BuildSaveNotice(canvas);
    BuildPopupLayer(canvas);  // last: popups draw above everything
    // Every text of the HUD and the popups follows the larger-text switch.
    canvas.AddComponent<TextScaler>();

    // Both trees are injected before either wakes, because they point into each other: the
    // controller holds the TopBar, and the top bar's taps call the controller.
    container.InjectTree(world);
    container.InjectTree(canvas);
    world.SetActive(true);
    canvas.SetActive(true);

    // A scene can be built without an engine; the input wiring is then skipped and the rest of the
    // tree is still complete.
    if (scene.HasEngine()) {
        auto& input = scene.GetEngine().Input();
        input.SetBackground(world.Find("Background"));
        input.SetCamera(world.Find("Camera")->GetComponent<engine::Camera>());
    }
}

}  // namespace unstack
