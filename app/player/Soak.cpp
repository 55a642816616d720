/*
 * Plays a headless game with random input and checks after each event that rules which should hold
 * whatever the player does still hold. Start builds the game from a seed, hooks into its win
 * signal and its ads, and gets past the loading scene; after that a caller repeats Step, which
 * throws one event and then runs the checks. The checks compare two views of the same fact: list
 * and grid, model and store, popups and pause, level and wins, ads asked and answered. Wins are
 * counted by a signal handler while frames run, and CheckLevel spends them later. The reminders
 * check is the exception to the order: it runs in the middle of the focus event, while the game is
 * away.
 */
#include "app/player/Soak.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <set>
#include <vector>

#include "app/player/CountingAdsMediation.h"
#include "app/player/HeadlessGame.h"
#include "app/player/HeadlessPlayer.h"
#include "engine/Engine.h"
#include "engine/core/EnumNames.h"
#include "engine/di/DiContainer.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/AdsService.h"
#include "game/boot/GameApplication.h"
#include "game/cubes/CubeObject.h"
#include "game/data/GameDataModel.h"
#include "game/data/GameMeta.h"
#include "game/data/GamePrefs.h"
#include "game/hud/InterstitialSplash.h"
#include "game/level/GameController.h"
#include "game/popups/DeveloperPopup.h"
#include "game/popups/PopupsManager.h"
#include "game/scenes/GameScene.h"
#include "game/signals/StatisticsSignals.h"
#include "platform/ads/SimulatedAdsMediation.h"
#include "platform/notifications/StoredLocalNotifications.h"

