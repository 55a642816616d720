#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/SceneLoader.h"

namespace unstack::engine {
class ContentSource;
class DiContainer;
class Engine;
class KeyValueStore;
class Scene;
}  // namespace unstack::engine

namespace unstack {

class GameMeta;

// The composition of the running game: the configuration read from the content, the project
// scope built once and kept for the run, and one scene at a time with its own scope: first the
// loading scene, then the game scene it asks for. The platform owns the engine, the player's store
// and the content, and drives the frames; the desktop app, the headless runner and the tests all
// start the game through here.
class GameApplication : public engine::SceneLoader {
public:
    struct Options {
        // Runs on the loaded configuration before anything reads it.
        std::function<void(GameMeta&)> configure;
        // Adds bindings to the project scope before it starts (stand-ins for services in tests).
        std::function<void(engine::DiContainer&)> installProject;
        // Seconds the loading bar takes to fill; unset keeps the loading scene's own.
        std::optional<float> loadingTime;
        // Runs when a scene has been built and its scope started, before its first frame.
        std::function<void(engine::Scene&, engine::DiContainer&)> sceneLoaded;
    };

    // Builds and starts the project scope, then opens the loading scene. Null when the content
    // holds no usable configuration; `errors` then says why. Faults the loader could repair are
    // logged and the game starts.
    static std::unique_ptr<GameApplication> Start(engine::Engine& engine, engine::KeyValueStore& store,
                                                  const engine::ContentSource& content,
                                                  const Options& options, std::vector<std::string>& errors);
    ~GameApplication() override;
    GameApplication(const GameApplication&) = delete;
    GameApplication& operator=(const GameApplication&) = delete;

    GameMeta& Meta() { return *meta_; }
    engine::DiContainer& Project() { return *project_; }

    // The scene on screen and its scope: the loading scene, then the game scene.
    engine::Scene& CurrentScene() { return *scene_; }
    engine::DiContainer& CurrentScope() { return *sceneScope_; }
    bool InGameScene() const;
    // The game scene and its scope; a std::logic_error while the loading scene still runs.
    engine::Scene& GameScene();
    engine::DiContainer& GameScope();

    // Replaces the current scene by the one named, at the start of the next frame, so that the
    // component asking is not destroyed inside its own call. A name the game has no scene for is
    // logged and changes nothing.
    void LoadScene(const std::string& name) override;

    // The platform's window or page gained or lost focus.
    void SetFocus(bool hasFocus);
    // The system asks for less motion (a browser's prefers-reduced-motion), or no longer does.
    void SetSystemReducedMotion(bool reduced);

private:
    GameApplication() = default;
    void OpenScene(const std::string& name);
    void CloseScene();

    engine::Engine* engine_ = nullptr;
    const engine::ContentSource* content_ = nullptr;
    Options options_;
    std::shared_ptr<GameMeta> meta_;
    std::unique_ptr<engine::DiContainer> project_;
    std::unique_ptr<engine::DiContainer> sceneScope_;
    engine::Scene* scene_ = nullptr;
    // Read by posted scene changes, which must not outlive the application.
    std::shared_ptr<GameApplication*> self_;
};

}  // namespace unstack
