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

constexpr float kPauseHeight = 1500.0f;
constexpr float kToggleSize = 210.0f;
constexpr float kToggleGap = 300.0f;  // between the toggles' centres
constexpr float kTogglesY = 400.0f;
// The rows under the two icons, top down: two switches, then the language.
constexpr engine::Vec2 kRowSize{760.0f, 150.0f};
constexpr float kRowPitch = 150.0f;
constexpr float kFirstRowY = 215.0f;
constexpr float kSwitchSize = 130.0f;

// A round switch button with the icon of its state on it; the icon's node carries the toggle.
SettingsToggle& MakeToggle(engine::Node& panel, std::string name, float x, const char* on, const char* off,
                           engine::Button*& button, std::function<void()> onClick) {
    button = &ui::MakeButton(panel, std::move(name), "button_round_light", "", ui::kCentre, {x, kTogglesY},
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

// A settings row: its caption on the left and an on/off switch on the right; the whole row takes
// the tap. The switch's image carries the toggle.
// A row the whole of which takes the tap, with its caption on the left (the right is the caller's).
engine::Node& MakeRowButton(engine::Node& panel, std::string name, int row, const char* captionKey,
                            engine::Button*& button, std::function<void()> onClick) {
    const float y = kFirstRowY - kRowPitch * static_cast<float>(row);
    button =
        &ui::MakeButton(panel, std::move(name), "", "", ui::kCentre, {0.0f, y}, kRowSize, std::move(onClick));
    engine::Node& node = button->GetNode();
    // Clear: the row is a tap area, the groove under it says where it ends.
    node.GetComponent<engine::Image>()->color = engine::Vec4(0.0f);
    engine::Node& groove = node.CreateChild("Groove");
    ui::Rect(groove, ui::kStretch, {0.0f, 0.0f}, {0.0f, -24.0f});
    ui::AddImage(groove, "bar_track").raycastTarget = false;
    engine::Node& text = node.CreateChild("Label");
    ui::Rect(text, ui::kStretch, {-kSwitchSize * 0.5f + 10.0f, 0.0f}, {-kSwitchSize - 80.0f, 0.0f});
    auto& label = ui::AddText(text, captionKey, 50.0f, ui::kInk);
    label.horizontalAlignment = engine::Label::HorizontalAlignment::Left;
    return node;
}

// A settings row with an on/off switch on the right; the switch's image carries the toggle.
SettingsToggle& MakeRow(engine::Node& panel, std::string name, int row, const char* captionKey,
                        engine::Button*& button, std::function<void()> onClick) {
    engine::Node& node = MakeRowButton(panel, std::move(name), row, captionKey, button, std::move(onClick));
    engine::Node& knob = node.CreateChild("Switch");
    ui::Rect(knob, ui::kRightMiddle, {-10.0f, 0.0f}, engine::Vec2(kSwitchSize));
    engine::Image& image = ui::AddImage(knob, "switch_off");
    image.raycastTarget = false;
    auto& toggle = knob.AddComponent<SettingsToggle>();
    toggle.Image = &image;
    toggle.EnabledIcon.name = "switch_on";
    toggle.DisabledIcon.name = "switch_off";
    return toggle;
}

// The language row: on the right a pill with the language on screen in its own name; a tap
// anywhere on the row moves to the next language.
void MakeLanguageRow(PausePopup& pause, engine::Node& panel, int row) {
    PausePopup* popup = &pause;
    engine::Node& node = MakeRowButton(panel, "LanguageButton", row, "pause.language", pause.LanguageButton,
                                       [popup] { popup->OnLanguagePressed(); });
    engine::Node& pill = node.CreateChild("Pill");
    ui::Rect(pill, ui::kRightMiddle, {-10.0f, 0.0f}, {300.0f, 110.0f});
    ui::AddImage(pill, "button_blue").raycastTarget = false;
    engine::Node& name = ui::FullScreen(pill, "Name");
    pause.LanguageName = &ui::AddLabel(name, "", 48.0f);
}

}  // namespace

// PausePopup: SoundsButton and VibraButton side by side (each with an Icon carrying its toggle),
// the ReducedMotionButton and LargerTextButton rows (each with a Switch carrying its toggle), the
// LanguageButton row (its Pill shows LanguageName), ContinueButton, RestartButton, and the
// PrivacyButton text link at the bottom.
std::vector<Popup*> BuildPausePopups(engine::Node& layer) {
    auto& pause = ui::MakePanel<PausePopup>(layer, "pause.title", {}, {ui::kPanelWidth, kPauseHeight});
    PausePopup* popup = &pause;
    engine::Node& panel = pause.GetNode();

    pause.SoundsToggle =
        &MakeToggle(panel, "SoundsButton", -kToggleGap * 0.5f, "icon_sound_on", "icon_sound_off",
                    pause.SoundsButton, [popup] { popup->OnSoundsPressed(); });
    pause.VibraToggle =
        &MakeToggle(panel, "VibraButton", kToggleGap * 0.5f, "icon_vibration_on", "icon_vibration_off",
                    pause.VibraButton, [popup] { popup->OnVibraPressed(); });

    pause.ReducedMotionToggle =
        &MakeRow(panel, "ReducedMotionButton", 0, "pause.reduce_motion", pause.ReducedMotionButton,
                 [popup] { popup->OnReducedMotionPressed(); });
    pause.LargerTextToggle = &MakeRow(panel, "LargerTextButton", 1, "pause.larger_text", pause.LargerTextButton,
                                      [popup] { popup->OnLargerTextPressed(); });
    MakeLanguageRow(pause, panel, 2);

    pause.RestartButton =
        &ui::MakeButton(panel, "RestartButton", "button_orange", "pause.restart", ui::kCentre, {0.0f, -455.0f},
                        ui::kPanelButtonSize, [popup] { popup->OnRestartPressed(); });

    // A quiet text link: the tap area is a clear rect, tall enough for a thumb.
    pause.PrivacyButton = &ui::MakeButton(panel, "PrivacyButton", "", "pause.privacy", ui::kCentre,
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
        &ui::MakeButton(panel, "ContinueButton", "button_green", "pause.continue", ui::kCentre, {0.0f, -265.0f},
                        ui::kPanelButtonSize, [popup] { popup->OnContinuePressed(); });
    pause.ContinueButton->shortcut = engine::Key::Escape;
    return {&pause};
}

}  // namespace unstack
