#include "engine/ui/Button.h"
#include "game/popups/RateUsPopup.h"
#include "game/scenes/PopupPanel.h"
#include "game/scenes/PopupViews.h"
#include "game/scenes/UiBuilders.h"

namespace unstack {

// RateUsPopup: a star and CloseButton ("Later").
std::vector<Popup*> BuildRateUsPopups(engine::Node& layer) {
    auto& rateUs = ui::MakePanel<RateUsPopup>(layer, "Enjoying the game?", "icon_star");
    RateUsPopup* popup = &rateUs;
    rateUs.CloseButton = &ui::MakeButton(rateUs.GetNode(), "CloseButton", "button_grey", "Later", ui::kCentre,
                                         ui::PanelButtonPosition(), ui::kPanelButtonSize,
                                         [popup] { popup->OnClosePressed(); });
    return {&rateUs};
}

}  // namespace unstack
