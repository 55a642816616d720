#include "engine/ui/Button.h"
#include "game/popups/AddHintPopup.h"
#include "game/scenes/PopupPanel.h"
#include "game/scenes/PopupViews.h"
#include "game/scenes/UiBuilders.h"

namespace unstack {

// AddHintPopup: a bulb and CloseButton.
std::vector<Popup*> BuildBoosterPopups(engine::Node& layer) {
    auto& addHint = ui::MakePanel<AddHintPopup>(layer, "Out of boosters", "icon_hint");
    AddHintPopup* popup = &addHint;
    addHint.CloseButton =
        &ui::MakeButton(addHint.GetNode(), "CloseButton", "button_grey", "Close", ui::kCentre,
                        ui::PanelButtonPosition(), ui::kPanelButtonSize, [popup] { popup->OnHidePressed(); });
    return {&addHint};
}

}  // namespace unstack
