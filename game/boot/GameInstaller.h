#pragma once

namespace unstack::engine {
class DiContainer;
class Scene;
}  // namespace unstack::engine

namespace unstack {

// Fills the game scene's scope: the game signals and the scene's controller and popup manager.
class GameInstaller {
public:
    static void InstallBindings(engine::DiContainer& container, engine::Scene& scene);

private:
    static void InstallGameSignals(engine::DiContainer& container);
    static void InstallCommands(engine::DiContainer& container);
};

}  // namespace unstack
