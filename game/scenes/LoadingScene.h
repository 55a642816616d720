#pragma once

#include <optional>

#include "engine/di/DiContainer.h"

namespace unstack::engine {
class Scene;
}

namespace unstack {

// The first scene: the game's name over a small turning stack of cubes, a loading bar, and a
// popup layer with the consent popup. Its LoadingController asks for consent when none is stored,
// fills the bar, then loads the game scene.
//
// Canvas/Title, Canvas/LoadingBar/Fill (the bar's filled image), Canvas/LoadingBar/Caption,
// Canvas/Popups/GDPRPopup/AcceptButton (and its TermsButton and PrivacyButton).
class LoadingScene {
public:
    static constexpr const char* kName = "LoadingScene";

    // `timeLoading`, when given, replaces the controller's own seconds to fill the bar.
    static void Build(engine::Scene& scene, engine::DiContainer& container,
                      std::optional<float> timeLoading = std::nullopt);
};

}  // namespace unstack
