/*
 * Starts the real game application on a recording device, audio, haptics and analytics, then plays
 * it frame by frame for a test. The constructor fills the store, binds the fakes into the project
 * scope, starts the application and, by default, runs frames until the game scene is open. When
 * that scene loads, subscriptions on its bus copy the fired signals into the public vectors. Taps
 * and drags go through the engine's input router, while Click calls a cube directly. Time passes
 * only through Frame, so a test has to run frames to see the result of an input.
 */
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/scene/Camera.h"
#include "engine/store/MemoryStore.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/AdsService.h"
#include "game/boot/GameApplication.h"
#include "game/cubes/CubeObject.h"
#include "game/data/GameDataModel.h"
#include "game/data/GameMeta.h"
#include "game/data/GamePrefs.h"
#include "game/hud/TopBar.h"
#include "game/level/GameController.h"
#include "game/popups/PopupsManager.h"
#include "game/scenes/GameScene.h"
#include "platform/content/DirectoryContentSource.h"

namespace unstack::testing {

namespace {
// Shared by the input router and the canvas conversion in Press; with two different sizes, a press
// would land beside its button.
constexpr engine::Vec2 kScreen{1080.0f, 1920.0f};
}

GameHarness::GameHarness() : GameHarness(Options{}) {}

GameHarness::GameHarness(Options options) : options_(std::move(options)) {
    if (!options_.store) options_.store = std::make_shared<engine::MemoryStore>();
    if (!options_.content)
        options_.content = std::make_shared<platform::DirectoryContentSource>(UNSTACK_CONTENT_DIR);
    // Written only when absent, so a store handed over from an earlier harness keeps its own
    // value.
    if (options_.themesMet && !options_.store->HasKey(GamePrefs::SEEN_THEMES))
        options_.store->SetInt(GamePrefs::SEEN_THEMES, -1);
    // Runs after the themes entry, so it can overwrite that, and before the consent check, so a
    // consent value it writes is kept.
    if (options_.prepareStore) options_.prepareStore(*options_.store);
    // A returning player: consent was given on an earlier run.
    if (!options_.startAtLoading && !options_.store->HasKey(AdsService::HAS_CONSENT_KEY))
        options_.store->SetInt(AdsService::HAS_CONSENT_KEY, 1);

    device_.preferredLanguages = options_.systemLanguages;
    engine_ = std::make_unique<engine::Engine>(1);
    engine_->Input().SetScreenSize(kScreen);
    std::vector<std::string> errors;
    // Small clips: the tests look at what is played, not at the sound.
    for (const char* name : {"click", "bg"}) {
        auto clip = std::make_shared<engine::AudioClip>();
        clip->name = name;
        clip->samples = {0, 800, -800, 0};
        clips_.clips[name] = clip;
    }
    // The bindings refer to members of this harness, which therefore have to outlive the
    // application.
    const auto installProject = [this](engine::DiContainer& project) {
        project.BindInstance<engine::IDevice>(device_);
        project.BindInstance<engine::IAnalytics>(analytics_);
        if (options_.devices) {
            project.BindInstance<engine::IAudioDevice>(audio_);
            project.BindInstance<engine::AudioLibrary>(clips_);
            project.BindInstance<engine::IHapticsDevice>(haptics_);
        }
        // Comes last, when the bindings above are already in the container.
        if (options_.installProject) options_.installProject(project);
    };
    GameApplication::Options appOptions;
    appOptions.configure = options_.configure;
    appOptions.installProject = installProject;
    if (!options_.startAtLoading) appOptions.loadingTime = 0.0f;
    // Has to be set before Start, since the loading scene is reported through it too.
    appOptions.sceneLoaded = [this](engine::Scene& scene, engine::DiContainer& scope) {
        OnSceneLoaded(scene, scope);
    };
    app_ = GameApplication::Start(*engine_, *options_.store, *options_.content, appOptions, errors);
    if (!app_) {
        std::string faults;
        for (const auto& e : errors) faults += e + "\n";
        throw std::runtime_error("the content has no usable configuration:\n" + faults);
    }

    if (options_.startAtLoading) return;
    // The loading scene fills its bar at once and hands over to the game scene, whose first frame
    // sets up the first level.
    for (int i = 0; i < 10 && !app_->InGameScene(); ++i) Frame();
    if (!app_->InGameScene()) throw std::runtime_error("the loading scene never opened the game scene");
}

void GameHarness::OnSceneLoaded(engine::Scene& scene, engine::DiContainer& scope) {
    // Recorded ahead of the scene check, so the loading scene is listed as well.
    scenesLoaded.push_back(scene.Name());
    // What the game scene fires is recorded from before its first frame.
    if (scene.Name() != GameScene::kName) return;
    auto& bus = scope.Bus();
    bus.Subscribe<StatisticsLevelStartSignal>(std::function<void(const StatisticsLevelStartSignal&)>(
        [this](const auto& s) { levelStarts.push_back(s); }));
    bus.Subscribe<StatisticsLevelFinishSignal>(std::function<void(const StatisticsLevelFinishSignal&)>(
        [this](const auto& s) { levelFinishes.push_back(s); }));
    bus.Subscribe<PlaySoundSignal>(
        std::function<void(const PlaySoundSignal&)>([this](const auto& s) { sounds.push_back(s.Name); }));
    bus.Subscribe<ChangePauseSignal>(
        std::function<void(const ChangePauseSignal&)>([this](const auto& s) { pauses.push_back(s.value); }));
    bus.Subscribe<AddStarSignal>(
        std::function<void(const AddStarSignal&)>([this](const auto& s) { stars.push_back(s.Count); }));
}

GameHarness::~GameHarness() {
    // The application was started on references to the engine, the store and the content, so it
    // goes first, while they all still exist.
    app_.reset();
    engine_.reset();
}

GameMeta& GameHarness::Meta() {
    return app_->Meta();
}
GameController& GameHarness::Controller() {
    return *Scene().FindComponent<GameController>();
}
GameDataModel& GameHarness::Model() {
    return Project().Resolve<GameDataModel>();
}
TopBar& GameHarness::Bar() {
    return *Scene().FindComponent<TopBar>();
}
PopupsManager& GameHarness::Popups() {
    return *PopupsManager::Instance.Get();
}

void GameHarness::Frame(float seconds) {
    engine_->Frame(seconds);
}

void GameHarness::Advance(float seconds, float frame) {
    // Runs whole frames, so the time passed can exceed the request: 0.05 s in frames of 0.02 s
    // takes three frames, 0.06 s. The small tolerance keeps rounding in the sum from adding a
    // frame when the time divides evenly. The frame length must be above zero or the loop never
    // ends.
    for (float t = 0.0f; t < seconds - 1e-5f; t += frame) engine_->Frame(frame);
}

void GameHarness::Settle() {
    // A fly-off takes under a second and a slide a second per cell; ten seconds cover any level.
    for (int i = 0; i < 600; ++i) {
        bool moving = false;
        // Looks at the container's children, so a killed cube counts as moving for as long as it
        // is still attached there. Children without a CubeObject are ignored.
        const auto& container = *Controller().Container;
        for (engine::Node* child : container.Children()) {
            auto* cube = child->GetComponent<CubeObject>();
            if (cube != nullptr && (cube->Killed() || cube->MoveTween().IsActive())) moving = true;
        }
        // Checked before the frame, so a level at rest costs no game time.
        if (!moving) return;
        Frame();
    }
    ADD_FAILURE() << "Settle gave up: cubes were still flying or sliding after ten seconds";
}

CubeObject* GameHarness::CubeAt(int x, int y, int z) {
    return Controller().objectsMatrix.At(x, y, z);
}

bool GameHarness::TapCell(int x, int y, int z) {
    CubeObject* cube = CubeAt(x, y, z);
    if (cube == nullptr) return false;
    auto* camera = Scene().FindComponent<engine::Camera>(false);
    const engine::Vec3 screen = camera->WorldToScreenPoint(cube->GetNode().WorldPosition());
    const engine::Vec2 pixel{screen.x, screen.y};
    const auto hit = engine_->Input().Raycast(pixel);
    // The frontmost hit must be this very cube; another cube covering its centre makes the tap
    // fail before any input is sent.
    if (hit.node.Get() != &cube->GetNode()) return false;
    engine_->Input().PointerDown(0, pixel);
    engine_->Input().PointerUp(0, pixel);
    return true;
}

void GameHarness::Click(CubeObject& cube) {
    engine::PointerEventData data;
    // Press and hit name the same node, as when a finger goes down and up on one cube. No raycast
    // is made, so covering cubes don't matter.
    data.hitTarget = cube.GetNode().GetHandle();
    data.pressTarget = data.hitTarget;
    cube.OnPointerClick(data);
}

void GameHarness::Drag(engine::Vec2 from, engine::Vec2 to, int steps) {
    auto& input = engine_->Input();
    input.PointerDown(0, from);
    for (int i = 1; i <= steps; ++i) {
        // Starts at step 1 and ends exactly on the target: from y = 700 to 760 in ten steps, the
        // moves go to 706, 712 and so on up to 760, with a frame after each.
        input.PointerMove(0, from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
        Frame();
    }
    input.PointerUp(0, to);
}

void GameHarness::TurnShape() {
    Drag({60.0f, 700.0f}, {60.0f, 760.0f});
}

bool GameHarness::Press(std::string_view path) {
    engine::Node* node = CurrentScene().Find(path);
    if (node == nullptr || !node->ActiveInHierarchy()) return false;
    auto* rect = node->GetComponent<engine::RectTransform>();
    auto* canvas = engine::Canvas::Of(*node);
    if (rect == nullptr || canvas == nullptr) return false;
    const auto r = rect->WorldRect();
    const engine::Vec2 pixel = canvas->CanvasToScreen(r.Center(), kScreen);
    const auto hit = engine_->Input().Raycast(pixel);
    engine::Node* target = hit.node.Get();
    // A hit on a child, such as a label on the button, counts as the button itself.
    if (target == nullptr || (target != node && !target->IsDescendantOf(node))) return false;
    engine_->Input().PointerDown(0, pixel);
    engine_->Input().PointerUp(0, pixel);
    return true;
}

CubeObject* GameHarness::FreeCube() {
    GameController& controller = Controller();
    for (CubeObject* cube : controller.allCubes) {
        // An empty path result means nothing blocks the cube; the first such cube in list order is
        // taken.
        if (controller.ProcessPath(*cube).empty()) return cube;
    }
    return nullptr;
}

void GameHarness::Solve(bool patient) {
    GameController& controller = Controller();
    int guard = 0;
    for (; guard < 10000 && !controller.allCubes.empty(); ++guard) {
        // Looked up afresh on each round, because every tap or hint can change which cubes are
        // free.
        if (CubeObject* cube = FreeCube()) {
            Click(*cube);
            Frame();
            if (patient) Settle();
            continue;
        }
        // Every cube is blocked: a hint turns one around.
        if (Model().Hints() <= 0) Model().AddHints(1);
        // Fired before the click, so that the click on the blocked cube is taken as the hint's
        // choice.
        SceneScope().Bus().Fire<HintSignal>();
        Click(*controller.allCubes.front());
        Frame();
    }
    if (!controller.allCubes.empty()) {
        ADD_FAILURE() << "Solve gave up after " << guard << " moves with " << controller.allCubes.size()
                      << " cubes still in play";
    }
    // Also lets the last cubes finish when the player is not patient.
    Settle();
}

}  // namespace unstack::testing
