/*
 * Plays a parsed script step by step against a headless game and stops at the first step that
 * fails. Run prints and marks states and checks expectations itself, and hands the other steps to
 * Do, which acts on the game through HeadlessPlayer or the engine's routers. Time passes through
 * Frame, which moves the calendar and the game together. Start builds the game and keeps borrowed
 * pointers to its store wrapper, its SQLite store and its ad network; Quit and Kill drop the game
 * and clear them. The ad settings, the calendar and the marks belong to the replay, so they carry
 * over from one game to the next.
 */
#include "app/player/Replay.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <tuple>
#include <utility>
#include <vector>

#include "app/player/HeadlessGame.h"
#include "app/player/HeadlessPlayer.h"
#include "engine/Engine.h"
#include "engine/core/TypeName.h"
#include "engine/di/DiContainer.h"
#include "engine/scene/Scene.h"
#include "engine/sdk/AdsMediation.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/AdsService.h"
#include "game/boot/GameApplication.h"
#include "game/cubes/CubeObject.h"
#include "game/cubes/ViewZoom.h"
#include "game/data/GameDataModel.h"
#include "game/data/StarsChestModel.h"
#include "game/data/Utils.h"
#include "game/hud/TopBar.h"
#include "game/level/GameController.h"
#include "game/popups/MultiplyContainer.h"
#include "game/popups/PopupsManager.h"
#include "game/popups/VictoryPopup.h"
#include "game/signals/CubeSignals.h"
#include "platform/ads/SimulatedAdsMediation.h"
#include "platform/content/DirectoryContentSource.h"
#include "platform/storage/SqliteStore.h"

namespace unstack {

namespace {

// The same rate stands as a plain 60 in the sums of Do and WaitUntil that turn seconds into
// frames, so a change of rate has to reach all of them.
constexpr float kFrame = 1.0f / 60.0f;

using Json = nlohmann::ordered_json;

// The popup's own class without its namespaces, as scripts write it in "popups has NAME". In
// "unstack::VictoryPopup" the last "::" is at 7, so nine characters go and "VictoryPopup" stays.
std::string ClassName(const Popup& popup) {
    std::string name = engine::DemangledName(typeid(popup));
    if (const std::size_t colon = name.rfind("::"); colon != std::string::npos) name.erase(0, colon + 2);
    return name;
}

// Whether a tap at the control's middle reaches it and it would take the press.
bool TakesPress(engine::Button& button, engine::InputRouter& input) {
    // The test is made with the same raycast that input uses, so a control under a popup or
    // another panel counts as out of reach although it is active and interactable.
    engine::Node& node = button.GetNode();
    if (!button.IsInteractable() || !node.ActiveInHierarchy()) return false;
    auto* rect = node.GetComponent<engine::RectTransform>();
    auto* canvas = engine::Canvas::Of(node);
    if (rect == nullptr || canvas == nullptr) return false;
    const engine::Vec2 pixel = canvas->CanvasToScreen(rect->WorldRect().Center(), input.ScreenSize());
    engine::Node* hit = input.Raycast(pixel).node.Get();
    // The ray may land on a label or icon inside the button, so a hit on a descendant counts as a
    // hit on the button itself.
    return hit != nullptr && (hit == &node || hit->IsDescendantOf(&node));
}

// Writes the cell as a "tap" step does, in brackets for messages: (1,0,2).
std::string CellName(engine::IVec3 cell) {
    return "(" + ReplayScript::CellText(cell) + ")";
}

}  // namespace

// Between the game and its SQLite store: passes everything through until the process "dies",
// then takes writes without keeping them, so that nothing the dropped game does on its way out
// reaches the folder.
class Replay::CutStore final : public engine::KeyValueStore {
public:
    // The inner store is borrowed and has to outlive this wrapper.
    explicit CutStore(engine::KeyValueStore& inner) : inner_(inner) {}

    // There is no way back from this: the next Start wraps its store in a new CutStore, which
    // begins uncut.
    void Sever() { severed_ = true; }

