#include "engine/ui/Button.h"
#include "game/popups/TimesUpPopup.h"
#include "game/scenes/PopupPanel.h"
#include "game/scenes/PopupViews.h"
#include "game/scenes/UiBuilders.h"

namespace unstack {

// TimesUpPopup: a clock and CloseButton.
std::vector<Popup*> BuildTimePopups(engine::Node& layer) {
    auto& timesUp = ui::MakePanel<TimesUpPopup>(layer, "Time is up!", "icon_clock");
    TimesUpPopup* popup = &timesUp;
    timesUp.CloseButton =
        &ui::MakeButton(timesUp.GetNode(), "CloseButton", "button_grey", "Close", ui::kCentre,
                        ui::PanelButtonPosition(), ui::kPanelButtonSize, [popup] { popup->OnHidePressed(); });
    return {&timesUp};
}

}  // namespace unstack