namespace unstack {

namespace {

// The step of Frames, and the single frame that closes each event in Throw.
constexpr float kFrame = 1.0f / 60.0f;
// Answers may come this much later than the network's own longest wait: a frame or two, and a
// jump of the clock lands on the far side of a deadline.
constexpr double kAnswerSlack = 1.0;

// Prints "(1 0 2)", for event and fault texts. This is not the "1,0,2" form that a replay step is
// written in.
std::string Cell(const engine::IVec3& c) {
    return "(" + std::to_string(c.x) + " " + std::to_string(c.y) + " " + std::to_string(c.z) + ")";
}

// The network's whole ad node tree: its views take taps over any popup, as a real SDK's do.
bool InAdView(const engine::Node& node) {
    // Climbs to the root, so a view at any depth of the network's tree is recognised, and the root
    // itself too.
    const engine::Node* n = &node;
    while (n->Parent() != nullptr) n = n->Parent();
    return n->Name() == "AdNetwork";
}

// Every text here is a literal, so each name is terminated for Soak::Name's callers.
constexpr auto kEventKindNames = engine::MakeEnumNames<Soak::EventKind>({
    {Soak::EventKind::TapPoint, "tap"},
    {Soak::EventKind::TapCube, "cube tap"},
    {Soak::EventKind::Drag, "drag"},
    {Soak::EventKind::PressButton, "button"},
    {Soak::EventKind::AnswerPopup, "popup answer"},
    {Soak::EventKind::Focus, "focus"},
    {Soak::EventKind::AdAction, "ad"},
    {Soak::EventKind::Clock, "clock"},
});

}  // namespace

// The pointer refers to static text, so callers may keep it. A kind with no entry in the table,
// such as Count, gives "?".
const char* Soak::Name(EventKind kind) {
    return kEventKindNames.Name(kind, "?").data();
}

// Makes an ad network out of the seed alone, so the same seed meets the same network again. The
// draws are taken in a fixed order: one added or moved in the middle changes the settings drawn
// after it for the seeds already known.
platform::AdsSimulatorSettings Soak::DrawAdSettings(std::uint64_t seed) {
    // A generator of its own, with a seed unlike the one random_ gets: the number of draws made
    // here does not shift the events, and the two do not run through the same sequence.
    engine::Random draw(seed ^ 0xA5A5A5A5u);
    platform::AdsSimulatorSettings ads;
    ads.seed = seed;
    ads.interstitialFill = draw.Value();
    ads.rewardedFill = draw.Value();
    ads.minLoadLatency = draw.Range(0.0f, 1.0f);
    // Built on top of the minimum, so the range cannot turn over: a minimum of 0.5 and a draw of
    // 3.0 give 3.5. CheckAds derives its load deadline from this maximum.
    ads.maxLoadLatency = ads.minLoadLatency + draw.Range(0.0f, 4.0f);
    ads.loadFailureRate = 0.5 * draw.Value();
    ads.displayFailureRate = 0.3 * draw.Value();
    ads.simulatedViewer = true;
    ads.viewer = {draw.Value(), draw.Value(), draw.Value()};
    // Three draws of zero would leave the viewer no outcome to choose, so watching gets all the
    // weight.
    if (ads.viewer.Total() <= 0.0) ads.viewer.watch = 1.0;
    ads.adLength = draw.Range(1.0f, 8.0f);
    // Bounded by the ad's own length, so an ad can be closed at its end at the latest.
    ads.closeAfter = draw.Range(0.0f, ads.adLength);
    ads.banner = draw.Value() < 0.5f;
    return ads;
}

// Returns null with the reason in error when the game does not start or does not get past loading.
// The callbacks hold a plain pointer to the Soak; it stays good when the unique_ptr is handed on,
// because the object itself does not move. The clock, the ad settings and the callbacks must be in
// place before HeadlessGame::Start, which takes them in its options.
std::unique_ptr<Soak> Soak::Start(const Options& options, std::string& error) {
    std::unique_ptr<Soak> soak(new Soak());
    Soak* self = soak.get();
    soak->random_.Seed(options.seed);
    soak->ads_ = DrawAdSettings(options.seed);
    HeadlessGame::Options game{options.dataDir, options.contentDir, options.seed, soak->ads_, {}, {}};
    game.wallClock = &soak->wallClock_;
    soak->dataDir_ = options.dataDir;
    game.sceneLoaded = [self](engine::Scene& scene, engine::DiContainer& scope) {
        // The win signal is listened for on the game scene's own bus; other scenes are passed
        // over.
        if (scene.Name() != GameScene::kName) return;
        scope.Bus().Subscribe<StatisticsLevelFinishSignal>(
            std::function<void(const StatisticsLevelFinishSignal&)>([self](const auto& s) {
                // Lost or abandoned levels pay for no move of the level, so they are not counted.
                if (s.result != LevelResult::win) return;
                ++self->wins_;
                // A balance, unlike the running total above it: CheckLevel takes from it as the
                // level moves on.
                ++self->winsToSpend_;
                // Counted per level so that CheckLevel can tell one level won twice from two
                // levels won once.
                ++self->winsOfLevel_[s.level];
            }));
    };
    game.wrapAds =
        [self](std::unique_ptr<engine::IAdsMediation> inner) -> std::unique_ptr<engine::IAdsMediation> {
        // The time is fetched through game_ at each call and not captured here, because game_ is
        // set only when HeadlessGame::Start returns.
        auto counting = std::make_unique<CountingAdsMediation>(std::move(inner), [self] {
            return static_cast<double>(self->game_->Engine().GetClock().UnscaledTime());
        });
        // Ownership goes to the caller with the return; this plain pointer is kept so that
        // CheckAds can read the books and Throw can reach the network inside.
        self->counting_ = counting.get();
        return counting;
    };
    soak->game_ = HeadlessGame::Start(game, error);
    if (!soak->game_) return nullptr;
    HeadlessPlayer player(soak->game_->Engine(), soak->game_->App(), nullptr);
    if (!player.PassLoading()) {
        error = "the loading scene never opened the game";
        return nullptr;
    }
    // CheckLevel counts from the level the game came up with, which saved data may have put well
    // past the first.
    soak->lastLevel_ = soak->game_->App().Project().Resolve<GameDataModel>().Level();
    return soak;
}

Soak::~Soak() = default;

// Both clocks move here and nowhere else in this code, apart from the calendar jumps in Throw. The
// calendar goes first, so what runs inside the engine's frame already sees the new time.
void Soak::Frame(float seconds) {
    // The calendar goes on by the whole gap; the engine counts at most a frame's worth of it.
    wallClock_.Advance(seconds);
    game_->Engine().Frame(seconds);
    PopupsManager* popups = PopupsManager::Instance.Get();
    // Looked at in every frame because the popup may open and close again within one event. It is
    // only ever set here; Step clears it before the next event.
    if (popups != nullptr && popups->IsShowed<DeveloperPopup>()) developerPopupSeen_ = true;
}

// Rounds up to whole frames: 0.02 s runs two of them, and zero runs none.
void Soak::Frames(float seconds) {
    for (float t = 0.0f; t < seconds; t += kFrame) Frame(kFrame);
}

engine::Vec2 Soak::RandomPoint() {
    const engine::Vec2 screen = game_->Engine().Input().ScreenSize();
    // Braces fix the order of the two draws, x before y, so a seed gives the same point with any
    // compiler.
    return {random_.Range(0.0f, screen.x), random_.Range(0.0f, screen.y)};
}

// Press and release come at one point with no frame between them. The caller runs the frames that
// follow.
void Soak::Tap(engine::Vec2 pixel) {
    auto& input = game_->Engine().Input();
    input.PointerDown(0, pixel);
    input.PointerUp(0, pixel);
}

// Taps the middle of the control on the screen and does not call the button directly, so whatever
// lies over it takes the tap, as with a finger. A control with no rect or canvas gets no tap, and
// lastEvent_ keeps the plain name of the kind.
void Soak::TapControl(engine::Node& control, const char* what) {
    auto* rect = control.GetComponent<engine::RectTransform>();
    auto* canvas = engine::Canvas::Of(control);
    if (rect == nullptr || canvas == nullptr) return;
    auto& input = game_->Engine().Input();
    const engine::Vec2 pixel = canvas->CanvasToScreen(rect->WorldRect().Center(), input.ScreenSize());
    Tap(pixel);
    lastEvent_ = std::string(what) + " " + control.Path();
}

// Picks one kind of event by weight, carries it out and runs a closing frame. An event that finds
// nothing to act on, such as a cube tap outside the game scene, falls through to that frame.
void Soak::Throw() {
    auto& engine = game_->Engine();
    auto& app = game_->App();
    // Weights: mostly what a player's fingers do, now and then the device and the network.
    static constexpr int kWeights[kEventKinds] = {20, 20, 10, 20, 12, 4, 6, 8};
    int total = 0;
    for (int w : kWeights) total += w;
    // The weights add up to 100 and the upper end is left out, so the pick is 0 to 99. The loop
    // below takes weights off until the rest fits: 45 becomes 25, then 5, which is under 10, so k
    // stops at 2. The weights must therefore stand in the order of EventKind.
    int pick = random_.Range(0, total);
    std::size_t k = 0;
    while (pick >= kWeights[k]) pick -= kWeights[k++];
    const auto kind = static_cast<EventKind>(k);
    // Counts what was picked, even if the event then finds nothing to do.
    ++kinds_[k];
    // A default for the report; most cases below replace it with the details.
    lastEvent_ = Name(kind);
    auto* controller = app.InGameScene() ? app.GameScene().FindComponent<GameController>() : nullptr;

    switch (kind) {
        case EventKind::TapPoint: {
            const engine::Vec2 p = RandomPoint();
            Tap(p);
            lastEvent_ = "tap at " + std::to_string(static_cast<int>(p.x)) + "," +
                         std::to_string(static_cast<int>(p.y));
            break;
        }
        case EventKind::TapCube: {
            auto* camera = app.CurrentScene().FindComponent<engine::Camera>(false);
            if (controller == nullptr || camera == nullptr || controller->allCubes.empty()) break;
            // Half the taps go to a free cube, so that levels are won and the game moves on.
            std::vector<CubeObject*> cubes = controller->allCubes;
            // An empty ProcessPath is what counts as free. The filter works on a copy, leaving the
            // controller's list alone, and with no free cube the choice stays among them all.
            if (random_.Value() < 0.5f) {
                std::vector<CubeObject*> free;
                for (CubeObject* c : cubes) {
                    if (controller->ProcessPath(*c).empty()) free.push_back(c);
                }
                if (!free.empty()) cubes = std::move(free);
            }
            CubeObject* cube =
                cubes[static_cast<std::size_t>(random_.Range(0, static_cast<int>(cubes.size())))];
            const engine::Vec3 p = camera->WorldToScreenPoint(cube->GetNode().WorldPosition());
            // Written before the tap, while the cube is surely still there to be asked for its
            // position.
            lastEvent_ = "tap at the cube " + Cell(cube->Position);
            Tap({p.x, p.y});
            // Now and then a quick run of taps at free cubes, as a player who sees the way does:
            // without it random fingers rarely beat a countdown, and the later levels go untried.
            if (random_.Value() < 0.3f) {
                const int run = random_.Range(1, 30);
                int tapped = 0;
                for (; tapped < run && !controller->allCubes.empty(); ++tapped) {
                    // Lets the last tap take effect before the next cube is sought. The list is
                    // searched afresh each round, since a frame may have taken cubes out of it.
                    Frame(kFrame);
                    CubeObject* next = nullptr;
                    for (CubeObject* c : controller->allCubes) {
                        if (controller->ProcessPath(*c).empty()) {
                            next = c;
                            break;
                        }
                    }
                    // Cubes are left but none is free at this moment: the run ends early, and
                    // tapped holds the taps really made.
                    if (next == nullptr) break;
                    const engine::Vec3 q = camera->WorldToScreenPoint(next->GetNode().WorldPosition());
                    Tap({q.x, q.y});
                }
                lastEvent_ += " and " + std::to_string(tapped) + " more at free cubes";
            }
            break;
        }
        case EventKind::Drag: {
            auto& input = engine.Input();
            const engine::Vec2 from = RandomPoint();
            const engine::Vec2 to = RandomPoint();
            const int steps = random_.Range(1, 40);  // few steps: a fast flick; many: a slow drag
            const float length = random_.Value();    // a short nudge up to the whole way
            input.PointerDown(0, from);
            for (int i = 1; i <= steps; ++i) {
                // Spreads the way evenly over the frames: with 4 steps and a length of 0.5 the
                // moves reach 12.5, 25, 37.5 and 50 percent of the line.
                input.PointerMove(
                    0, from + (to - from) * (length * static_cast<float>(i) / static_cast<float>(steps)));
                Frame(kFrame);
            }
            // Released where the last move ended, so the release adds no movement of its own.
            input.PointerUp(0, from + (to - from) * length);
            lastEvent_ = "drag of " + std::to_string(steps) + " frames";
            break;
        }
        case EventKind::PressButton: {
            std::vector<engine::Button*> shown;
            // Takes buttons from the whole scene, also those under a popup, whose taps the popup
            // should stop.
            for (engine::Button* b : app.CurrentScene().FindComponents<engine::Button>(false)) {
                if (b->IsInteractable()) shown.push_back(b);
            }
            if (shown.empty()) break;
            engine::Button* b =
                shown[static_cast<std::size_t>(random_.Range(0, static_cast<int>(shown.size())))];
            TapControl(b->GetNode(), "press");
            break;
        }
        case EventKind::AnswerPopup: {
            PopupsManager* popups = PopupsManager::Instance.Get();
            if (popups == nullptr || popups->OpenWindows().empty()) break;
            // The last window in the list is the top one; CheckPause relies on the same order.
            engine::Node& top = popups->OpenWindows().back()->GetNode();
            std::vector<engine::Button*> buttons;
            for (engine::Button* b : app.CurrentScene().FindComponents<engine::Button>(false)) {
                if (b->IsInteractable() && b->GetNode().IsDescendantOf(&top)) buttons.push_back(b);
            }
            if (buttons.empty()) {
                Frames(0.25f);  // still coming in
                break;
            }
            TapControl(buttons[static_cast<std::size_t>(random_.Range(0, static_cast<int>(buttons.size())))]
                           ->GetNode(),
                       "answer");
            break;
        }
        case EventKind::Focus: {
            // Half the absences are under half a second, the others run from 1 to 30 s.
            const float away =
                random_.Value() < 0.5f ? random_.Range(0.0f, 0.5f) : random_.Range(1.0f, 30.0f);
            app.SetFocus(false);
            // Checked before any frame runs, so the calendar still shows the moment at which focus
            // was lost. The fault is parked because Throw returns nothing and the game must get
            // its focus back first; Step reports it.
            eventFault_ = CheckReminders();
            // An absence of 12 s runs as 2 s of ordinary frames and then a single frame of 10 s.
            Frames(std::min(away, 2.0f));
            if (away > 2.0f) Frame(away - 2.0f);
            app.SetFocus(true);
            lastEvent_ = "focus lost for " + std::to_string(away) + " s";
            break;
        }
        case EventKind::AdAction: {
            // Looks through the counting wrapper to the network inside. The cast gives null for a
            // network that is not the simulated one, and the event becomes a wait.
            auto* simulated = counting_ != nullptr
                                  ? dynamic_cast<platform::SimulatedAdsMediation*>(&counting_->Inner())
                                  : nullptr;
            if (simulated == nullptr || !simulated->IsShowingAd()) {
                Frames(0.5f);
                lastEvent_ = "no ad on screen: wait";
                break;
            }
            const bool click = random_.Value() < 0.5f;
            // A refusal is no fault: the ad may be too young to close. It is only noted in the
            // text.
            const bool done = click ? simulated->ClickAd() : simulated->CloseAd();
            lastEvent_ =
                std::string(click ? "click the ad" : "close the ad") + (done ? "" : " (not yet possible)");
            break;
        }
        case EventKind::Clock: {
            // Six times in ten ordinary frames, three in ten one long frame, and one in twenty
            // each for a long jump and for a change of the calendar alone.
            const float r = random_.Value();
            if (r < 0.6f) {
                const float s = random_.Range(0.0f, 3.0f);
                Frames(s);
                lastEvent_ = "wait " + std::to_string(s) + " s";
            } else if (r < 0.9f) {
                const float s = random_.Range(0.1f, 10.0f);
                Frame(s);
                lastEvent_ = "one frame of " + std::to_string(s) + " s";
            } else if (r < 0.95f) {
                const float s = random_.Range(10.0f, 3600.0f);
                Frame(s);
                lastEvent_ = "the clock jumps " + std::to_string(s) + " s";
            } else {
                // The device's calendar alone is set: back by hours or days, forward by days or
                // years, or put right again by a time sync. The game's own clock goes on.
                using std::chrono::days;
                using std::chrono::hours;
                // With the calendar off, 30 percent of the draws put it right, 20 set it back by 1
                // to 47 hours, 20 back by 2 to 59 days, 15 forward by up to 59 days and 15 forward
                // by 1 to 5 years. With no offset the first case cannot apply and its share goes
                // to the hours.
                const float u = random_.Value();
                std::chrono::seconds by{0};
                if (wallClock_.Offset() != by && u < 0.3f) {
                    by = -wallClock_.Offset();
                } else if (u < 0.5f) {
                    by = -hours(random_.Range(1, 48));
                } else if (u < 0.7f) {
                    by = -days(random_.Range(2, 60));
                } else if (u < 0.85f) {
                    by = days(random_.Range(1, 60));
                } else {
                    by = days(365 * random_.Range(1, 6));
                }
                wallClock_.Jump(by);
                lastEvent_ = "the calendar is set " + std::to_string(by.count()) + " s";
            }
            break;
        }
        case EventKind::Count:
            break;
    }
    // Gives the input just sent a frame to work before Check compares anything.
    Frame(kFrame);
}

// One event and its verdict. What belongs to a single event is cleared first, or a popup or fault
// from the last step would count again. A fault found during the event comes before those of
// Check.
std::optional<Soak::Fault> Soak::Step() {
    ++events_;
    developerPopupSeen_ = false;
    eventFault_.reset();
    Throw();
    if (eventFault_) return eventFault_;
    return Check();
}

// Stops at the first broken rule, so the later rules are not run in that step.
std::optional<Soak::Fault> Soak::Check() {
    for (auto rule :
         {&Soak::CheckGrid, &Soak::CheckStock, &Soak::CheckPause, &Soak::CheckLevel, &Soak::CheckAds}) {
        if (auto fault = (this->*rule)()) return fault;
    }
    return std::nullopt;
}

// Goes both ways: each listed cube must be in the grid at its own position, and each cube in the
// grid must be listed. One way alone would miss a cube left behind in the other.
std::optional<Soak::Fault> Soak::CheckGrid() {
    auto& app = game_->App();
    if (!app.InGameScene()) return std::nullopt;
    auto* controller = app.GameScene().FindComponent<GameController>();
    if (controller == nullptr) return std::nullopt;
    const CubeGrid& grid = controller->objectsMatrix;
    const auto& tweens = game_->Engine().Tweens();
    // Empty lists are not counted, so the number tells how often there was something to compare.
    if (!controller->allCubes.empty()) ++gridChecks_;
    std::set<const CubeObject*> listed(controller->allCubes.begin(), controller->allCubes.end());
    for (const CubeObject* cube : controller->allCubes) {
        const auto& p = cube->Position;
        if (grid.At(p.x, p.y, p.z) != cube)
            return Fault{"grid", "the cube at " + Cell(p) + " of the list is not in the grid there"};
        const engine::Node& node = cube->GetNode();
        // Only the test of the place on screen is skipped; a moving cube has already had to match
        // the grid.
        if (tweens.IsTweening(node)) continue;  // in flight, shaking or settling
        const engine::Vec3 off = node.LocalPosition() - controller->CellPlace(p);
        // The tolerance takes up rounding in the float positions.
        if (glm::length(off) > 1e-3f)
            return Fault{"grid", "the cube of " + Cell(p) + " stands " + std::to_string(glm::length(off)) +
                                     " away from its cell with nothing moving it"};
    }
    for (std::int32_t x = 0; x < grid.Width(); ++x) {
        for (std::int32_t y = 0; y < grid.Height(); ++y) {
            for (std::int32_t z = 0; z < grid.Depth(); ++z) {
                const CubeObject* cube = grid.At(x, y, z);
                if (cube == nullptr) continue;
                const engine::IVec3 cell{x, y, z};
                if (!listed.contains(cube))
                    return Fault{"grid", "the cell " + Cell(cell) + " holds a cube not in the list"};
                // Finds a cube that sits in two cells: with Position (1 0 0) and a second entry at
                // (2 0 0) it passes the loop over the list and fails here.
                if (cube->Position != cell)
                    return Fault{"grid",
                                 "the cell " + Cell(cell) + " holds the cube of " + Cell(cube->Position)};
            }
        }
    }
    return std::nullopt;
}

// Compares what the model holds in memory with what the store has after each event, so a change
// that reached only one of them shows at once.
std::optional<Soak::Fault> Soak::CheckStock() {
    auto& project = game_->App().Project();
    auto& model = project.Resolve<GameDataModel>();
    auto& store = project.Resolve<engine::KeyValueStore>();
    struct Value {
        std::string_view key;
        const char* name;
        std::int32_t held;
        bool balance;
    };
    // While the victory of level 7 is pending the model says 7 and the store 8, so the held value
    // is taken as 8. Balances must also not be negative; the level is spared that test.
    const Value values[] = {{GamePrefs::COINS, "coins", model.GetCoins(), true},
                            {GamePrefs::HINTS, "hints", model.Hints(), true},
                            {GamePrefs::UNDOS, "undos", model.Undos(), true},
                            // A won level's victory holds the won level while the store has
                            // the next one already.
                            {GamePrefs::LEVEL, "level", model.Level() + (model.WinPending() ? 1 : 0), false}};
    for (const Value& v : values) {
        if (v.balance && v.held < 0)
            return Fault{"stock", std::string(v.name) + " went negative: " + std::to_string(v.held)};
        // Asked before reading, so that a missing key is reported as missing and not as a wrong
        // number.
        if (!store.HasKey(v.key))
            return Fault{"stock", std::string(v.name) + " not in the store while the game holds " +
                                      std::to_string(v.held)};
        const std::int32_t stored = store.GetInt(v.key);
        if (stored != v.held)
            return Fault{"stock", std::string(v.name) + ": the store holds " + std::to_string(stored) +
                                      " and the game " + std::to_string(v.held)};
    }
    return std::nullopt;
}

// Two rules in turn: the game is paused exactly when something holds it, and with a popup open
// nothing beneath the top one can be tapped. The second part is left out when no popup is open.
std::optional<Soak::Fault> Soak::CheckPause() {
    auto& app = game_->App();
    if (!app.InGameScene()) return std::nullopt;
    auto& scene = app.GameScene();
    auto* controller = scene.FindComponent<GameController>();
    PopupsManager* popups = PopupsManager::Instance.Get();
    if (controller == nullptr || popups == nullptr) return std::nullopt;
    const auto& open = popups->OpenWindows();
    // The countdown before an interstitial pauses the game with no popup: it is a popup in all but name.
    const bool splash = scene.FindComponent<InterstitialSplash>(false) != nullptr;
    // An ad on screen holds the game whether or not a popup is open beneath it.
    const auto* ads = app.Project().TryResolve<AdsService>();
    const bool ad = ads != nullptr && ads->IsAdOnScreen();
    const bool shouldPause = !open.empty() || splash || ad;
    // Fails either way: running under a popup, or paused with nothing to hold it.
    if (controller->isPause != shouldPause)
        return Fault{"pause", std::string(controller->isPause ? "paused" : "running") + " with " +
                                  std::to_string(open.size()) + " popups open" +
                                  (splash ? " and the splash up" : "") + (ad ? " and an ad on screen" : "")};
    const float scale = game_->Engine().GetClock().TimeScale();
    // The flag and the clock must agree; any scale other than zero counts as running.
    if ((scale == 0.0f) != controller->isPause)
        return Fault{"pause", "game time scale " + std::to_string(scale) + " while " +
                                  (controller->isPause ? "paused" : "running")};
    if (open.empty()) return std::nullopt;
    ++popupChecks_;

    // Only the top popup takes input: no button elsewhere can be reached by a tap, nor a cube.
    const engine::Node& top = open.back()->GetNode();
    auto& input = game_->Engine().Input();
    for (engine::Button* b : scene.FindComponents<engine::Button>(false)) {
        engine::Node& node = b->GetNode();
        // Buttons of the top popup may take taps, and so may the ad network's views, which lie
        // over every popup.
        if (!b->IsInteractable() || node.IsDescendantOf(&top) || InAdView(node)) continue;
        auto* rect = node.GetComponent<engine::RectTransform>();
        auto* canvas = engine::Canvas::Of(node);
        if (rect == nullptr || canvas == nullptr) continue;
        const engine::Vec2 pixel = canvas->CanvasToScreen(rect->WorldRect().Center(), input.ScreenSize());
        engine::Node* hit = input.Raycast(pixel).node.Get();
        // A hit on a child counts as a hit on the button, since its label or icon may be what the
        // ray meets.
        if (hit != nullptr && (hit == &node || hit->IsDescendantOf(&node)))
            return Fault{"popup input", node.Path() + " takes taps under " + top.Name()};
    }
    auto* camera = scene.FindComponent<engine::Camera>(false);
    if (camera != nullptr && !controller->allCubes.empty()) {
        // One cube stands for all: the first in the list is tried.
        const engine::Vec3 p =
            camera->WorldToScreenPoint(controller->allCubes.front()->GetNode().WorldPosition());
        // A cube off the screen (the shape swung past its edge) is out of every finger's reach,
        // and the popup's backdrop covers only the screen.
        const engine::Vec2 screen = input.ScreenSize();
        // The far edges are outside: on a screen 1080 wide, x = 1079.5 is on it and x = 1080 is
        // not. A cube outside gets an empty hit in place of a raycast.
        const bool onScreen = p.x >= 0.0f && p.y >= 0.0f && p.x < screen.x && p.y < screen.y;
        const auto hit = onScreen ? input.Raycast({p.x, p.y}) : engine::InputRouter::Hit{};
        if (hit.kind == engine::InputRouter::HitKind::World)
            return Fault{"popup input", "a cube takes taps under " + top.Name()};
    }
    return std::nullopt;
}

// The level may not go back, may move on only as far as wins pay for, and may not be won twice
// before it moves. Besides checking, this keeps the books: it spends wins and remembers the level
// for the next step.
std::optional<Soak::Fault> Soak::CheckLevel() {
    const int level = game_->App().Project().Resolve<GameDataModel>().Level();
    for (const auto& [won, times] : winsOfLevel_) {
        if (times > 1)
            return Fault{"level",
                         "level " + std::to_string(won) + " was won " + std::to_string(times) + " times"};
    }
    if (developerPopupSeen_) {
        // The developer popup moves the level anywhere: the rule starts again from where it left it.
        lastLevel_ = level;
        winsToSpend_ = 0;
        winsOfLevel_.clear();
        return std::nullopt;
    }
    if (level < lastLevel_)
        return Fault{"level", "the level went back from " + std::to_string(lastLevel_) + " to " +
                                  std::to_string(level)};
    if (level > lastLevel_) {
        // From level 4 with one win to spend, 5 is allowed and leaves none; a move to 6 on that
        // one win is a fault. A win whose level has not moved yet stays in the balance for a later
        // step.
        if (level - lastLevel_ > winsToSpend_)
            return Fault{"level", "the level moved from " + std::to_string(lastLevel_) + " to " +
                                      std::to_string(level) + " on " + std::to_string(winsToSpend_) +
                                      " wins"};
        winsToSpend_ -= level - lastLevel_;
        lastLevel_ = level;
        // The tally of repeated wins covers the time spent on one level, so it starts again with
        // the new one.
        winsOfLevel_.clear();
    }
    return std::nullopt;
}

// Each request must be answered in time. The counting wrapper keeps the books and its own faults,
// which come first; here only the deadlines are added.
std::optional<Soak::Fault> Soak::CheckAds() {
    if (counting_ == nullptr) return std::nullopt;
    if (!counting_->Fault().empty()) return Fault{"ads", counting_->Fault()};
    // The same unscaled clock the wrapper stamps requests with, so a paused game does not stop the
    // deadlines.
    const double now = game_->Engine().GetClock().UnscaledTime();
    // A longest latency of 3.5 s makes a load overdue after 4.5 s.
    const double loadLimit = ads_.maxLoadLatency + kAnswerSlack;
    // The longest regular show is an ad watched to its end plus the delay before it closes.
    const double showLimit =
        ads_.adLength + platform::SimulatedAdsMediation::kWatchedCloseDelay + kAnswerSlack;
    for (auto format : {CountingAdsMediation::Format::Interstitial, CountingAdsMediation::Format::Rewarded}) {
        const auto& books = counting_->Of(format);
        const char* name = format == CountingAdsMediation::Format::Interstitial ? "interstitial" : "rewarded";
        // The time of asking matters only while an answer is owed.
        if (books.loadsOwed > 0 && now - books.loadAskedAt > loadLimit)
            return Fault{"ads", std::string(name) + ": a load unanswered after " +
                                    std::to_string(now - books.loadAskedAt) + " s"};
        if (books.showsOwed > 0 && now - books.showAskedAt > showLimit)
            return Fault{"ads", std::string(name) + ": a show neither failed nor closed after " +
                                    std::to_string(now - books.showAskedAt) + " s"};
    }
    return std::nullopt;
}

// Reads the reminders back from the file in the data directory, so it judges what was really
// stored. It has to run while focus is lost and before the calendar moves, since the times are
// held against now.
std::optional<Soak::Fault> Soak::CheckReminders() {
    const GameMeta& meta = game_->App().Project().Resolve<GameMeta>();
    int furthest = 0;
    for (const auto& time : meta.NotificationsTime) {
        // Empty entries have no day and are passed over; with none filled in, furthest stays 0.
        if (time) furthest = std::max(furthest, time->Day);
    }
    // A reminder moves at most a day for being too close and lies within its own day.
    const engine::LocalTime now = wallClock_.Now();
    // With a furthest day of 7 the limit is 9 days from now: one more for the move and one for the
    // hours within the day.
    const engine::LocalTime latest = now + std::chrono::days(furthest + 2);
    using platform::StoredLocalNotifications;
    const auto stored = StoredLocalNotifications::Read(StoredLocalNotifications::FileIn(dataDir_));
    if (!stored.error.empty()) return Fault{"reminders", stored.error};
    for (const auto& scheduled : stored.Notifications) {
        const engine::LocalTime fire = scheduled.Notification.FireTime;
        // A reminder due at this very moment counts as late; one exactly at the limit still
        // passes.
        if (fire <= now || fire > latest)
            return Fault{"reminders", "a reminder at " + StoredLocalNotifications::FormatTime(fire) +
                                          " scheduled at " + StoredLocalNotifications::FormatTime(now)};
    }
    // Comes after the times, so it catches what they cannot show: a reminder left out or scheduled
    // twice.
    if (stored.Notifications.size() != meta.NotificationsTime.size())
        return Fault{"reminders", std::to_string(stored.Notifications.size()) + " scheduled for " +
                                      std::to_string(meta.NotificationsTime.size()) + " reminder times"};
    return std::nullopt;
}

}  // namespace unstack
