#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/Engine.h"
#include "engine/content/ContentSource.h"
#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/sdk/Audio.h"
#include "engine/store/KeyValueStore.h"
#include "game/boot/GameApplication.h"
#include "game/signals/CubeSignals.h"
#include "game/signals/SoundsSignals.h"
#include "game/signals/StatisticsSignals.h"
#include "tests/support/FakeAnalytics.h"
#include "tests/support/FakeAudioDevice.h"
#include "tests/support/FakeDevice.h"
#include "tests/support/FakeHaptics.h"

namespace unstack {
class CubeObject;
class GameController;
class GameDataModel;
class PopupsManager;
class TopBar;
class GameMeta;
}  // namespace unstack

namespace unstack::testing {

// The game as a player meets it, headless: the project scope with what the game has so far, the
// game scene built from the real content, a manual clock, and input through the engine's router.
class GameHarness {
public:
    struct Options {
        std::shared_ptr<engine::KeyValueStore> store;    // a MemoryStore when empty
        std::shared_ptr<engine::ContentSource> content;  // the game's content folder when empty
        // Runs on the loaded configuration before anything uses it.
        std::function<void(GameMeta&)> configure;
        // Runs on the store before the model reads it (for example to start at another level).
        std::function<void(engine::KeyValueStore&)> prepareStore;
        // Adds bindings to the project scope before it starts.
        std::function<void(engine::DiContainer&)> installProject;
        // The recording audio device with its "click" and "bg" clips, and the recording motor;
        // false plays a machine without either.
        bool devices = true;
        // Stay at the loading scene as a first run meets it: no consent is stored for the player
        // and the bar takes its own time. By default the player has consented on an earlier run,
        // the bar fills at once, and the harness is in the game scene when its constructor returns.
        bool startAtLoading = false;
        // The languages the machine's system asks for, most preferred first; none: English.
        std::vector<std::string> systemLanguages;
        // The player has met every cube theme, so that a win leads straight to the victory; false
        // plays one who meets them as the levels bring them (the new-tiles popup then comes first).
        bool themesMet = true;
    };

    GameHarness();
    explicit GameHarness(Options options);
    ~GameHarness();
    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;

    engine::Engine& Engine() { return *engine_; }
    GameApplication& App() { return *app_; }
    // The game scene and its scope (an error while the loading scene still runs).
    engine::Scene& Scene() { return app_->GameScene(); }
    engine::DiContainer& Project() { return app_->Project(); }
    engine::DiContainer& SceneScope() { return app_->GameScope(); }
    // The scene on screen: the loading scene, then the game scene.
    engine::Scene& CurrentScene() { return app_->CurrentScene(); }
    bool InGameScene() const { return app_->InGameScene(); }
    engine::KeyValueStore& Store() { return *options_.store; }
    GameController& Controller();
    GameDataModel& Model();
    TopBar& Bar();
    PopupsManager& Popups();
    GameMeta& Meta();
    engine::LogCapture& Log() { return log_; }
    // The machine under the game: the addresses it opened, its identifier and build kind.
    FakeDevice& Device() { return device_; }
    // What the game asked of the sound output and the vibration motor.
    FakeAudioDevice& Audio() { return audio_; }
    FakeHaptics& Haptics() { return haptics_; }
    // Every analytics event the game reported, and when it asked for the queue to be sent.
    FakeAnalytics& Analytics() { return analytics_; }

    // Time.
    void Frame(float seconds = 1.0f / 60.0f);
    void Advance(float seconds, float frame = 1.0f / 60.0f);
    // Runs frames until no cube is flying or sliding any more.
    void Settle();

    // The player.
    CubeObject* CubeAt(int x, int y, int z);
    // A tap at the cube's place on screen, through the input router. False, with nothing tapped,
    // when something else is in front of it.
    bool TapCell(int x, int y, int z);
    // The click a tap would deliver to this cube, for cubes hidden behind others.
    void Click(CubeObject& cube);
    void Drag(engine::Vec2 from, engine::Vec2 to, int steps = 10);
    // A short drag across the background beside the shape, as a player turns it to look.
    void TurnShape();
    // The window or page gains or loses focus.
    void SetFocus(bool hasFocus) { app_->SetFocus(hasFocus); }
    // Presses the button at this path in the scene on screen with a tap on its middle; false when
    // the tap would not reach it (hidden, covered or missing).
    bool Press(std::string_view path);

    // A cube in play whose path is free, or null.
    CubeObject* FreeCube();
    // Plays the level to its end: taps free cubes, and uses a hint when every cube is blocked.
    // A patient player waits for each cube to land before the next tap; a quick one does not.
    void Solve(bool patient = true);

    // What was fired, in order.
    std::vector<StatisticsLevelStartSignal> levelStarts;
    std::vector<StatisticsLevelFinishSignal> levelFinishes;
    std::vector<std::string> sounds;
    std::vector<bool> pauses;         // ChangePauseSignal in the game scene
    std::vector<std::int32_t> stars;  // AddStarSignal counts
    // The names of the scenes, in the order they opened.
    std::vector<std::string> scenesLoaded;

private:
    void OnSceneLoaded(engine::Scene& scene, engine::DiContainer& scope);

    Options options_;
    engine::LogCapture log_;
    FakeDevice device_;
    FakeAudioDevice audio_;
    FakeHaptics haptics_;
    FakeAnalytics analytics_;
    engine::AudioLibrary clips_;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<GameApplication> app_;
};

}  // namespace unstack::testing
