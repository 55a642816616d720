#pragma once

#include "engine/di/DiContainer.h"

namespace unstack::engine {
class ContentSource;
class Scene;
}  // namespace unstack::engine

namespace unstack {

// The scene that plays the levels: the world with its camera, background and cube container, the
// level controller, and the canvas with the HUD and the popups.
//
// Built inactive, injected, then woken, like every template: every component has its collaborators
// before it first runs. The authored containers of levels 1 and 5 come from the content
// ("templates/level_1.json", "templates/level_5.json"); one that cannot be read is reported, and
// its level then draws its arrows like any other.
class GameScene {
public:
    static constexpr const char* kName = "GameScene";

    static void Build(engine::Scene& scene, engine::DiContainer& container,
                      const engine::ContentSource& content);
};

}  // namespace unstack
