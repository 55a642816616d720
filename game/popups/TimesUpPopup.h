#pragma once

#include "game/popups/Popup.h"

namespace unstack::engine {
class Button;
}

namespace unstack {

// Opens when the level's time has run out.
// First form: its close button closes it. The offers of extra time and coins, and the restart on
// giving up, come later.
class TimesUpPopup : public Popup {
public:
    engine::Button* CloseButton = nullptr;

    void OnHidePressed();
};

}  // namespace unstack
