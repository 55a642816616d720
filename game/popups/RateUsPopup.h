#pragma once

#include "game/popups/Popup.h"

namespace unstack::engine {
class Button;
}

namespace unstack {

// Asks the player for a rating.
// First form: its close button closes it. The star choice, the store page and the rating report
// come later.
class RateUsPopup : public Popup {
public:
    engine::Button* CloseButton = nullptr;

    void OnClosePressed();
};

}  // namespace unstack
