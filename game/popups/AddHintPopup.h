#pragma once

#include "game/data/HintType.h"
#include "game/popups/Popup.h"

namespace unstack::engine {
class Button;
}

namespace unstack {

// Sells a booster when the player has none left: hints or undos, as set up by the opener.
// First form: it records the booster on sale and its close button closes it. The offers for
// coins and videos, their icons and the pack size come later.
class AddHintPopup : public Popup {
public:
    engine::Button* CloseButton = nullptr;

    // The booster on sale.
    HintType Type = HintType::HINT;

    // Called by the opener right after the popup is shown.
    void Setup(HintType type);

    void OnHidePressed();
};

}  // namespace unstack
