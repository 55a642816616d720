#pragma once

#include "game/popups/Popup.h"

namespace unstack::engine {
class Button;
}

namespace unstack {

// Opens from the top bar's pause button while the game runs.
// First form: its continue button closes it, which resumes the game. Restart, the sound and
// vibration switches, the privacy link and the interstitial before continuing come later.
class PausePopup : public Popup {
public:
    engine::Button* ContinueButton = nullptr;

    void OnContinuePressed();
};

}  // namespace unstack
