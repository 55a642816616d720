#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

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
// scope, and the game scene with its scope. The platform owns the engine, the player's store and
// the content, and drives the frames; the desktop app, the headless runner and the tests all
// start the game through here.
class GameApplication {
public:
    struct Options {
        // Runs on the loaded configuration before anything reads it.
        std::function<void(GameMeta&)> configure;
        // Adds bindings to the project scope before it starts (stand-ins for services in tests).
        std::function<void(engine::DiContainer&)> installProject;
    };

    // Null when the content holds no usable configuration; `errors` then says why. Faults the
    // loader could repair are logged and the game starts.
    static std::unique_ptr<GameApplication> Start(engine::Engine& engine, engine::KeyValueStore& store,
                                                  const engine::ContentSource& content,
                                                  const Options& options, std::vector<std::string>& errors);
    ~GameApplication();
    GameApplication(const GameApplication&) = delete;
    GameApplication& operator=(const GameApplication&) = delete;

    GameMeta& Meta() { return *meta_; }
    engine::DiContainer& Project() { return *project_; }
    engine::DiContainer& GameScope() { return *gameScope_; }
    engine::Scene& GameScene() { return *gameScene_; }

    // The platform's window or page gained or lost focus.
    void SetFocus(bool hasFocus);

private:
    GameApplication() = default;

    engine::Engine* engine_ = nullptr;
    std::shared_ptr<GameMeta> meta_;
    std::unique_ptr<engine::DiContainer> project_;
    std::unique_ptr<engine::DiContainer> gameScope_;
    engine::Scene* gameScene_ = nullptr;
};

}  // namespace unstack
