/*
 * Assembles the rate-us panel as nodes under the popup layer and connects them to a RateUsPopup.
 * The popup's fields receive pointers to the images, nodes and buttons made here, while taps
 * travel the other way, through lambdas that hold the popup's address and call its handlers. That
 * address must therefore stay valid for as long as the buttons can be pressed.
 */
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/popups/RateUsPopup.h"
#include "game/scenes/PopupPanel.h"
#include "game/scenes/PopupViews.h"
#include "game/scenes/UiBuilders.h"

namespace unstack {

namespace {

constexpr engine::Vec2 kRatePanelSize{900.0f, 860.0f};
constexpr float kStarSize = 150.0f;
constexpr float kStarPitch = 160.0f;
constexpr engine::Vec2 kRateButtonSize{380.0f, 160.0f};

}  // namespace

// RateUsPopup: a question, five star buttons Star0..Star4 left to right, the Tip under them
// (hidden until the player rates with no star chosen), CloseButton ("Later") and RateButton.
std::vector<Popup*> BuildRateUsPopups(engine::Node& layer) {
    auto& rateUs = ui::MakePanel<RateUsPopup>(layer, "rate.title", {}, kRatePanelSize);
    RateUsPopup* popup = &rateUs;
    engine::Node& node = rateUs.GetNode();
    // Both names are set before the stars are built, because each star button takes its first
    // picture from UnselectedStar.name.
    rateUs.SelectedStar.name = "icon_star";
    rateUs.UnselectedStar.name = "icon_star_empty";

    engine::Node& question = node.CreateChild("Question");
    ui::Rect(question, ui::kCentre, {0.0f, 200.0f}, {800.0f, 90.0f});
    ui::AddText(question, "rate.question", 52.0f, ui::kInk);

    // Subtracting 2 centres the row: x runs -320, -160, 0, 160, 320, so stars 150 wide stand 10
    // apart.
    for (int i = 0; i < 5; ++i) {
        // Captured by value, so each button keeps its own index after the loop ends.
        const std::string index = std::to_string(i);
        engine::Button& star =
            ui::MakeButton(node, "Star" + index, rateUs.UnselectedStar.name, "", ui::kCentre,
                           {(static_cast<float>(i) - 2.0f) * kStarPitch, 50.0f}, {kStarSize, kStarSize},
                           [popup, index] { popup->OnStarSelected(index); });
        rateUs.Stars.push_back(star.GetNode().GetComponent<engine::Image>());
    }

    engine::Node& tip = node.CreateChild("Tip");
    ui::Rect(tip, ui::kCentre, {0.0f, -90.0f}, {800.0f, 80.0f});
    // The warm accent of the combo caption: it must stand out from the question above.
    ui::AddText(tip, "rate.tip", 48.0f, {0.93f, 0.40f, 0.10f, 1.0f});
    tip.SetActive(false);
    rateUs.Tip = &tip;

    // Shares the height of the star row, y = 50, so the two would overlap if shown together; it
    // starts hidden.
    engine::Node& thanks = node.CreateChild("Thanks");
    ui::Rect(thanks, ui::kCentre, {0.0f, 50.0f}, {800.0f, 120.0f});
    ui::AddText(thanks, "rate.thanks", 60.0f, ui::kInk);
    thanks.SetActive(false);
    rateUs.Thanks = &thanks;

    // One height for both buttons; at x = ±205 and 380 wide they leave a gap of 30.
    const float buttonY = ui::PanelButtonPosition(kRatePanelSize.y).y;
    rateUs.RateButton =
        &ui::MakeButton(node, "RateButton", "button_green", "rate.rate", ui::kCentre, {205.0f, buttonY},
                        kRateButtonSize, [popup] { popup->OnRatePressed(); });
    rateUs.CloseButton =
        &ui::MakeButton(node, "CloseButton", "button_grey", "rate.later", ui::kCentre, {-205.0f, buttonY},
                        kRateButtonSize, [popup] { popup->OnClosePressed(); });
    rateUs.CloseButton->shortcut = engine::Key::Escape;
    return {&rateUs};
}

}  // namespace unstack
