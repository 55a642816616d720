#pragma once

#include <functional>

#include "engine/di/DiContainer.h"

namespace unstack::engine {
class Image;
class Scene;
}  // namespace unstack::engine

namespace unstack {

// The first scene: the game's name over a small turning stack of cubes, a loading bar, and a
// popup layer with the consent popup. The scene's controller (the composition root supplies it)
// asks for consent when none is stored, fills the bar, then loads the game scene.
//
// Canvas/Title, Canvas/LoadingBar/Fill (the bar's filled image), Canvas/LoadingBar/Caption,
// Canvas/Popups/GDPRPopup/AcceptButton (and its TermsButton and PrivacyButton).
class LoadingScene {
public:
    static constexpr const char* kName = "LoadingScene";

    // Puts the controller on `node` with the bar it fills, before anything is injected.
    using ControllerSetup = std::function<void(engine::Node& node, engine::Image& bar)>;

    static void Build(engine::Scene& scene, engine::DiContainer& container,
                      const ControllerSetup& addController);
};

}  // namespace unstack
