#include "engine/ui/Button.h"
#include "game/popups/PausePopup.h"
#include "game/scenes/PopupPanel.h"
#include "game/scenes/PopupViews.h"
#include "game/scenes/UiBuilders.h"

namespace unstack {

// PausePopup: the pause badge and ContinueButton.
std::vector<Popup*> BuildPausePopups(engine::Node& layer) {
    auto& pause = ui::MakePanel<PausePopup>(layer, "Pause", "button_pause");
    PausePopup* popup = &pause;
    pause.ContinueButton = &ui::MakeButton(pause.GetNode(), "ContinueButton", "button_green", "Continue",
                                           ui::kCentre, ui::PanelButtonPosition(), ui::kPanelButtonSize,
                                           [popup] { popup->OnContinuePressed(); });
    return {&pause};
}

}  // namespace unstack
