// A session played on the shell with --record's recorder, then replayed headless from the script
// it wrote: the replay reaches the state the player left.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/player/Replay.h"
#include "app/player/ReplayScript.h"
#include "app/shell/GameShell.h"
#include "engine/Engine.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/AdsService.h"
#include "game/boot/GameApplication.h"
#include "game/cubes/CubeObject.h"
#include "game/data/GamePrefs.h"
#include "game/level/GameController.h"
#include "platform/storage/DataDirectory.h"
#include "platform/storage/SqliteStore.h"

namespace unstack::testing {
namespace {

namespace fs = std::filesystem;

constexpr float kFrame = 1.0f / 60.0f;

struct Folder {
    fs::path path;
    explicit Folder(const std::string& name)
        : path(fs::temp_directory_path() / ("unstack-record-" + name + "-" + std::to_string(::getpid()))) {
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~Folder() { fs::remove_all(path); }
};

// The player at the desktop: a finger on the shell as the window would report it.
class Player {
public:
    explicit Player(GameShell& shell) : shell_(shell) {}

    void Wait(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i) shell_.Update(kFrame);
    }
    // A tap that lasts a frame, as a click does.
    void Tap(engine::Vec2 pixel) {
        shell_.PointerDown(0, pixel);
        shell_.Update(kFrame);
        shell_.PointerUp(0, pixel);
    }
    // The first free cube that shows, by its place on screen.
    bool TapFreeCube() {
        auto& scene = shell_.App().GameScene();
        auto& controller = *scene.FindComponent<GameController>();
        auto* camera = scene.FindComponent<engine::Camera>(false);
        for (CubeObject* cube : controller.allCubes) {
            if (cube->tutorLocked || !controller.ProcessPath(*cube).empty()) continue;
            const engine::Vec3 p = camera->WorldToScreenPoint(cube->GetNode().WorldPosition());
            if (shell_.Engine().Input().Raycast({p.x, p.y}).node.Get() != &cube->GetNode()) continue;
            Tap({p.x, p.y});
            return true;
        }
        return false;
    }
    // The control of that name that shows.
    bool Press(const std::string& name) {
        engine::Node* node = nullptr;
        for (engine::Button* button : shell_.App().CurrentScene().FindComponents<engine::Button>(false)) {
            if (button->GetNode().Name() == name && button->GetNode().ActiveInHierarchy())
                node = &button->GetNode();
        }
        if (node == nullptr) return false;
        auto* rect = node->GetComponent<engine::RectTransform>();
        auto* canvas = engine::Canvas::Of(*node);
        Tap(canvas->CanvasToScreen(rect->WorldRect().Center(), shell_.Framebuffer()));
        return true;
    }
    // A slow drag across the background, longer than a replayed one.
    void Drag(engine::Vec2 from, engine::Vec2 by, int frames) {
        shell_.PointerDown(0, from);
        for (int i = 1; i <= frames; ++i) {
            shell_.PointerMove(0, from + by * (static_cast<float>(i) / static_cast<float>(frames)));
            shell_.Update(kFrame);
        }
        shell_.PointerUp(0, from + by);
    }

private:
    GameShell& shell_;
};

// A returning player on that level, on each folder.
void ReturningPlayerOn(int level, std::initializer_list<fs::path> folders) {
    for (const fs::path& folder : folders) {
        auto store = platform::SqliteStore::Open(platform::DataDirectory::StoreFile(folder));
        ASSERT_TRUE(store);
        store.store->SetInt(AdsService::HAS_CONSENT_KEY, 1);
        store.store->SetInt(GamePrefs::LEVEL, level);
    }
}

// Level 2: level 1's lesson holds the pause back.
void ReturningPlayerOnLevel2(std::initializer_list<fs::path> folders) {
    ReturningPlayerOn(2, folders);
}

// The shell as the desktop makes it on that folder, with the loading scene played.
GameShell::Options ShellOn(const fs::path& folder) {
    GameShell::Options options;
    options.contentDir = UNSTACK_CONTENT_DIR;
    options.fontFile = UNSTACK_FONT_FILE;
    options.dataDir = folder;
    options.devices = false;
    options.playLoading = true;
    return options;
}

// Made at the replay's screen size and played until the level shows, and a second on.
void StartOnTheLevel(const GameShell::Options& options, std::unique_ptr<GameShell>& shell) {
    std::string error;
    shell = GameShell::Create(options, error);
    ASSERT_TRUE(shell) << error;
    shell->Resize({1080.0f, 1920.0f}, 160.0f);
    Player player(*shell);
    for (int i = 0; i < 600 && !shell->App().InGameScene(); ++i) player.Wait(kFrame);
    player.Wait(1.0f);
}

TEST(SessionRecorderTest, ARecordedSessionReplaysToTheStateThePlayerLeft) {
    const Folder played("played");
    const Folder replayed("replayed");
    ASSERT_NO_FATAL_FAILURE(ReturningPlayerOnLevel2({played.path, replayed.path}));
    std::string script;
    GameShell::Options options = ShellOn(played.path);
    options.randomSeed = 1;
    options.record = [&script](const std::string& line) { script += line; };
    std::unique_ptr<GameShell> shell;
    ASSERT_NO_FATAL_FAILURE(StartOnTheLevel(options, shell));

    Player player(*shell);
    ASSERT_TRUE(player.TapFreeCube());
    player.Wait(0.5f);
    ASSERT_TRUE(player.TapFreeCube());
    player.Wait(1.25f);
    player.Drag({80.0f, 1650.0f}, {300.0f, -120.0f}, 30);
    player.Wait(0.75f);
    ASSERT_TRUE(player.Press("PauseButton"));
    player.Wait(1.0f);
    ASSERT_TRUE(player.Press("ContinueButton"));
    player.Wait(1.0f);
    shell->SetFocus(false);
    player.Wait(2.0f);
    shell->SetFocus(true);
    player.Wait(0.5f);
    ASSERT_TRUE(player.TapFreeCube());
    player.Wait(2.0f);

    std::unique_ptr<platform::SqliteStore> reader =
        platform::SqliteStore::Open(platform::DataDirectory::StoreFile(played.path)).store;
    const auto left = Replay::StateOf(shell->Engine(), shell->App(), reader.get());
    shell->Close();
    shell.reset();

    // What the recorder wrote, read as any script is, ending with the close.
    EXPECT_NE(script.find("\nstart\n"), std::string::npos) << script;
    EXPECT_NE(script.find("\npress Canvas/TopBar/PauseButton\n"), std::string::npos) << script;
    EXPECT_NE(script.find("\ndrag 300,-120\n"), std::string::npos) << script;
    EXPECT_NE(script.find("\nfocus off\nwait 2\nfocus on\n"), std::string::npos) << script;
    ASSERT_TRUE(script.ends_with("\nquit\n")) << script;
    ReplayScript parsed;
    const auto fault = ReplayScript::Parse(script + "start\nshow\n", parsed);
    ASSERT_FALSE(fault) << fault->line << ": " << fault->reason << "\n" << script;

    // Played again from the script up to the close: the same state, the store included.
    std::string replayable = script.substr(0, script.size() - std::string("quit\n").size()) + "show\n";
    ASSERT_FALSE(ReplayScript::Parse(replayable, parsed));
    std::ostringstream out;
    Replay replay({replayed.path, UNSTACK_CONTENT_DIR, 1}, out);
    ASSERT_EQ(replay.Run(parsed), 0) << out.str();
    const auto shown = nlohmann::ordered_json::parse(out.str());
    EXPECT_EQ(shown.dump(), left.dump()) << script;
}

TEST(SessionRecorderTest, AKeyboardSessionReplaysToTheStateThePlayerLeft) {
    const Folder played("keys-played");
    const Folder replayed("keys-replayed");
    ASSERT_NO_FATAL_FAILURE(ReturningPlayerOnLevel2({played.path, replayed.path}));
    std::string script;
    GameShell::Options options = ShellOn(played.path);
    options.randomSeed = 1;
    options.record = [&script](const std::string& line) { script += line; };
    std::unique_ptr<GameShell> shell;
    ASSERT_NO_FATAL_FAILURE(StartOnTheLevel(options, shell));

    Player player(*shell);
    const auto press = [&](engine::Key key, bool shift = false) {
        shell->KeyDown(key, shift);
        shell->KeyUp(key);
        player.Wait(0.5f);
    };
    // The turn decides which cubes show, and so which one the tap below sends.
    shell->KeyDown(engine::Key::Right, false);
    player.Wait(0.7f);
    shell->KeyDown(engine::Key::Up, false);  // a second arrow with it: left out of the script
    player.Wait(0.2f);
    shell->KeyUp(engine::Key::Up);
    shell->KeyUp(engine::Key::Right);
    player.Wait(0.5f);
    press(engine::Key::Escape);
    press(engine::Key::Tab);
    press(engine::Key::Enter);  // the sound switch
    press(engine::Key::Escape);
    press(engine::Key::H);
    ASSERT_TRUE(player.TapFreeCube());
    player.Wait(1.0f);
    shell->KeyDown(engine::Key::Left, false);
    player.Wait(0.4f);
    shell->SetFocus(false);  // the window goes with the key still down
    player.Wait(1.0f);
    shell->SetFocus(true);
    player.Wait(0.5f);

    std::unique_ptr<platform::SqliteStore> reader =
        platform::SqliteStore::Open(platform::DataDirectory::StoreFile(played.path)).store;
    const auto left = Replay::StateOf(shell->Engine(), shell->App(), reader.get());
    shell->Close();
    shell.reset();

    EXPECT_NE(script.find("\nhold Right 0.9\n"), std::string::npos) << script;
    EXPECT_EQ(script.find("hold Up"), std::string::npos) << script;
    EXPECT_NE(script.find("\nkey Escape\nwait 0.5\nkey Tab\nwait 0.5\nkey Enter\n"), std::string::npos)
        << script;
    EXPECT_NE(script.find("\nhold Left 0.4\nfocus off\n"), std::string::npos) << script;
    std::string replayable = script.substr(0, script.size() - std::string("quit\n").size()) + "show\n";
    ReplayScript parsed;
    const auto fault = ReplayScript::Parse(replayable, parsed);
    ASSERT_FALSE(fault) << fault->line << ": " << fault->reason << "\n" << script;
    std::ostringstream out;
    Replay replay({replayed.path, UNSTACK_CONTENT_DIR, 1}, out);
    ASSERT_EQ(replay.Run(parsed), 0) << out.str();
    const auto shown = nlohmann::ordered_json::parse(out.str());
    EXPECT_EQ(shown.dump(), left.dump()) << script;
}

TEST(SessionRecorderTest, ADevelopmentSessionKeptInMemoryIsSavedFromTheDeveloperPopupAndReplays) {
    const Folder played("kept");
    const Folder replayed("kept-replayed");
    ASSERT_NO_FATAL_FAILURE(ReturningPlayerOnLevel2({played.path, replayed.path}));
    std::vector<std::string> saved;
    // No seed given and no --record: the browser's development build.
    GameShell::Options options = ShellOn(played.path);
    options.saveSession = [&saved](const std::string& script) {
        saved.push_back(script);
        return true;
    };
    std::unique_ptr<GameShell> shell;
    ASSERT_NO_FATAL_FAILURE(StartOnTheLevel(options, shell));

    Player player(*shell);
    ASSERT_TRUE(player.TapFreeCube());
    player.Wait(0.5f);
    // The tester jumps a level with the developer tools, then plays on.
    ASSERT_TRUE(shell->OpenPopup("DeveloperPopup"));
    player.Wait(0.5f);
    ASSERT_TRUE(player.Press("NextLevelButton"));
    player.Wait(2.0f);
    ASSERT_TRUE(player.TapFreeCube());
    player.Wait(1.0f);
    std::unique_ptr<platform::SqliteStore> reader =
        platform::SqliteStore::Open(platform::DataDirectory::StoreFile(played.path)).store;
    const auto left = Replay::StateOf(shell->Engine(), shell->App(), reader.get());
    ASSERT_EQ(left["level"], 3);
    ASSERT_TRUE(shell->OpenPopup("DeveloperPopup"));
    player.Wait(0.5f);
    ASSERT_TRUE(player.Press("SaveSessionButton"));
    ASSERT_EQ(saved.size(), 1u);
    const std::string& script = saved.front();
    shell->Close();
    shell.reset();

    // The jump is the replay's own; the popup's presses are not play.
    EXPECT_NE(script.find("\nlevel 3\n"), std::string::npos) << script;
    EXPECT_EQ(script.find("Developer"), std::string::npos) << script;
    const std::string seedMark = "--seed ";
    const std::size_t at = script.find(seedMark);
    ASSERT_NE(at, std::string::npos) << script;
    const std::uint64_t seed = std::stoull(script.substr(at + seedMark.size()));
    ASSERT_GT(seed, 0u);

    // Played again on the seed it names, up to where the tester opened the popup: the same state.
    ReplayScript parsed;
    const auto fault = ReplayScript::Parse(script + "wait 1\nshow\n", parsed);
    ASSERT_FALSE(fault) << fault->line << ": " << fault->reason << "\n" << script;
    std::ostringstream out;
    Replay replay({replayed.path, UNSTACK_CONTENT_DIR, seed}, out);
    ASSERT_EQ(replay.Run(parsed), 0) << out.str();
    const auto shown = nlohmann::ordered_json::parse(out.str());
    EXPECT_EQ(shown.dump(), left.dump()) << script;
}

TEST(SessionRecorderTest, APinchAndAWheelTurnReplayAsPinchesToTheSameZoom) {
    const Folder played("pinch-played");
    const Folder replayed("pinch-replayed");
    // Level 55 (the word) has cubes small enough to zoom in on at any size.
    ASSERT_NO_FATAL_FAILURE(ReturningPlayerOn(55, {played.path, replayed.path}));
    std::string script;
    GameShell::Options options = ShellOn(played.path);
    options.randomSeed = 1;
    options.record = [&script](const std::string& line) { script += line; };
    std::unique_ptr<GameShell> shell;
    ASSERT_NO_FATAL_FAILURE(StartOnTheLevel(options, shell));

    // Two fingers about the middle of the screen move apart to two and a half times their gap.
    Player player(*shell);
    const engine::Vec2 middle = shell->Framebuffer() * 0.5f;
    shell->PointerDown(0, middle - engine::Vec2(100.0f, 0.0f));
    shell->PointerDown(1, middle + engine::Vec2(100.0f, 0.0f));
    for (int i = 1; i <= 20; ++i) {
        const float half = 100.0f + 7.5f * static_cast<float>(i);
        shell->PointerMove(0, middle - engine::Vec2(half, 0.0f));
        shell->PointerMove(1, middle + engine::Vec2(half, 0.0f));
        player.Wait(kFrame);
    }
    shell->PointerUp(1, middle + engine::Vec2(250.0f, 0.0f));
    player.Wait(0.5f);
    shell->PointerUp(0, middle - engine::Vec2(250.0f, 0.0f));  // the finger left does nothing
    player.Wait(1.0f);
    shell->Scroll(middle, -1.0f);
    player.Wait(1.0f);
    std::unique_ptr<platform::SqliteStore> reader =
        platform::SqliteStore::Open(platform::DataDirectory::StoreFile(played.path)).store;
    auto left = Replay::StateOf(shell->Engine(), shell->App(), reader.get());
    ASSERT_GT(left["zoom"].get<double>(), 1.5);
    shell->Close();
    shell.reset();

    EXPECT_NE(script.find("\npinch 2.5\n"), std::string::npos) << script;
    EXPECT_NE(script.find("\npinch 0.87\n"), std::string::npos) << script;
    EXPECT_EQ(script.find("\ntap "), std::string::npos) << "no finger of the pinch tapped: " << script;
    std::string replayable = script.substr(0, script.size() - std::string("quit\n").size()) + "show\n";
    ReplayScript parsed;
    ASSERT_FALSE(ReplayScript::Parse(replayable, parsed));
    std::ostringstream out;
    Replay replay({replayed.path, UNSTACK_CONTENT_DIR, 1}, out);
    ASSERT_EQ(replay.Run(parsed), 0) << out.str();
    auto shown = nlohmann::ordered_json::parse(out.str());
    // The wheel's factor is written to three places.
    EXPECT_NEAR(shown["zoom"].get<double>(), left["zoom"].get<double>(), 2e-3) << script;
    shown.erase("zoom");
    left.erase("zoom");
    EXPECT_EQ(shown.dump(), left.dump()) << script;
}

}  // namespace
}  // namespace unstack::testing
