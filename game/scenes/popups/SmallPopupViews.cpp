/*
 * Builds the consent, developer and new-tiles panels under the popup layer. Each builder makes a
 * panel, adds its nodes, stores pointers to them in the popup's fields and routes taps back to the
 * popup through lambdas that hold its address. The developer panel also reaches outside its own
 * tree, to HUD groups that must already exist beside the layer. BuildSmallPopups makes all three
 * and BuildConsentPopups the consent panel alone; every call creates new nodes, so running both on
 * one layer gives two consent panels.
 */
#include <array>
#include <string>

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/popups/DeveloperPopup.h"
#include "game/popups/GDPRPopup.h"
#include "game/popups/NewTilesPopup.h"
#include "game/scenes/PopupPanel.h"
#include "game/scenes/PopupViews.h"
#include "game/scenes/UiBuilders.h"
#include "game/text/WidthByLanguage.h"

namespace unstack {

namespace {

// Shared by a link's text and its underline, so that the two match.
constexpr engine::Vec4 kLinkBlue{0.13f, 0.42f, 0.88f, 1.0f};
// The default cube face, for pictures the renderer has no drawing of.
constexpr engine::Vec4 kCubeFace{1.0f, 0.71f, 0.28f, 1.0f};

engine::Node& Child(engine::Node& parent, const std::string& name, engine::Vec2 position, engine::Vec2 size) {
    engine::Node& node = parent.CreateChild(name);
    ui::Rect(node, ui::kCentre, position, size);
    return node;
}

// Underlined text that reacts to a tap over its whole rect; the line is as wide as the text in
// each language.
engine::Button& TextLink(engine::Node& parent, const std::string& name, const std::string& textKey,
                         const std::array<float, kLanguages.size()>& textWidths, engine::Vec2 position,
                         std::function<void()> onClick) {
    // The tap area keeps this size in every language; its width of 380 covers the longest
    // underline passed in below, 352.
    engine::Node& node = Child(parent, name, position, {380.0f, 110.0f});
    // Invisible, but it catches the tap.
    ui::AddImage(node, "", {1.0f, 1.0f, 1.0f, 0.0f});
    auto& button = node.AddComponent<engine::Button>();
    button.AddListener(std::move(onClick));
    engine::Node& label = ui::FullScreen(node, "Label");
    ui::AddText(label, textKey, 46.0f, kLinkBlue);
    engine::Node& line = node.CreateChild("Underline");
    // The first width only gives the line a starting size; the full table goes to WidthByLanguage,
    // which needs one entry per language in the order of kLanguages.
    ui::Rect(line, ui::kCentre, {0.0f, -30.0f}, {textWidths[0], 5.0f});
    line.AddComponent<WidthByLanguage>().Widths = textWidths;
    // Kept out of raycasts, so the line cannot take a tap meant for the link's own image.
    ui::AddImage(line, "", kLinkBlue).raycastTarget = false;
    return button;
}

// Looks for a HUD node among the children of the layer's parent and returns its CanvasGroup. The
// result is null when the layer has no parent, when no node has that name, or when the node has no
// such component, so a screen without a HUD still builds.
engine::CanvasGroup* HudGroup(engine::Node& layer, const char* name) {
    engine::Node* canvas = layer.Parent();
    engine::Node* node = canvas != nullptr ? canvas->Find(name) : nullptr;
    return node != nullptr ? node->GetComponent<engine::CanvasGroup>() : nullptr;
}

// Builds the consent panel. Both answers get the same size and height, and neither is given a
// shortcut key here, so the choice is left to an explicit press.
GDPRPopup& BuildConsent(engine::Node& layer) {
    constexpr engine::Vec2 size{900.0f, 1000.0f};
    auto& consent = ui::MakePanel<GDPRPopup>(layer, "consent.title", {}, size);
    GDPRPopup* popup = &consent;
    engine::Node& node = consent.GetNode();

    engine::Node& text = Child(node, "Text", {0.0f, 110.0f}, {780.0f, 400.0f});
    ui::AddText(text, "consent.text", 50.0f, ui::kInk);

    // The braces hold the underline widths by language, 352 first and then 190. The array is sized
    // by kLanguages: with more languages, entries left out become 0 and their underline has no
    // width.
    consent.TermsButton = &TextLink(node, "TermsButton", "consent.terms", {352.0f, 190.0f},
                                    {-200.0f, -170.0f}, [popup] { popup->OnTermsOfService(); });
    consent.PrivacyButton = &TextLink(node, "PrivacyButton", "consent.privacy", {316.0f, 190.0f},
                                      {200.0f, -170.0f}, [popup] { popup->OnPrivacyPolicy(); });
    // Two equal answers, side by side.
    constexpr engine::Vec2 answerSize{380.0f, 160.0f};
    // Taken from the panel's height, so the answers move with it if the size changes. At x = ±205
    // and 380 wide they stand 30 apart.
    const float answerY = ui::PanelButtonPosition(size.y).y;
    consent.DeclineButton = &ui::MakeButton(node, "DeclineButton", "button_blue", "consent.decline", ui::kCentre,
                                            {-205.0f, answerY}, answerSize, [popup] { popup->OnDecline(); });
    consent.AcceptButton = &ui::MakeButton(node, "AcceptButton", "button_green", "consent.accept", ui::kCentre,
                                           {205.0f, answerY}, answerSize, [popup] { popup->OnAccept(); });
    return consent;
}

DeveloperPopup& BuildDeveloper(engine::Node& layer) {
    constexpr engine::Vec2 size{900.0f, 1100.0f};
    constexpr engine::Vec2 buttonSize{400.0f, 150.0f};
    auto& developer = ui::MakePanel<DeveloperPopup>(layer, "developer.title", {}, size);
    DeveloperPopup* popup = &developer;
    engine::Node& node = developer.GetNode();
    // The HUD is built before the popup layer, beside it under the canvas.
    developer.TopBar = HudGroup(layer, "TopBar");
    // Any of these three groups may be null, since HudGroup reports a missing node that way; code
    // that uses them has to allow for it.
    developer.HintCombo = HudGroup(layer, "ComboBar");
    developer.Boosters = HudGroup(layer, "Boosters");

    // The four upper buttons form a grid: columns at x = ±210 leave 20 between buttons 400 wide,
    // and rows at y = 230 and 40 leave 40 between buttons 150 high.
    developer.NextLevelButton =
        &ui::MakeButton(node, "NextLevelButton", "button_blue", "developer.next", ui::kCentre,
                        {210.0f, 230.0f}, buttonSize, [popup] { popup->OnNextLevelPressed(); });
    developer.PrevLevelButton =
        &ui::MakeButton(node, "PrevLevelButton", "button_blue", "developer.previous", ui::kCentre,
                        {-210.0f, 230.0f}, buttonSize, [popup] { popup->OnPrevLevelPressed(); });
    developer.HideUIButton =
        &ui::MakeButton(node, "HideUIButton", "button_orange", "developer.hide_ui", ui::kCentre,
                        {-210.0f, 40.0f}, buttonSize, [popup] { popup->OnHideUIPressed(); });
    developer.ShowUIButton =
        &ui::MakeButton(node, "ShowUIButton", "button_orange", "developer.show_ui", ui::kCentre,
                        {210.0f, 40.0f}, buttonSize, [popup] { popup->OnShowUIPressed(); });
    developer.SaveSessionButton =
        &ui::MakeButton(node, "SaveSessionButton", "button_green", "developer.save_session", ui::kCentre,
                        {0.0f, -150.0f}, {610.0f, 150.0f}, [popup] { popup->OnSaveSessionPressed(); });
    developer.CloseButton = &ui::MakeButton(node, "CloseButton", "button_grey", "developer.close",
                                            ui::kCentre, ui::PanelButtonPosition(size.y),
                                            ui::kPanelButtonSize, [popup] { popup->OnHidePressed(); });
    developer.CloseButton->shortcut = engine::Key::Escape;
    return developer;
}

// Builds the new-tiles panel. The slots are made empty, with just a background picture; the popup
// gets their nodes through ToyContainers.
NewTilesPopup& BuildNewTiles(engine::Node& layer) {
    constexpr engine::Vec2 size{900.0f, 860.0f};
    constexpr int kSlots = 4;
    constexpr float kSlotSize = 180.0f;
    constexpr float kSlotPitch = 200.0f;
    auto& newTiles = ui::MakePanel<NewTilesPopup>(layer, "newtiles.title", {}, size);
    NewTilesPopup* popup = &newTiles;
    engine::Node& node = newTiles.GetNode();

    engine::Node& caption = Child(node, "Caption", {0.0f, 200.0f}, {800.0f, 90.0f});
    ui::AddText(caption, "newtiles.caption", 52.0f, ui::kInk);
    for (int i = 0; i < kSlots; ++i) {
        // The row is centred for any kSlots by subtracting half of the last index. With four slots
        // that is 1.5, so x runs -300, -100, 100, 300 and slots 180 wide stand 20 apart.
        engine::Node& slot = Child(node, "ToyContainer" + std::to_string(i),
                                   {(static_cast<float>(i) - (kSlots - 1) * 0.5f) * kSlotPitch, 20.0f},
                                   {kSlotSize, kSlotSize});
        ui::AddImage(slot, "bar_track").raycastTarget = false;
        // Added left to right, so the position in the list equals the number in the node's name.
        newTiles.ToyContainers.push_back(&slot);
    }
    newTiles.ClaimButton = &ui::MakeButton(node, "ClaimButton", "button_green", "newtiles.claim", ui::kCentre,
                                           ui::PanelButtonPosition(size.y), ui::kPanelButtonSize,
                                           [popup] { popup->OnClaimPressed(); });
    return newTiles;
}

}  // namespace

// GDPRPopup: the consent Text, TermsButton and PrivacyButton (text links), DeclineButton and
// AcceptButton side by side.
// DeveloperPopup: NextLevelButton, PrevLevelButton, HideUIButton, ShowUIButton, SaveSessionButton
// (shown where the platform can save the session) and CloseButton.
// NewTilesPopup: four slots ToyContainer0..3 in a row and ClaimButton.
std::vector<Popup*> BuildSmallPopups(engine::Node& layer) {
    auto& consent = BuildConsent(layer);
    auto& developer = BuildDeveloper(layer);
    auto& newTiles = BuildNewTiles(layer);
    return {&consent, &developer, &newTiles};
}

// Returns a one-element list, so callers handle it just like the result of the larger builder.
std::vector<Popup*> BuildConsentPopups(engine::Node& layer) {
    return {&BuildConsent(layer)};
}

}  // namespace unstack
