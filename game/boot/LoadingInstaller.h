#pragma once

namespace unstack::engine {
class DiContainer;
}

namespace unstack {

// Fills the loading scene's scope, which has nothing of its own: its controller and its consent
// popup take the project's services and the scope's bus.
class LoadingInstaller {
public:
    static void InstallBindings(engine::DiContainer& container);
};

}  // namespace unstack
