#include "app/player/HeadlessPlayer.h"

#include <algorithm>
#include <cstdarg>
#include <optional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/scene/Camera.h"
#include "engine/sdk/AdsMediation.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/boot/GameApplication.h"
#include "game/core/CubeDirectionType.h"
#include "game/core/HintSolver.h"
#include "game/cubes/CubeObject.h"
#include "game/data/GameDataModel.h"
#include "game/data/GamePrefs.h"
#include "game/data/StarsChestModel.h"
#include "game/hud/HintButton.h"
#include "game/hud/TopBar.h"
#include "game/level/GameController.h"
#include "game/popups/AddHintPopup.h"
#include "game/popups/ChestPopup.h"
#include "game/popups/GDPRPopup.h"
#include "game/popups/LosePopup.h"
#include "game/popups/MultiplyContainer.h"
#include "game/popups/NewTilesPopup.h"
#include "game/popups/PopupsManager.h"
#include "game/popups/RateUsPopup.h"
#include "game/popups/RevivePopup.h"
#include "game/popups/TimesUpPopup.h"
#include "game/popups/VictoryPopup.h"
#include "game/signals/CubeSignals.h"
#include "platform/ads/SimulatedAdsMediation.h"

namespace unstack {

namespace {
constexpr float kFrame = 1.0f / 60.0f;

// What a seen-only style does: how long it looks before each move, how many fruitless turns
// it tries before the hint, and how often it takes a blocked cube for a free one.
struct StyleHabits {
    float look = 0.0f;
    int turnsBeforeHint = 0;
    double misjudgement = 0.0;
};
constexpr StyleHabits kCareful{1.2f, 4, 0.0};
constexpr StyleHabits kHasty{0.5f, 2, 0.3};
// With the hint locked, a player turns this many times in a row before giving up.
constexpr int kTurnsBeforeGivingUp = 24;
}  // namespace

HeadlessPlayer::HeadlessPlayer(engine::Engine& engine, GameApplication& app, std::FILE* out)
    : engine_(engine), app_(app), out_(out) {}

void HeadlessPlayer::SetStyle(Style style, std::uint64_t seed) {
    style_ = style;
    draws_ = seed;
}

double HeadlessPlayer::Draw() {
    // splitmix64: the same draws on every platform and build.
    std::uint64_t z = (draws_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return static_cast<double>(z >> 11) / static_cast<double>(1ull << 53);
}

void HeadlessPlayer::NoteTap(const CubeObject& cube) {
    auto& controller = *app_.GameScene().FindComponent<GameController>();
    // A tap under a hint turns the arrow first; the hint's count tells those apart.
    if (!controller.ReverseCube && !controller.ProcessPath(cube).empty()) ++blockedTaps_;
}

std::vector<std::pair<CubeObject*, engine::Vec2>> HeadlessPlayer::ShownCubes() {
    auto& controller = *app_.GameScene().FindComponent<GameController>();
    auto* camera = app_.GameScene().FindComponent<engine::Camera>(false);
    std::vector<std::pair<CubeObject*, engine::Vec2>> shown;
    for (CubeObject* cube : controller.allCubes) {
        const engine::Vec3 p = camera->WorldToScreenPoint(cube->GetNode().WorldPosition());
        const engine::Vec2 pixel{p.x, p.y};
        if (engine_.Input().Raycast(pixel).node.Get() == &cube->GetNode()) shown.emplace_back(cube, pixel);
    }
    return shown;
}

bool HeadlessPlayer::TapVisibleBlockedCube() {
    auto& controller = *app_.GameScene().FindComponent<GameController>();
    auto* camera = app_.GameScene().FindComponent<engine::Camera>(false);
    const auto shown = ShownCubes();
    if (shown.empty()) return false;
    engine::Vec2 middle{0.0f};
    for (const auto& [cube, pixel] : shown) middle += pixel;
    middle /= static_cast<float>(shown.size());
    // A blocked cube looks free when its arrow points at the player or, on screen, away from the
    // middle of the shape, toward the edge.
    const auto looksFree = [&](const CubeObject& cube, engine::Vec2 pixel) {
        const engine::Node& node = cube.GetNode();
        const engine::Quat turn =
            node.Parent() != nullptr ? node.Parent()->WorldRotation() : engine::Quat(1.0f, 0.0f, 0.0f, 0.0f);
        const engine::Vec3 from = camera->WorldToScreenPoint(node.WorldPosition());
        const engine::Vec3 to =
            camera->WorldToScreenPoint(node.WorldPosition() + turn * DirectionVector(cube.Type()));
        const engine::Vec2 along{to.x - from.x, to.y - from.y};
        // The arrow is one world unit long; most of it toward the camera reads as pointing out.
        const bool atPlayer = from.z - to.z > 0.7f;
        return atPlayer || glm::dot(along, pixel - middle) > 0.0f;
    };
    std::vector<std::pair<CubeObject*, engine::Vec2>> blocked;
    for (const auto& [cube, pixel] : shown) {
        if (!cube->tutorLocked && !controller.ProcessPath(*cube).empty() && looksFree(*cube, pixel))
            blocked.emplace_back(cube, pixel);
    }
    if (blocked.empty()) return false;
    const auto pick =
        std::min(blocked.size() - 1, static_cast<std::size_t>(Draw() * static_cast<double>(blocked.size())));
    auto [cube, pixel] = blocked[pick];
    const auto cell = cube->Position;
    NoteTap(*cube);
    engine_.Input().PointerDown(0, pixel);
    engine_.Input().PointerUp(0, pixel);
    ++taps_;
    Say("  tap (%d %d %d) in haste: it is blocked\n", cell.x, cell.y, cell.z);
    return true;
}

bool HeadlessPlayer::PlayStyledMove(GameController& controller, int& turns) {
    const StyleHabits& habits = style_ == Style::Hasty ? kHasty : kCareful;
    auto& model = app_.Project().Resolve<GameDataModel>();
    Wait(habits.look);
    // The countdown may run out, or an ad come, while the player looks: the loop answers it first.
    if (PopupOrAdShows()) return true;
    if (habits.misjudgement > 0.0 && Draw() < habits.misjudgement && TapVisibleBlockedCube()) {
        Wait(0.25f);
        return true;
    }
    if (TapVisibleFreeCube()) {
        turns = 0;
        Wait(0.25f);
        return true;
    }
    auto* hintButton = app_.GameScene().FindComponent<HintButton>();
    const bool hintLocked = hintButton != nullptr && hintButton->locked;
    // With no hint to be had, a player looks round the shape longer before it gives up.
    const bool turnOn = hintLocked || NoWayToAHint();
    if (turns < habits.turnsBeforeHint || (turnOn && turns < kTurnsBeforeGivingUp)) {
        TurnShape();
        ++turns;
        return true;
    }
    if (hintLocked) return Stop("no free cube showed from any side tried and the hint is locked");
    if (model.Hints() <= 0) {
        // The booster popup opens; the loop answers it.
        Say("  no free cube shows and no hint is left: ask for more\n");
        return PressHint() || Stop("the hint button cannot be reached");
    }
    Say("  no free cube shows: use a hint (%d left)\n", model.Hints() - 1);
    if (!PressHint()) return Stop("the hint button cannot be reached");
    ++hints_;
    turns = 0;
    // The cube to turn around, looked for on screen; the first shown one when it never shows.
    if (CubeObject* cube = ChooseHintCube(controller); cube != nullptr && TapCube(*cube)) {
        Wait(0.25f);
        return true;
    }
    // A popup that opened while the player turned the shape to find that cube covers it: the loop
    // answers the popup first, and the hint waits on the next tap.
    if (PopupOrAdShows()) return true;
    const auto shown = ShownCubes();
    if (shown.empty()) return Stop("no cube shows on screen");
    NoteTap(*shown.front().first);
    engine_.Input().PointerDown(0, shown.front().second);
    engine_.Input().PointerUp(0, shown.front().second);
    ++taps_;
    Wait(0.25f);
    return true;
}

void HeadlessPlayer::Say(const char* format, ...) const {
    if (out_ == nullptr) return;
    va_list args;
    va_start(args, format);
    std::vfprintf(out_, format, args);
    va_end(args);
}

void HeadlessPlayer::Frame(float seconds) {
    if (onFrame) {
        onFrame(seconds);
    } else {
        engine_.Frame(seconds);
    }
}

void HeadlessPlayer::Wait(float seconds) {
    for (float t = 0.0f; t < seconds; t += kFrame) Frame(kFrame);
}

void HeadlessPlayer::Report() const {
    if (out_ == nullptr) return;
    auto& scene = app_.GameScene();
    const auto text = [&scene](const char* path) {
        engine::Node* node = scene.Find(path);
        auto* label = node != nullptr ? node->GetComponent<engine::Label>() : nullptr;
        return label != nullptr ? label->text : std::string();
    };
    Say("  [%s]  time %s  stars %s\n", text("Canvas/TopBar/LevelText").c_str(),
        text("Canvas/TopBar/Timer/TimerText").c_str(), text("Canvas/TopBar/Stars/StarsText").c_str());
}

bool HeadlessPlayer::TapVisibleFreeCube() {
    auto& controller = *app_.GameScene().FindComponent<GameController>();
    auto* camera = app_.GameScene().FindComponent<engine::Camera>(false);
    auto& input = engine_.Input();
    for (CubeObject* cube : std::vector<CubeObject*>(controller.allCubes)) {
        // A lesson holds back every cube but the one its hand points at.
        if (cube->tutorLocked || !controller.ProcessPath(*cube).empty()) continue;
        const engine::Vec3 p = camera->WorldToScreenPoint(cube->GetNode().WorldPosition());
        const engine::Vec2 pixel{p.x, p.y};
        if (input.Raycast(pixel).node.Get() != &cube->GetNode()) continue;  // hidden behind another
        const auto cell = cube->Position;
        const auto arrow = ToString(cube->Type());
        NoteTap(*cube);
        input.PointerDown(0, pixel);
        input.PointerUp(0, pixel);
        ++taps_;
        Say("  tap (%d %d %d) %s at %.0f,%.0f: it flies off\n", cell.x, cell.y, cell.z, arrow.data(), pixel.x,
            pixel.y);
        return true;
    }
    return false;
}

bool HeadlessPlayer::TapControl(engine::Node& control) {
    if (!control.ActiveInHierarchy()) return false;
    auto* rect = control.GetComponent<engine::RectTransform>();
    auto* canvas = engine::Canvas::Of(control);
    if (rect == nullptr || canvas == nullptr) return false;
    auto& input = engine_.Input();
    const engine::Vec2 pixel = canvas->CanvasToScreen(rect->WorldRect().Center(), input.ScreenSize());
    engine::Node* hit = input.Raycast(pixel).node.Get();
    if (hit == nullptr || (hit != &control && !hit->IsDescendantOf(&control))) return false;
    input.PointerDown(0, pixel);
    input.PointerUp(0, pixel);
    Frame(kFrame);
    return true;
}

bool HeadlessPlayer::PressHint() {
    auto* hint = app_.GameScene().FindComponent<HintButton>();
    return hint != nullptr && TapControl(hint->GetNode());
}

bool HeadlessPlayer::FollowLesson() {
    auto& scene = app_.GameScene();
    auto& controller = *scene.FindComponent<GameController>();
    // The turning lesson: one drag anywhere.
    if (engine::Node* catcher = scene.Find("Canvas/Tutorial/DragCatcher");
        catcher != nullptr && catcher->ActiveInHierarchy()) {
        Say("  the lesson asks for a drag\n");
        TurnShape();
        return true;
    }
    // A control lifted above the shade, with an arrow at it: the lesson wants it pressed.
    if (engine::Node* layer = scene.Find("Canvas/Tutorial/Layer");
        layer != nullptr && layer->ActiveInHierarchy()) {
        const bool held = app_.Project().Resolve<GameDataModel>().Hints() > 0;
        if (engine::Node* lifted = layer->Find("HintButton"); lifted != nullptr && TapControl(*lifted)) {
            Say("  the lesson points at the hint button: press it\n");
            if (held) ++hints_;  // with none held the press opens the offer
            Wait(0.25f);
            return true;
        }
    }
    // The hand points at one cube, the only one that takes a tap.
    if (engine::Node* hand = scene.Find("Canvas/Tutorial/TapIndicator");
        hand != nullptr && hand->ActiveInHierarchy()) {
        auto* camera = scene.FindComponent<engine::Camera>(false);
        for (CubeObject* cube : controller.allCubes) {
            if (cube->tutorLocked) continue;
            const engine::Vec3 p = camera->WorldToScreenPoint(cube->GetNode().WorldPosition());
            const engine::Vec2 pixel{p.x, p.y};
            if (engine_.Input().Raycast(pixel).node.Get() != &cube->GetNode()) continue;
            const auto cell = cube->Position;
            NoteTap(*cube);
            engine_.Input().PointerDown(0, pixel);
            engine_.Input().PointerUp(0, pixel);
            ++taps_;
            Say("  the lesson's hand points at (%d %d %d): tap it\n", cell.x, cell.y, cell.z);
            Wait(0.25f);
            return true;
        }
    }
    return false;
}

void HeadlessPlayer::Drag(engine::Vec2 by) {
    auto& input = engine_.Input();
    // Low on the screen, left of the boosters: the background, under no control.
    const engine::Vec2 from{80.0f, 1650.0f};
    input.PointerDown(0, from);
    for (int i = 1; i <= 12; ++i) {
        input.PointerMove(0, from + by * (static_cast<float>(i) / 12.0f));
        Frame(kFrame);
    }
    input.PointerUp(0, from + by);
}

void HeadlessPlayer::Pinch(float spread) {
    auto& input = engine_.Input();
    const engine::Vec2 middle = input.ScreenSize() * 0.5f;
    const float gap = 200.0f;
    auto fingers = [&](float t) {
        const float half = gap * 0.5f * (1.0f + (spread - 1.0f) * t);
        return std::pair{middle - engine::Vec2(half, 0.0f), middle + engine::Vec2(half, 0.0f)};
    };
    input.PointerDown(0, fingers(0.0f).first);
    input.PointerDown(1, fingers(0.0f).second);
    for (int i = 1; i <= 12; ++i) {
        const auto [a, b] = fingers(static_cast<float>(i) / 12.0f);
        input.PointerMove(0, a);
        input.PointerMove(1, b);
        Frame(kFrame);
    }
    const auto [a, b] = fingers(1.0f);
    input.PointerUp(1, b);
    input.PointerUp(0, a);
}

void HeadlessPlayer::TurnShape() {
    Drag({300.0f, -120.0f});
    ++turns_;
    Wait(0.5f);
    Say("  drag across the background: the shape turns\n");
}

bool HeadlessPlayer::TapShowing(CubeObject& cube) {
    auto* camera = app_.GameScene().FindComponent<engine::Camera>(false);
    auto& input = engine_.Input();
    const engine::Vec3 p = camera->WorldToScreenPoint(cube.GetNode().WorldPosition());
    const engine::Vec2 pixel{p.x, p.y};
    if (input.Raycast(pixel).node.Get() != &cube.GetNode()) return false;
    const engine::IVec3 cell = cube.Position;
    NoteTap(cube);
    input.PointerDown(0, pixel);
    input.PointerUp(0, pixel);
    ++taps_;
    Say("  tap (%d %d %d) at %.0f,%.0f\n", cell.x, cell.y, cell.z, pixel.x, pixel.y);
    return true;
}

bool HeadlessPlayer::TapCube(CubeObject& cube) {
    auto& controller = *app_.GameScene().FindComponent<GameController>();
    const engine::IVec3 cell = cube.Position;
    for (int turns = 0; turns <= 8; ++turns) {
        // Turning moves no cube from its cell: look it up there again all the same.
        CubeObject* now = controller.objectsMatrix.At(cell.x, cell.y, cell.z);
        if (now == nullptr) return false;
        if (TapShowing(*now)) return true;
        if (turns < 8) TurnShape();
    }
    return false;
}

bool HeadlessPlayer::PlayLevel() {
    LevelReport report;
    auto& model = app_.Project().Resolve<GameDataModel>();
    // The way on from the last win may build the next level a few frames later (after a chest's
    // prize, say): the player looks once it stands.
    auto* controller = app_.GameScene().FindComponent<GameController>();
    for (int frame = 0; frame < 600 && controller->allCubes.empty(); ++frame) Frame(kFrame);
    report.level = model.Level();
    report.cubes = static_cast<int>(controller->allCubes.size());
    taps_ = 0;
    hints_ = 0;
    blockedTaps_ = 0;
    turns_ = 0;
    timedOut_ = false;
    waitsForVideo_ = 0;
    askedForCoins_ = false;
    lacked_.clear();
    stop_.clear();
    const float start = engine_.GetClock().Time();
    report.won = PlayLevel(report);
    report.taps = taps_;
    report.hintsUsed = hints_;
    report.blockedTaps = blockedTaps_;
    report.turns = turns_;
    report.timedOut = timedOut_;
    report.coins = model.GetCoins();
    report.gameSeconds = engine_.GetClock().Time() - start;
    report.stop = stop_;
    report.lacked = lacked_;
    if (onLevel) onLevel(report);
    return report.won;
}

bool HeadlessPlayer::PlayLevel(LevelReport& report) {
    auto& controller = *app_.GameScene().FindComponent<GameController>();
    auto& model = app_.Project().Resolve<GameDataModel>();
    Say("Level %d: %zu cubes, arrows from seed %d\n", model.Level(), controller.allCubes.size(),
        controller.LevelSeed);
    Report();
    int turns = 0;
    for (int step = 0; step < 5000; ++step) {
        PopupsManager* popups = PopupsManager::Instance.Get();
        if (!AdOnScreen() && popups != nullptr && popups->IsShowed<VictoryPopup>()) {
            Report();
            auto* victory = app_.GameScene().FindComponent<VictoryPopup>();
            report.stars = victory != nullptr ? victory->StarsCount : 0;
            Say("  won with %d stars\n", report.stars);
            // The player waits for the stars to fly, takes the multiplier when a video offers it
            // (unless it watches none), claims any chest that opens (doubling its prize first when
            // it watches every video), and otherwise goes on as soon as a next-level button shows.
            // A full stars chest closes the victory popup and its chest popup ends the level.
            auto* chest = app_.GameScene().FindComponent<ChestPopup>();
            bool multiplied = false;
            bool chestShown = false;
            bool doubled = false;
            for (int frame = 0; frame < 1800 && victory != nullptr &&
                                (popups->IsShowed<VictoryPopup>() || popups->IsShowed<ChestPopup>());
                 ++frame) {
                if (AdOnScreen()) {
                    Frame(kFrame);
                    continue;
                }
                // A win may open two chests, one after the other.
                if (const bool shown = popups->IsShowed<ChestPopup>(); shown != chestShown) {
                    chestShown = shown;
                    if (shown) ++report.chests;
                    doubled = false;
                }
                if (popups->IsTop<ChestPopup>()) {
                    if (videos == Videos::Every && !doubled && chest != nullptr && chest->x2Btn != nullptr &&
                        chest->x2Btn->IsInteractable()) {
                        Say("  a chest opened: watch a video to double its prize\n");
                        doubled = chest->x2Btn->Press();
                    } else if (chest != nullptr && chest->ReceiveBtn != nullptr &&
                               chest->ReceiveBtn->IsInteractable()) {
                        Say("  a chest opened: claim its prize\n");
                        chest->ReceiveBtn->Press();
                    }
                } else if (!popups->IsTop<VictoryPopup>()) {
                    Say("  a popup opened over the win; the player closes it\n");
                    popups->Hide(popups->OpenWindows().back());
                } else if (engine::Button* multiply = victory->MultiplyContainer != nullptr
                                                          ? victory->MultiplyContainer->MultiplyButton
                                                          : nullptr;
                           !multiplied && videos != Videos::Never && multiply != nullptr &&
                           multiply->IsInteractable()) {
                    Say("  a video is ready: multiply the stars\n");
                    multiplied = multiply->Press();
                } else {
                    for (engine::Button* next : {victory->NextLevel, victory->SecondNextLevel}) {
                        if (next == nullptr || !next->IsInteractable()) continue;
                        Say("  next level\n");
                        next->Press();
                        break;
                    }
                }
                Frame(kFrame);
            }
            if (popups->IsShowed<VictoryPopup>() || popups->IsShowed<ChestPopup>()) {
                return Stop("the win never offered a way on");
            }
            // What the store now holds for the chests, read back as the next run would.
            auto& store = app_.Project().Resolve<engine::KeyValueStore>();
            const auto stored = [&store](std::string_view key) { return store.GetInt(key, -1); };
            Say("  stored: level %d, stars chest %d of %d, level chest %d of 5, coins %d, hints %d\n",
                stored(GamePrefs::LEVEL), stored(StarsChestModel::STARS_CHEST_VALUE),
                app_.Project().Resolve<StarsChestModel>().GetMaxValue(), stored(GamePrefs::GIFT_PROGRESS),
                stored(GamePrefs::COINS), stored(GamePrefs::HINTS));
            return true;
        }
        if (!PlayMove(report, turns)) return false;
    }
    return Stop("the level went on for too many moves");
}

bool HeadlessPlayer::ClearTo(std::size_t remaining) {
    stop_.clear();
    LevelReport report;
    auto* controller = app_.GameScene().FindComponent<GameController>();
    int turns = 0;
    for (int step = 0; step < 5000; ++step) {
        PopupsManager* popups = PopupsManager::Instance.Get();
        if (controller->allCubes.size() <= remaining) return true;
        if (popups != nullptr && popups->IsShowed<VictoryPopup>()) return true;
        if (!PlayMove(report, turns)) return false;
    }
    return Stop("the level went on for too many moves");
}

bool HeadlessPlayer::PlayMove(LevelReport& report, int& turns) {
    auto& controller = *app_.GameScene().FindComponent<GameController>();
    auto& model = app_.Project().Resolve<GameDataModel>();
    if (AdOnScreen()) {
        Wait(0.25f);  // the player watches the ad out (the simulated viewer ends it)
        return true;
    }
    PopupsManager* popups = PopupsManager::Instance.Get();
    if (popups != nullptr && !popups->OpenWindows().empty()) return AnswerPopup(report);
    if (controller.allCubes.empty()) {
        Wait(0.1f);  // the last cubes are still flying
        return true;
    }
    if (FollowLesson()) {
        turns = 0;
        return true;
    }
    if (style_ != Style::Patient) return PlayStyledMove(controller, turns);
    if (TapVisibleFreeCube()) {
        turns = 0;
        Wait(0.25f);
        return true;
    }
    const bool anyFree =
        std::any_of(controller.allCubes.begin(), controller.allCubes.end(),
                    [&controller](CubeObject* c) { return controller.ProcessPath(*c).empty(); });
    if (anyFree && turns < 8) {
        TurnShape();
        ++turns;
        return true;
    }
    if (!anyFree) {
        // Every cube is blocked: the hint turns the next tapped cube around. With none left
        // the hint opens the booster popup, which the loop above answers.
        auto* hintButton = app_.GameScene().FindComponent<HintButton>();
        if (hintButton != nullptr && hintButton->locked) {
            return Stop("every cube is blocked and the hint is locked on this level");
        }
        if (model.Hints() <= 0) {
            Say("  every cube is blocked and no hint is left: ask for more\n");
            if (!PressHint()) {
                return Stop("the hint button cannot be reached");
            }
            return true;
        }
        Say("  every cube is blocked: use a hint (%d left)\n", model.Hints() - 1);
        if (!PressHint()) {
            return Stop("the hint button cannot be reached");
        }
        CubeObject* cube = ChooseHintCube(controller);
        engine::PointerEventData tap;
        NoteTap(*cube);
        cube->OnPointerClick(tap);
        ++taps_;
        ++hints_;
        Wait(0.25f);
        return true;
    }
    // Free cubes exist but none shows from any side tried: reach one directly.
    CubeObject* hidden = nullptr;
    for (CubeObject* c : controller.allCubes) {
        if (controller.ProcessPath(*c).empty()) hidden = c;
    }
    Say("  tap (%d %d %d), free but hidden from every side tried\n", hidden->Position.x, hidden->Position.y,
        hidden->Position.z);
    engine::PointerEventData tap;
    NoteTap(*hidden);
    hidden->OnPointerClick(tap);
    ++taps_;
    turns = 0;
    Wait(0.25f);
    return true;
}

CubeObject* HeadlessPlayer::ChooseHintCube(GameController& controller) {
    // A careful player turns around a cube whose way back is free, and of those the one whose
    // leaving frees the most cubes after it; the level's own solver knows that rule.
    const auto& cubes = controller.allCubes;
    const CubeGrid& grid = controller.objectsMatrix;
    LevelShapeDataDimension grown;
    grown.width = grid.Width();
    grown.height = grid.Height();
    grown.depth = grid.Depth();
    std::vector<ArrowLayout::Cell> cells;
    std::vector<CubeDirectionType> directions;
    cells.reserve(cubes.size());
    directions.reserve(cubes.size());
    for (const CubeObject* c : cubes) {
        cells.push_back({c->Position.x, c->Position.y, c->Position.z});
        directions.push_back(c->Type());
    }
    const HintSolver solver(grown, std::move(cells), std::move(directions));
    const std::optional<std::size_t> turn = solver.Fault().empty() ? solver.NextCarefulTurn() : std::nullopt;
    return turn && *turn < cubes.size() ? cubes[*turn] : cubes.front();
}

bool HeadlessPlayer::PopupOrAdShows() const {
    PopupsManager* popups = PopupsManager::Instance.Get();
    return AdOnScreen() || (popups != nullptr && !popups->OpenWindows().empty());
}

bool HeadlessPlayer::AdOnScreen() const {
    auto* sdk = app_.Project().TryResolve<engine::IAdsMediation>();
    auto* simulated = dynamic_cast<platform::SimulatedAdsMediation*>(sdk);
    return simulated != nullptr && simulated->IsShowingAd();
}

bool HeadlessPlayer::Stop(const char* why) {
    stop_ = why;
    Say("  %s\n", why);
    return false;
}

bool HeadlessPlayer::Press(engine::Button* button, const char* what) {
    if (button == nullptr || !button->IsInteractable() || !button->GetNode().ActiveInHierarchy())
        return false;
    Say("  %s\n", what);
    button->Press();
    Frame(kFrame);
    return true;
}

bool HeadlessPlayer::AnswerPopup(LevelReport& /*report*/) {
    PopupsManager& popups = *PopupsManager::Instance.Get();
    Popup* top = popups.OpenWindows().back();
    auto& model = app_.Project().Resolve<GameDataModel>();
    // Popups come in with a short animation; a player answers once the buttons are there.
    if (auto* boosters = dynamic_cast<AddHintPopup*>(top);
        boosters != nullptr && videos != Videos::WhenItHelps)
        return AnswerHintOffer(*boosters);
    if (auto* boosters = dynamic_cast<AddHintPopup*>(top)) {
        // Out of hints: a pack for coins when they cover it, else one for a video, else stuck.
        if (model.Hints() > 0) {
            popups.Hide(boosters);  // bought: back to the level
            Frame(kFrame);
            return true;
        }
        const auto& meta = app_.Meta();
        if (model.GetCoins() >= meta.CostOfBuyingHints &&
            Press(boosters->BuyButton, "out of hints: buy a pack"))
            return true;
        // A video may still be loading: the player gives it a moment.
        for (float waited = 0.0f; waited < 2.0f; waited += 0.25f) {
            if (Press(boosters->WatchButton, "out of hints: watch a video for one")) {
                waitsForVideo_ = 0;
                Wait(0.5f);
                return true;
            }
            Wait(0.25f);
        }
        // Videos come only so often, and their wait runs on game time, which stands still under
        // the popup: the player closes it, waits in the level a little, and asks again.
        if (waitsForVideo_ < 12) {
            ++waitsForVideo_;
            if (!Press(boosters->CloseButton, "no video yet: close the offer and wait a little"))
                popups.Hide(top);
            Wait(5.0f);
            return true;
        }
        Say("  out of hints, and %d coins do not buy a pack of %d for %d\n", model.GetCoins(),
            meta.CountOfBuyingHints, meta.CostOfBuyingHints);
        return Stop("out of hints with no way to get more");
    }
    // A win that brings a new cube theme shows its cubes first; the claim leads to the victory.
    if (auto* tiles = dynamic_cast<NewTilesPopup*>(top)) {
        if (Press(tiles->ClaimButton, "new tiles: claim them")) return true;
        Wait(0.2f);
        return true;
    }
    if (auto* rate = dynamic_cast<RateUsPopup*>(top)) {
        if (Press(rate->CloseButton, "the game asks for a rating: later")) return true;
        Wait(0.2f);
        return true;
    }
    // Out of time, or failed: more time or a revive for coins or a video, else give up (the
    // level starts again).
    if (auto* timesUp = dynamic_cast<TimesUpPopup*>(top)) {
        if (stopWhenTimeIsUp) {
            timedOut_ = true;
            return Stop("time ran out");
        }
        if (videos != Videos::WhenItHelps) return AnswerTimesUp(*timesUp);
        if (Press(timesUp->BuyButton, "time is up: buy more time") ||
            Press(timesUp->WatchButton, "time is up: watch a video for more") ||
            Press(timesUp->CloseButton, "time is up: give up and start the level again"))
            return true;
        Wait(0.2f);
        return true;
    }
    if (auto* lose = dynamic_cast<LosePopup*>(top)) {
        if (videos == Videos::Every && Press(lose->WatchButton, "level failed: watch a video to revive"))
            return true;
        if (videos == Videos::Never) {
            if (Press(lose->BuyButton, "level failed: revive for coins") ||
                Press(lose->CloseButton, "level failed: start it again"))
                return true;
            Wait(0.2f);
            return true;
        }
        if (Press(lose->BuyButton, "level failed: revive for coins") ||
            Press(lose->WatchButton, "level failed: watch a video to revive") ||
            Press(lose->CloseButton, "level failed: start it again"))
            return true;
        Wait(0.2f);
        return true;
    }
    if (dynamic_cast<RevivePopup*>(top) != nullptr) {
        Wait(0.2f);  // it counts down to the lose popup on its own
        return true;
    }
    Say("  a popup opened; the player closes it\n");
    popups.Hide(top);
    Frame(kFrame);
    return true;
}

bool HeadlessPlayer::NoWayToAHint() const {
    auto& model = app_.Project().Resolve<GameDataModel>();
    return videos == Videos::Never && model.Hints() <= 0 && model.GetCoins() < app_.Meta().CostOfBuyingHints;
}

bool HeadlessPlayer::AnswerHintOffer(AddHintPopup& offer) {
    PopupsManager& popups = *PopupsManager::Instance.Get();
    auto& model = app_.Project().Resolve<GameDataModel>();
    const auto& meta = app_.Meta();
    if (model.Hints() > 0) {
        popups.Hide(&offer);  // bought or watched for: back to the level
        Frame(kFrame);
        return true;
    }
    const auto leave = [&](const char* why, float wait) {
        ++waitsForVideo_;
        if (!Press(offer.CloseButton, why)) popups.Hide(&offer);
        Wait(wait);
        return true;
    };
    if (videos == Videos::Every) {
        // Both videos of the offer stand on one ready video, and the offer shows no other until it
        // opens again: the player watches for coins, then closes it and asks again for the hint.
        if (!askedForCoins_ && Press(offer.GetMoneyButton, "out of hints: first watch a video for coins")) {
            askedForCoins_ = true;
            return true;
        }
        // The next video may still be loading: the player gives it a moment.
        for (float waited = 0.0f; waited < 2.0f; waited += 0.25f) {
            if (Press(offer.WatchButton, "out of hints: watch a video for one")) {
                waitsForVideo_ = 0;
                askedForCoins_ = false;
                Wait(0.5f);
                return true;
            }
            Wait(0.25f);
        }
        if (askedForCoins_ && waitsForVideo_ < 12)
            return leave("the video for a hint is gone with the one for coins: close the offer and ask again",
                         1.0f);
    }
    if (model.GetCoins() >= meta.CostOfBuyingHints && Press(offer.BuyButton, "out of hints: buy a pack")) {
        askedForCoins_ = false;
        return true;
    }
    // As in the offer's answer above: videos come only so often, so the player waits in the level.
    if (videos == Videos::Every && waitsForVideo_ < 12)
        return leave("no video yet: close the offer and wait a little", 5.0f);
    Say("  out of hints, and %d coins do not buy a pack of %d for %d\n", model.GetCoins(),
        meta.CountOfBuyingHints, meta.CostOfBuyingHints);
    lacked_ = "hint";
    popups.Hide(&offer);
    Frame(kFrame);
    return Stop(videos == Videos::Never
                    ? "out of hints, too few coins for a pack, and no video for this player"
                    : "out of hints, too few coins for a pack, and no video came");
}

bool HeadlessPlayer::AnswerTimesUp(TimesUpPopup& timesUp) {
    // Closing this popup gives up the level, so the player cannot come back to it for a second
    // video: one who watches every video watches for the time (the coins video goes with it).
    if (videos == Videos::Every) {
        for (float waited = 0.0f; waited < 2.0f; waited += 0.25f) {
            if (Press(timesUp.WatchButton, "time is up: watch a video for more")) return true;
            Wait(0.25f);
        }
    }
    if (Press(timesUp.BuyButton, "time is up: buy more time")) return true;
    // No more time to be had: the player gives up, and the game sets the level up again.
    if (!Press(timesUp.CloseButton, "time is up and no more to be had: give up")) {
        Wait(0.2f);  // the give-up button shows a moment after the popup
        return true;
    }
    timedOut_ = true;
    lacked_ = "time";
    return Stop(videos == Videos::Never ? "time ran out, too few coins for more, and no video for this player"
                                        : "time ran out, too few coins for more, and no video came");
}

bool HeadlessPlayer::PassLoading() {
    Frame(kFrame);  // the first frame starts the loading scene
    bool asked = false;
    // The bar takes a few seconds; a minute without the game scene means the flow is stuck.
    for (int frame = 0; frame < 3600 && !app_.InGameScene(); ++frame) {
        PopupsManager* popups = PopupsManager::Instance.Get();
        if (!asked && popups != nullptr && popups->IsShowed<GDPRPopup>()) {
            Wait(0.5f);  // its entrance
            engine::Node* accept = app_.CurrentScene().Find("Canvas/Popups/GDPRPopup/AcceptButton");
            if (accept == nullptr || !TapControl(*accept)) {
                Say("The consent popup's accept button cannot be reached\n");
                return false;
            }
            Say("The game asks for consent to ads: accept\n");
            asked = true;
            continue;
        }
        Frame(kFrame);
    }
    if (!app_.InGameScene()) {
        Say("The loading scene never opened the game\n");
        return false;
    }
    return true;
}

bool HeadlessPlayer::Play(int levels) {
    // Passing the loading scene sets up the stored level.
    if (!PassLoading()) return false;
    for (int i = 0; i < levels; ++i) {
        if (!PlayLevel()) return false;
    }
    return true;
}

}  // namespace unstack
