#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/popups/VictoryPopup.h"
#include "game/scenes/PopupPanel.h"
#include "game/scenes/PopupViews.h"
#include "game/scenes/UiBuilders.h"

namespace unstack {

// VictoryPopup: the stars won beside a star, and NextButton.
std::vector<Popup*> BuildVictoryPopups(engine::Node& layer) {
    auto& victory = ui::MakePanel<VictoryPopup>(layer, "Level complete!");
    engine::Node& star = victory.GetNode().CreateChild("StarIcon");
    ui::Rect(star, ui::kCentre, {-90.0f, 50.0f}, {160.0f, 160.0f});
    ui::AddImage(star, "icon_star").raycastTarget = false;
    engine::Node& stars = victory.GetNode().CreateChild("StarsText");
    ui::Rect(stars, ui::kCentre, {90.0f, 50.0f}, {200.0f, 160.0f});
    victory.StarsText = &ui::AddLabel(stars, "0", 96.0f, ui::kInk);
    VictoryPopup* popup = &victory;
    victory.NextLevel = &ui::MakeButton(victory.GetNode(), "NextButton", "button_green", "Next level",
                                        ui::kCentre, ui::PanelButtonPosition(), ui::kPanelButtonSize,
                                        [popup] { popup->OnNextLevelPressed(); });
    return {&victory};
}

}  // namespace unstack
