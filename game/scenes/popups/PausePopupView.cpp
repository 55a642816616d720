#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/popups/PausePopup.h"
#include "game/popups/SettingsToggle.h"
#include "game/scenes/PopupPanel.h"
#include "game/scenes/PopupViews.h"
#include "game/scenes/UiBuilders.h"

namespace unstack {

namespace {

constexpr float kPauseHeight = 1100.0f;
constexpr float kToggleSize = 210.0f;
constexpr float kToggleGap = 300.0f;  // between the toggles' centres

// A round switch button with the icon of its state on it; the icon's node carries the toggle.
SettingsToggle& MakeToggle(engine::Node& panel, std::string name, float x, const char* on, const char* off,
                           engine::Button*& button, std::function<void()> onClick) {
    button = &ui::MakeButton(panel, std::move(name), "button_round_light", "", ui::kCentre, {x, 190.0f},
                             {kToggleSize, kToggleSize}, std::move(onClick));
    engine::Node& icon = button->GetNode().CreateChild("Icon");
    // Raised a little above the centre: the button's base strip takes the lower edge.
    ui::Rect(icon, ui::kCentre, {0.0f, 8.0f}, engine::Vec2(kToggleSize * 0.62f));
    engine::Image& image = ui::AddImage(icon, on);
    image.raycastTarget = false;
    auto& toggle = icon.AddComponent<SettingsToggle>();
    toggle.Image = &image;
    toggle.EnabledIcon.name = on;
    toggle.DisabledIcon.name = off;
    return toggle;
}

}  // namespace

// PausePopup: SoundsButton and VibraButton side by side (each with an Icon carrying its toggle),
// ContinueButton, RestartButton, and the PrivacyButton text link at the bottom.
std::vector<Popup*> BuildPausePopups(engine::Node& layer) {
    auto& pause = ui::MakePanel<PausePopup>(layer, "Pause", {}, {ui::kPanelWidth, kPauseHeight});
    PausePopup* popup = &pause;
    engine::Node& panel = pause.GetNode();

    pause.SoundsToggle =
        &MakeToggle(panel, "SoundsButton", -kToggleGap * 0.5f, "icon_sound_on", "icon_sound_off",
                    pause.SoundsButton, [popup] { popup->OnSoundsPressed(); });
    pause.VibraToggle =
        &MakeToggle(panel, "VibraButton", kToggleGap * 0.5f, "icon_vibration_on", "icon_vibration_off",
                    pause.VibraButton, [popup] { popup->OnVibraPressed(); });

    pause.RestartButton =
        &ui::MakeButton(panel, "RestartButton", "button_orange", "Restart", ui::kCentre, {0.0f, -255.0f},
                        ui::kPanelButtonSize, [popup] { popup->OnRestartPressed(); });

    // A quiet text link: the tap area is a clear rect, tall enough for a thumb.
    pause.PrivacyButton = &ui::MakeButton(panel, "PrivacyButton", "", "Privacy policy", ui::kCentre,
                                          {0.0f, -kPauseHeight * 0.5f + 90.0f}, {460.0f, 110.0f},
                                          [popup] { popup->OnPrivacyPressed(); });
    pause.PrivacyButton->GetNode().GetComponent<engine::Image>()->color = engine::Vec4(0.0f);
    if (engine::Node* text = pause.PrivacyButton->GetNode().Find("Label")) {
        auto* label = text->GetComponent<engine::Label>();
        label->fontSize = 40.0f;
        label->color = {0.22f, 0.42f, 0.78f, 1.0f};
    }
    // Made last, so it is the topmost child: a tap during the entrance, while the panel is still
    // growing from its centre, lands on the way back to the game.
    pause.ContinueButton =
        &ui::MakeButton(panel, "ContinueButton", "button_green", "Continue", ui::kCentre, {0.0f, -60.0f},
                        ui::kPanelButtonSize, [popup] { popup->OnContinuePressed(); });
    pause.ContinueButton->shortcut = engine::Key::Escape;
    return {&pause};
}

}  // namespace unstack
