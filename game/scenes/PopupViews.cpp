#include "game/scenes/PopupViews.h"

#include <string>

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/popups/AddHintPopup.h"
#include "game/popups/PausePopup.h"
#include "game/popups/PopupsManager.h"
#include "game/popups/RateUsPopup.h"
#include "game/popups/TimesUpPopup.h"
#include "game/popups/VictoryPopup.h"
#include "game/scenes/UiBuilders.h"

namespace unstack {

namespace {

constexpr float kPanelWidth = 900.0f;
constexpr float kPanelHeight = 760.0f;
const engine::Vec2 kButtonSize{560.0f, 160.0f};
// The main button of a panel, near its bottom edge.
const engine::Vec2 kButtonPosition{0.0f, -kPanelHeight * 0.5f + 150.0f};

// The panel of one popup: the popup's own view, centred, with its title along the top and, when
// named, a large icon in its middle.
template <class T>
T& MakePanel(engine::Node& layer, const std::string& title, const std::string& icon = {}) {
    engine::Node& node = layer.CreateChild(PopupsManager::PopupName<T>());
    ui::Rect(node, ui::kCentre, {0.0f, 0.0f}, {kPanelWidth, kPanelHeight});
    ui::AddImage(node, "popup_panel");
    engine::Node& caption = node.CreateChild("Title");
    ui::Rect(caption, ui::kTopStretch, {0.0f, -60.0f}, {-80.0f, 140.0f});
    ui::AddLabel(caption, title, 80.0f, ui::kInk);
    if (!icon.empty()) {
        engine::Node& picture = node.CreateChild("Icon");
        ui::Rect(picture, ui::kCentre, {0.0f, 50.0f}, {220.0f, 220.0f});
        ui::AddImage(picture, icon).raycastTarget = false;
    }
    return node.AddComponent<T>();
}

}  // namespace

engine::Node& BuildPopupLayer(engine::Node& canvasRoot) {
    engine::Node& layer = ui::FullScreen(canvasRoot, "Popups");
    auto& manager = layer.AddComponent<PopupsManager>();

    engine::Node& divider = ui::FullScreen(layer, "Divider");
    // A raycast target, so no tap reaches the game while a popup is up.
    ui::AddImage(divider, "popup_backdrop", {0.06f, 0.08f, 0.22f, 0.6f}).raycastTarget = true;
    manager.PopupDivider = &divider;

    auto& victory = MakePanel<VictoryPopup>(layer, "Level complete!");
    {
        engine::Node& star = victory.GetNode().CreateChild("StarIcon");
        ui::Rect(star, ui::kCentre, {-90.0f, 50.0f}, {160.0f, 160.0f});
        ui::AddImage(star, "icon_star").raycastTarget = false;
        engine::Node& stars = victory.GetNode().CreateChild("StarsText");
        ui::Rect(stars, ui::kCentre, {90.0f, 50.0f}, {200.0f, 160.0f});
        victory.StarsText = &ui::AddLabel(stars, "0", 96.0f, ui::kInk);
        VictoryPopup* popup = &victory;
        victory.NextLevel =
            &ui::MakeButton(victory.GetNode(), "NextButton", "button_green", "Next level", ui::kCentre,
                            kButtonPosition, kButtonSize, [popup] { popup->OnNextLevelPressed(); });
    }

    auto& timesUp = MakePanel<TimesUpPopup>(layer, "Time is up!", "icon_clock");
    {
        TimesUpPopup* popup = &timesUp;
        timesUp.CloseButton =
            &ui::MakeButton(timesUp.GetNode(), "CloseButton", "button_grey", "Close", ui::kCentre,
                            kButtonPosition, kButtonSize, [popup] { popup->OnHidePressed(); });
    }

    auto& addHint = MakePanel<AddHintPopup>(layer, "Out of boosters", "icon_hint");
    {
        AddHintPopup* popup = &addHint;
        addHint.CloseButton =
            &ui::MakeButton(addHint.GetNode(), "CloseButton", "button_grey", "Close", ui::kCentre,
                            kButtonPosition, kButtonSize, [popup] { popup->OnHidePressed(); });
    }

    auto& pause = MakePanel<PausePopup>(layer, "Pause", "button_pause");
    {
        PausePopup* popup = &pause;
        pause.ContinueButton =
            &ui::MakeButton(pause.GetNode(), "ContinueButton", "button_green", "Continue", ui::kCentre,
                            kButtonPosition, kButtonSize, [popup] { popup->OnContinuePressed(); });
    }

    auto& rateUs = MakePanel<RateUsPopup>(layer, "Enjoying the game?", "icon_star");
    {
        RateUsPopup* popup = &rateUs;
        rateUs.CloseButton =
            &ui::MakeButton(rateUs.GetNode(), "CloseButton", "button_grey", "Later", ui::kCentre,
                            kButtonPosition, kButtonSize, [popup] { popup->OnClosePressed(); });
    }

    manager.Popups = {&victory, &timesUp, &addHint, &pause, &rateUs};
    return layer;
}

}  // namespace unstack