    // Reads still reach the inner store after the cut, so a value the dropped game writes then is
    // not what it reads back: it gets the one stored before.
    bool HasKey(std::string_view key) const override { return inner_.HasKey(key); }
    std::int32_t GetInt(std::string_view key, std::int32_t fallback) const override {
        return inner_.GetInt(key, fallback);
    }
    void SetInt(std::string_view key, std::int32_t value) override {
        if (!severed_) inner_.SetInt(key, value);
    }
    void DeleteKey(std::string_view key) override {
        if (!severed_) inner_.DeleteKey(key);
    }
    void DeleteAll() override {
        if (!severed_) inner_.DeleteAll();
    }
    // After the cut the try calls answer true without touching the inner store. The dropped game
    // takes its write as kept and has no refusal to handle on its way out.
    bool TrySetInt(std::string_view key, std::int32_t value) override {
        return severed_ || inner_.TrySetInt(key, value);
    }
    bool TryDeleteKey(std::string_view key) override { return severed_ || inner_.TryDeleteKey(key); }
    bool TryDeleteAll() override { return severed_ || inner_.TryDeleteAll(); }
    std::string RefusalReason() const override { return inner_.RefusalReason(); }

private:
    engine::KeyValueStore& inner_;
    bool severed_ = false;
};

// The calendar starts from a fixed noon and not from the machine's clock, so what depends on the
// date repeats from run to run. It is not set back by Start: a game started after a quit or a kill
// finds the calendar where the last one left it.
Replay::Replay(Options options, std::ostream& out)
    : options_(std::move(options)),
      out_(out),
      wallClock_(engine::LocalTime(std::chrono::local_days(std::chrono::year(2026) / 12 / 23)) +
                 std::chrono::hours(12)) {
    // The network of the content's settings, drawing from the replay's seed.
    std::vector<std::string> warnings;
    ads_ =
        platform::AdsSimulatorSettings::Read(platform::DirectoryContentSource(options_.contentDir), warnings);
    // Set after the read, so that the replay's seed replaces the one that came with the content's
    // settings.
    ads_.seed = options_.seed;
}

// The player was built on the game's engine and app, so it goes before them. The calendar handed
// to the game is a member and still stands while the game is taken down.
Replay::~Replay() {
    player_.reset();
    game_.reset();
}

int Replay::Run(const ReplayScript& script) {
    for (const ReplayStep& step : script.Steps()) {
        if (step.kind == ReplayStep::Kind::Show) {
            out_ << State().dump() << '\n';
            continue;
        }
        if (step.kind == ReplayStep::Kind::Mark) {
            // The snapshot holds the store's listing too, so a later line can compare with
            // NAME.stored.KEY. Marking the same name again replaces the older snapshot.
            marks_[step.name] = State();
            continue;
        }
        if (step.kind == ReplayStep::Kind::Expect) {
            // The store is listed only when one side of the condition names a stored key; other
            // conditions do without the read.
            const bool store = step.condition.field.starts_with("stored.") ||
                               step.condition.value.field.starts_with("stored.");
            Json saw;
            std::string fault;
            if (!Holds(step.condition, State(store), saw, fault)) {
                Json line;
                // The keys keep the order in which they are added, which gives a line such as
                // {"line":12,"expect":"level = 5","saw":4}. A comparison with a mark adds "wanted"
                // after "saw".
                line["line"] = step.line;
                line["expect"] = step.condition.text;
                for (auto& [key, value] : saw.items()) line[key] = value;
                if (!fault.empty()) line["error"] = fault;
                out_ << line.dump() << '\n';
                return 1;
            }
            continue;
        }
        if (auto fault = Do(step)) {
            out_ << Json{{"line", step.line}, {"error", *fault}}.dump() << '\n';
            return 1;
        }
    }
    out_.flush();
    return 0;
}

// Apart from "start" and "ads", the steps here use the game and the player without a null check.
// They can, because the parser refuses them where no game is running, and a start that fails ends
// the run.
std::optional<std::string> Replay::Do(const ReplayStep& step) {
    using Kind = ReplayStep::Kind;
    switch (step.kind) {
        case Kind::Start:
            return Start();
        case Kind::Level:
            return JumpTo(step.number);
        case Kind::Wait: {
            // Rounds to the nearest whole frame: 0.5 seconds gives 30 frames, and 0.005 seconds
            // gives 0.3, so none.
            const long frames = std::lround(step.seconds * 60.0);
            for (long i = 0; i < frames; ++i) Frame();
            return std::nullopt;
        }
        case Kind::WaitUntil:
            return WaitUntil(step.condition);
        case Kind::Tap:
        case Kind::TapFree:
            return Tap(step);
        case Kind::Clear: {
            if (!game_->App().InGameScene()) return "no level is on screen";
            // The parser keeps the number between 0 and 100000, so the cast to an unsigned size
            // cannot wrap.
            if (!player_->ClearTo(static_cast<std::size_t>(step.number))) return player_->StopReason();
            return std::nullopt;
        }
        case Kind::Press:
            return Press(step.name);
        case Kind::Drag:
            player_->Drag(step.by);
            return std::nullopt;
        case Kind::Pinch:
            player_->Pinch(static_cast<float>(step.spread));
            return std::nullopt;
        case Kind::Key:
        case Kind::Hold: {
            // The parser has already put this name through the same table and refused unknown
            // ones, so the result is there to dereference.
            const engine::Key key = *engine::kKeyNames.Parse(step.name);
            engine::KeyRouter& keys = game_->Engine().Keys();
            // For these two kinds "on" says whether the name came with "Shift+"; the parser leaves
            // it false for a hold. The key stays down for the frames that follow and is let go at
            // the end.
            keys.KeyDown(key, step.on);
            const long frames = std::lround(step.seconds * 60.0);
            for (long i = 0; i < frames; ++i) Frame();
            keys.KeyUp(key);
            return std::nullopt;
        }
        case Kind::Focus:
            game_->SetFocus(step.on);
            return std::nullopt;
        case Kind::AdsFill:
        case Kind::AdsEnd:
            SetAds(step);
            return std::nullopt;
        case Kind::Quit:
            Quit();
            return std::nullopt;
        case Kind::Kill:
            Kill();
            return std::nullopt;
        // Run deals with these three before it calls here; they are listed so that the switch
        // names the kinds it leaves out.
        case Kind::Show:
        case Kind::Mark:
        case Kind::Expect:
            break;
    }
    return std::nullopt;
}

void Replay::Frame() {
    // The calendar moves by a full frame even when the game gets a zero step, so "focus off", a
    // wait and "focus on" act as time spent away from the game.
    wallClock_.Advance(kFrame);
    // While the player is away the game stands still, as every host holds it; the calendar goes on.
    game_->Engine().Frame(game_->Present() ? kFrame : 0.0f);
}

// Builds the game on the data folder, hooks the replay into its store and ad network, then plays
// through loading until the level stands. The same function serves the first start and those after
// a quit or a kill; what differs by then is the folder, the calendar and any ad settings the
// script has changed.
std::optional<std::string> Replay::Start() {
    HeadlessGame::Options options;
    options.dataDir = options_.dataDir;
    options.contentDir = options_.contentDir;
    options.seed = options_.seed;
    // These are the settings as the script has left them, so an "ads" step placed before "start"
    // already counts for the first ad.
    options.ads = ads_;
    options.wallClock = &wallClock_;
    // A returning player: consent was given on an earlier run.
    options.storeOpened = [](engine::KeyValueStore& store) {
        // Writes only when the flag is not already set, so that a later start on the same folder
        // adds no write of its own.
        if (!Utils::GetPrefsBoolValue(store, AdsService::HAS_CONSENT_KEY, false))
            Utils::SetPrefsBoolValue(store, AdsService::HAS_CONSENT_KEY, true);
    };
    // The game reaches its store through the wrapper made here, while State lists entries from the
    // SQLite store beneath it. Both pointers are borrowed and hold only as long as this game does.
    options.wrapStore = [this](engine::KeyValueStore& inner) -> std::unique_ptr<engine::KeyValueStore> {
        sqlite_ = dynamic_cast<platform::SqliteStore*>(&inner);
        auto cut = std::make_unique<CutStore>(inner);
        cut_ = cut.get();
        return cut;
    };
    options.wrapAds =
        [this](std::unique_ptr<engine::IAdsMediation> inner) -> std::unique_ptr<engine::IAdsMediation> {
        // The pointer is taken before ownership goes back to the game. It stays null if the
        // mediation is of another class, which Tap and SetAds allow for.
        network_ = dynamic_cast<platform::SimulatedAdsMediation*>(inner.get());
        return inner;
    };
    std::string error;
    game_ = HeadlessGame::Start(options, error);
    if (!game_) return "the game cannot start: " + error;
    player_ = std::make_unique<HeadlessPlayer>(game_->Engine(), game_->App(), nullptr);
    // Frames that the player asks for during a tap or a drag go through Frame like those of a
    // wait, so the calendar moves with them. The frame length passed in is ignored.
    player_->onFrame = [this](float) { Frame(); };
    if (!player_->PassLoading()) return "the loading scene never opened the game";
    WaitForLevel();
    return std::nullopt;
}

// Needs the game scene to be there. Returns at once if cubes already stand and gives up without a
// word after 600 frames, ten seconds of play; a level still empty then shows up in the next step
// that looks for a cube.
void Replay::WaitForLevel() {
    auto* controller = game_->App().GameScene().FindComponent<GameController>();
    for (int frame = 0; frame < 600 && controller->allCubes.empty(); ++frame) Frame();
}

// Unlike Kill, this leaves the store connected, so whatever the game writes while closing is kept
// for the next start.
void Replay::Quit() {
    // The close path the window runs when the player closes it.
    player_.reset();
    game_->Close();
    game_.reset();
    // These pointed into the game just dropped. An "ads" step may come before the next start, and
    // SetAds tells from the null that there is no network to adjust.
    cut_ = nullptr;
    sqlite_ = nullptr;
    network_ = nullptr;
}

void Replay::Kill() {
    // The process dies at once: no focus loss, no close, no last writes. What the store holds is
    // what its writes had made durable; the game is then dropped with its store cut off, so that
    // nothing on its way out reaches the folder.
    cut_->Sever();
    // By now the store is cut. The cut had to come first: the wrapper belongs to the game, and the
    // teardown below may still write.
    player_.reset();
    game_.reset();
    cut_ = nullptr;
    sqlite_ = nullptr;
    network_ = nullptr;
}

std::optional<std::string> Replay::JumpTo(int level) {
    // As the developer tools do: step the stored level there, then restart from the menu.
    auto& app = game_->App();
    if (!app.InGameScene()) return "no level is on screen";
    // Steps one level at a time through the model's own calls, up or down: from 3 to 5 is two
    // calls of TurnNextLevel and none of TurnPrevLevel.
    auto& model = app.Project().Resolve<GameDataModel>();
    while (model.Level() < level) model.TurnNextLevel();
    while (model.Level() > level) model.TurnPrevLevel();
    // Sent even when the stored level already matches, so "level 4" on level 4 restarts it.
    app.GameScope().Bus().Fire<RestartGameFromMenuSignal>();
    // WaitForLevel returns at once while allCubes holds anything, so one frame goes by first for
    // the restart to take hold.
    Frame();
    WaitForLevel();
    return std::nullopt;
}

std::optional<std::string> Replay::WaitUntil(const ReplayCondition& condition) {
    const bool store = condition.field.starts_with("stored.") || condition.value.field.starts_with("stored.");
    Json saw;
    std::string fault;
    // The condition is looked at before the first frame and again after the last. The default
    // limit of 600 seconds gives 36000 frames and 36001 looks, and a condition that already holds
    // costs no time.
    const int frames = options_.untilSeconds * 60;
    for (int frame = 0; frame <= frames; ++frame) {
        if (Holds(condition, State(store), saw, fault)) return std::nullopt;
        // A fault means that the comparison itself makes no sense, such as an offset on a mark
        // that is not a number. The mark will not change, so waiting on would not help.
        if (!fault.empty()) return fault;
        if (frame < frames) Frame();
    }
    const int limit = options_.untilSeconds;
    // Whole minutes are told as minutes: 600 reads "10 minutes", while 90 reads "90 seconds".
    const std::string play = limit % 60 == 0 ? std::to_string(limit / 60) + (limit == 60 ? " minute" : " minutes")
                                             : std::to_string(limit) + (limit == 1 ? " second" : " seconds");
    return "still not " + condition.text + " after " + play + " of play (saw " + saw.value("saw", Json()).dump() +
           ")";
}

// Turns down taps that could not reach the level before it looks for a cube, so that the message
// names the popup or the ad in the way and not the cube.
std::optional<std::string> Replay::Tap(const ReplayStep& step) {
    auto& app = game_->App();
    if (!app.InGameScene()) return "no level is on screen";
    PopupsManager* popups = PopupsManager::Instance.Get();
    if (popups != nullptr && !popups->OpenWindows().empty())
        return "the popup " + ClassName(*popups->OpenWindows().back()) + " covers the level";
    if (network_ != nullptr && network_->IsShowingAd()) return "an ad covers the level";
    auto& controller = *app.GameScene().FindComponent<GameController>();
    if (step.kind == ReplayStep::Kind::Tap) {
        CubeObject* cube = controller.objectsMatrix.At(step.cell.x, step.cell.y, step.cell.z);
        if (cube == nullptr) return "no cube at " + CellName(step.cell);
        if (!player_->TapCube(*cube))
            return "the cube at " + CellName(step.cell) + " is covered from every side tried";
        return std::nullopt;
    }
    std::vector<CubeObject*> free;
    for (CubeObject* cube : controller.allCubes) {
        // An empty result from ProcessPath means that nothing stands in the cube's way. Cubes held
        // by the tutorial are left out even when their path is free.
        if (!cube->tutorLocked && controller.ProcessPath(*cube).empty()) free.push_back(cube);
    }
    if (free.empty()) return "no cube's path is free";
    // Lowest cell first, compared as the cell is written: x, then y, then z.
    std::sort(free.begin(), free.end(), [](const CubeObject* a, const CubeObject* b) {
        return std::tie(a->Position.x, a->Position.y, a->Position.z) <
               std::tie(b->Position.x, b->Position.y, b->Position.z);
    });
    // The first of them that shows; while none does, the shape is turned.
    for (int turns = 0; turns <= 8; ++turns) {
        // Each turn begins again from the lowest cell. The first tap that lands leaves the
        // function, so no pointer in the list is used after a cube has been tapped.
        for (CubeObject* cube : free) {
            if (player_->TapShowing(*cube)) return std::nullopt;
        }
        // Nine looks need eight turns; a turn after the last look would move the shape for
        // nothing.
        if (turns < 8) player_->TurnShape();
    }
    return "no free cube shows from any side tried";
}

std::optional<std::string> Replay::Press(const std::string& name) {
    auto& scene = game_->App().CurrentScene();
    auto& input = game_->Engine().Input();
    engine::Button* chosen = nullptr;
    // A name with a slash is a path to one node. A bare name may belong to several buttons, and
    // the first that would take a press now is chosen, so a hidden or covered namesake does not
    // stop the step.
    if (name.find('/') != std::string::npos) {
        engine::Node* node = scene.Find(name);
        if (node == nullptr) return "no control " + name + " in the scene";
        chosen = node->GetComponent<engine::Button>();
        if (chosen == nullptr) return name + " is not a control";
        if (!TakesPress(*chosen, input)) return name + " takes no press now";
    } else {
        // Remembers a button of that name that takes no press, so the message can tell "takes no
        // press now" from "no control" at all.
        bool exists = false;
        for (engine::Button* button : scene.FindComponents<engine::Button>(false)) {
            if (button->GetNode().Name() != name) continue;
            exists = true;
            if (TakesPress(*button, input)) {
                chosen = button;
                break;
            }
        }
        if (chosen == nullptr)
            return exists ? name + " takes no press now" : "no control " + name + " on screen";
    }
    if (!player_->TapControl(chosen->GetNode())) return name + " takes no press now";
    return std::nullopt;
}

void Replay::SetAds(const ReplayStep& step) {
    if (step.kind == ReplayStep::Kind::AdsFill) {
        ads_.interstitialFill = step.on ? 1.0 : 0.0;
        ads_.rewardedFill = step.on ? 1.0 : 0.0;
        // With load failures off, the fill alone decides whether an ad comes: on is a certain 1.0
        // and off is 0.0.
        ads_.loadFailureRate = 0.0;
    } else {
        ads_.simulatedViewer = true;
        // "failed" raises this to 1.0 and leaves the viewer's odds as they were. "rewarded" and
        // "skipped" put it back to 0.0, so an earlier "failed" does not linger.
        ads_.displayFailureRate = step.adEnd == ReplayStep::AdEnd::Failed ? 1.0 : 0.0;
        if (step.adEnd != ReplayStep::AdEnd::Failed)
            ads_.viewer = platform::AdViewerOdds::Always(step.adEnd == ReplayStep::AdEnd::Rewarded
                                                             ? platform::AdViewerAction::Watch
                                                             : platform::AdViewerAction::CloseEarly);
    }
    // A running network takes the change at once. Without one the settings wait in ads_ for the
    // next Start.
    if (network_ != nullptr) network_->Adjust(ads_);
}

Json Replay::State(bool withStore) {
    if (!game_) return Json();
    return StateOf(game_->Engine(), game_->App(), withStore ? sqlite_ : nullptr);
}

// Works from its arguments alone and not from the replay's members, which is why it finds the ad
// network through the project scope. Apart from "stored", each key written here has an entry in
// kFields of the script parser; a new field needs one there as well, or scripts can show it but
// not name it.
Json Replay::StateOf(engine::Engine& engine, GameApplication& app, const platform::SqliteStore* store) {
    Json state;
    auto* network =
        dynamic_cast<platform::SimulatedAdsMediation*>(app.Project().TryResolve<engine::IAdsMediation>());
    auto& project = app.Project();
    const auto& model = project.Resolve<GameDataModel>();
    const bool inGame = app.InGameScene();
    // Outside the game scene both stay null. The fields read from them are then null, while
    // "clockRunning" and "paused" are plain false.
    auto* controller = inGame ? app.GameScene().FindComponent<GameController>() : nullptr;
    auto* bar = inGame ? app.GameScene().FindComponent<TopBar>() : nullptr;
    PopupsManager* popups = PopupsManager::Instance.Get();

    state["scene"] = app.CurrentScene().Name();
    state["level"] = model.Level();
    const ViewZoom* zoom = controller != nullptr ? app.GameScene().FindComponent<ViewZoom>(false) : nullptr;
    state["zoom"] = zoom != nullptr ? Json(zoom->Zoom()) : Json();
    state["cubes"] = controller != nullptr ? Json(controller->allCubes.size()) : Json();
    const bool clock = bar != nullptr && bar->HasClock();
    state["clock"] = clock ? Json(bar->TimeLeft()) : Json();
    // A time scale of zero also stops the clock, even while the bar still counts itself as
    // running.
    state["clockRunning"] = clock && bar->IsCounting() && engine.GetClock().TimeScale() > 0.0f;
    state["paused"] = controller != nullptr && controller->isPause;
    Json open = Json::array();
    if (popups != nullptr) {
        for (const Popup* popup : popups->OpenWindows()) open.push_back(ClassName(*popup));
    }
    state["popups"] = std::move(open);
    state["ad"] = network != nullptr && network->IsShowingAd()
                      ? Json(network->IsShowingRewarded() ? "rewarded" : "interstitial")
                      : Json();
    state["coins"] = model.GetCoins();
    state["hints"] = model.Hints();
    state["undos"] = model.Undos();
    state["stars"] = bar != nullptr ? Json(bar->GetStars()) : Json();
    state["starsChest"] = project.Resolve<StarsChestModel>().GetValue();
    // What the victory popup's multiply button would pay now: the zone under its arrow.
    auto* victory = inGame && popups != nullptr && popups->IsShowed<VictoryPopup>()
                        ? app.GameScene().FindComponent<VictoryPopup>()
                        : nullptr;
    state["multiplier"] = victory != nullptr && victory->MultiplyContainer != nullptr
                              ? Json(victory->MultiplyContainer->CurrentMultiplier)
                              : Json();
    Json controls = Json::array();
    auto& input = engine.Input();
    for (engine::Button* button : app.CurrentScene().FindComponents<engine::Button>(false)) {
        // The same test that Press makes, so a name listed here is one that "press" would accept
        // at this moment.
        if (TakesPress(*button, input)) controls.push_back(button->GetNode().Name());
    }
    state["controls"] = std::move(controls);
    const engine::Button* focused = engine.Keys().Focused();
    state["focused"] = focused != nullptr ? Json(focused->GetNode().Name()) : Json();
    // Present even when the store is not listed, since Field looks inside it without checking that
    // it is there.
    Json stored = Json::object();
    if (store != nullptr) {
        for (const auto& [key, value] : store->Entries()) stored[key] = value;
    }
    state["stored"] = std::move(stored);
    return state;
}

// What follows "stored." is the key as a whole, dots included. A key or field that is absent gives
// null, so "expect stored.KEY = null" checks that nothing is stored.
Json Replay::Field(const Json& state, const std::string& field) {
    constexpr std::string_view kStored = "stored.";
    if (field.starts_with(kStored)) {
        const auto& stored = state["stored"];
        const auto found = stored.find(field.substr(kStored.size()));
        return found != stored.end() ? *found : Json();
    }
    const auto found = state.find(field);
    return found != state.end() ? *found : Json();
}

bool Replay::Holds(const ReplayCondition& condition, const Json& state, Json& saw, std::string& fault) const {
    using Op = ReplayCondition::Op;
    // WaitUntil passes the same string in each frame, so an old message must not be taken for a
    // new one.
    fault.clear();
    const Json actual = Field(state, condition.field);
    saw = Json{{"saw", actual}};
    const ReplayValue& v = condition.value;
    Json wanted;
    switch (v.kind) {
        case ReplayValue::Kind::Number:
            wanted = v.number;
            break;
        case ReplayValue::Kind::Name:
            // These three words become JSON values, so "ad = null" compares with a real null and
            // not with the text "null".
            wanted = v.name == "null"    ? Json()
                     : v.name == "true"  ? Json(true)
                     : v.name == "false" ? Json(false)
                                         : Json(v.name);
            break;
        case ReplayValue::Kind::Marked: {
            const auto mark = marks_.find(v.mark);
            // The script was read whole, so a mark named is one set before.
            wanted = mark != marks_.end() ? Field(mark->second, v.field) : Json();
            // Without an offset the marked value is used as it is, whatever its type. With one it
            // has to be a number: 100 coins in the mark and "+50" give a wanted 150.
            if (v.offset != 0.0) {
                if (!wanted.is_number()) {
                    fault = v.mark + "." + v.field + " is " + wanted.dump() + ", not a number to add to";
                    return false;
                }
                wanted = wanted.get<double>() + v.offset;
            }
            saw["wanted"] = wanted;
            break;
        }
    }
    if (condition.op == Op::Has || condition.op == Op::Lacks) {
        const bool has = actual.is_array() && std::find(actual.begin(), actual.end(), wanted) != actual.end();
        return has == (condition.op == Op::Has);
    }
    const bool numbers = actual.is_number() && wanted.is_number();
    if (condition.op == Op::Equal || condition.op == Op::NotEqual) {
        // Numbers are compared as doubles, so a whole 150 in the state equals a wanted 150.0.
        // Anything else is equal only as JSON, type included.
        const bool equal = numbers ? actual.get<double>() == wanted.get<double>() : actual == wanted;
        return equal == (condition.op == Op::Equal);
    }
    // An order against null or text is false and no fault. "wait until clock < 10" therefore keeps
    // waiting while the level has no clock.
    if (!numbers) return false;
    const double a = actual.get<double>();
    const double b = wanted.get<double>();
    switch (condition.op) {
        case Op::Less:
            return a < b;
        case Op::LessEqual:
            return a <= b;
        case Op::Greater:
            return a > b;
        case Op::GreaterEqual:
            return a >= b;
        default:
            return false;
    }
}

}  // namespace unstack
