/*
 * Builds the booster offer popup as a tree of nodes under one panel. The views whose content can
 * change are handed to AddHintPopup through its pointer fields, while fixed decorations are made
 * and left alone. Button presses go back to the popup through listeners that hold a pointer to it.
 */
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/popups/AddHintPopup.h"
#include "game/popups/CoinsBadge.h"
#include "game/scenes/PopupPanel.h"
#include "game/scenes/PopupViews.h"
#include "game/scenes/UiBuilders.h"
#include "game/text/LocalizedText.h"

namespace unstack {

namespace {

// Children are placed from the panel's centre, so the bottom edge is at -590. The lowest button,
// centred at -478 and 140 high, ends at -548, which leaves 42 units below it; a smaller height
// eats into that.
constexpr float kHeight = 1180.0f;

// The picture takes no touches, so a tap on an icon that lies on a button still reaches the
// button.
engine::Image& Icon(engine::Node& parent, const char* name, const char* sprite, engine::Vec2 position,
                    engine::Vec2 size) {
    engine::Node& node = parent.CreateChild(name);
    ui::Rect(node, ui::kCentre, position, size);
    auto& image = ui::AddImage(node, sprite);
    image.raycastTarget = false;
    return image;
}

// Shows the string as written. A text that must follow the language also needs a LocalizedText on
// its node, as the offer line below has.
engine::Label& Text(engine::Node& parent, const char* name, const char* text, float fontSize,
                    engine::Vec4 colour, engine::Vec2 position, engine::Vec2 size) {
    engine::Node& node = parent.CreateChild(name);
    ui::Rect(node, ui::kCentre, position, size);
    return ui::AddLabel(node, text, fontSize, colour);
}

// The coin counter: a coin and the balance on a groove.
CoinsBadge& MakeCoinsBadge(engine::Node& parent, engine::Vec2 position) {
    engine::Node& node = parent.CreateChild("CoinsBadge");
    ui::Rect(node, ui::kCentre, position, {300.0f, 96.0f});
    ui::AddImage(node, "bar_track").raycastTarget = false;
    // On a groove reaching 150 to each side, the coin spans -147 to -63 and the number's box -60
    // to 140, so they do not overlap.
    Icon(node, "Icon", "icon_coin", {-105.0f, 0.0f}, {84.0f, 84.0f});
    auto& badge = node.AddComponent<CoinsBadge>();
    engine::Label& coins = Text(node, "Coins", "0", 56.0f, ui::kInk, {40.0f, 0.0f}, {200.0f, 90.0f});
    coins.horizontalAlignment = engine::Label::HorizontalAlignment::Center;
    badge.Coins = &coins;
    return badge;
}

}  // namespace

// AddHintPopup: the coin badge under the title, the pack's icon and size, BuyButton (price),
// WatchButton (one booster for a video), GetMoneyButton (coins for a video) and a CloseButton
// in the top corner that the popup shows late.
std::vector<Popup*> BuildBoosterPopups(engine::Node& layer) {
    auto& addHint = ui::MakePanel<AddHintPopup>(layer, "hints.title", {}, {ui::kPanelWidth, kHeight});
    // The listeners below copy this pointer, so the popup must live for as long as its buttons can
    // be pressed.
    AddHintPopup* popup = &addHint;
    engine::Node& panel = addHint.GetNode();
    // Needs the "Title" child to exist already, as the result of Find is used at once.
    addHint.TitleText = panel.Find("Title")->GetComponent<engine::Label>();

    // The pictures of both boosters are given by name; the icons made below start with the hint's.
    addHint.HintSprite.name = "icon_hint";
    addHint.UndoSprite.name = "icon_undo";
    addHint.WatchHintSprite.name = "icon_hint";
    addHint.WatchUndoSprite.name = "icon_undo";
    addHint.BuySprite.name = "button_green";
    addHint.BuyOffSprite.name = "button_grey";
    addHint.WatchHintSpriteSize = {96.0f, 96.0f};
    addHint.WatchUndoSpriteSize = {96.0f, 96.0f};

    MakeCoinsBadge(panel, {0.0f, 305.0f});

    addHint.HintIcon = &Icon(panel, "HintIcon", "icon_hint", {-40.0f, 100.0f}, {240.0f, 240.0f});
    addHint.HintCount = &Text(panel, "HintCount", "x3", 96.0f, ui::kInk, {160.0f, 40.0f}, {200.0f, 120.0f});
    addHint.OfferText =
        &Text(panel, "Offer", "hints.offer_coins", 50.0f, ui::kInk, {0.0f, -135.0f}, {820.0f, 80.0f});
    // Without this component the label would show the key itself.
    addHint.OfferText->GetNode().AddComponent<LocalizedText>().Key = "hints.offer_coins";

    // The pack for coins: a coin and the price.
    addHint.BuyButton =
        &ui::MakeButton(panel, "BuyButton", "button_green", "", ui::kCentre, AddHintPopup::kBuyBesideWatch,
                        {400.0f, 170.0f}, [popup] { popup->OnBuyPressed(); });
    // The button was made with an empty caption key, so the coin and the price are its only
    // content.
    engine::Node& buy = addHint.BuyButton->GetNode();
    Icon(buy, "Icon", "icon_coin", {-95.0f, 0.0f}, {96.0f, 96.0f});
    addHint.BuyPrice = &Text(buy, "Price", "900", 64.0f, ui::kLight, {45.0f, 0.0f}, {200.0f, 120.0f});

    // One booster for a video: the video mark, the booster and "+1".
    addHint.WatchButton =
        &ui::MakeButton(panel, "WatchButton", "button_purple", "", ui::kCentre, {220.0f, -305.0f},
                        {400.0f, 170.0f}, [popup] { popup->OnWatchPressed(); });
    // The button is 400 wide, and its content fits in a row: the video mark spans -154 to -66, the
    // booster -38 to 58 and the amount's box 60 to 170.
    engine::Node& watch = addHint.WatchButton->GetNode();
    Icon(watch, "VideoIcon", "icon_video", {-110.0f, 0.0f}, {88.0f, 88.0f});
    addHint.WatchHintIcon = &Icon(watch, "WatchHintIcon", "icon_hint", {10.0f, 0.0f}, {96.0f, 96.0f});
    Text(watch, "Amount", "+1", 64.0f, ui::kLight, {115.0f, 0.0f}, {110.0f, 120.0f});

    // Coins for a video.
    addHint.GetMoneyButton =
        &ui::MakeButton(panel, "GetMoneyButton", "button_orange", "", ui::kCentre, {0.0f, -478.0f},
                        {840.0f, 140.0f}, [popup] { popup->OnGetMoneyPressed(); });
    engine::Node& money = addHint.GetMoneyButton->GetNode();
    Icon(money, "VideoIcon", "icon_video", {-180.0f, 0.0f}, {84.0f, 84.0f});
    addHint.GetMoneyAmount =
        &Text(money, "Amount", "+100", 60.0f, ui::kLight, {10.0f, 0.0f}, {220.0f, 110.0f});
    Icon(money, "CoinIcon", "icon_coin", {160.0f, 0.0f}, {84.0f, 84.0f});

    // Round, in the panel's top-right corner; shown 2 s after the popup opens.
    engine::Node& close = panel.CreateChild("CloseButton");
    // Anchor and pivot are both the top-right corner, so the offset is the margin: the button's
    // top and right edges sit 24 units inside the panel's.
    ui::Rect(close, {{1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 1.0f}}, {-24.0f, -24.0f}, {110.0f, 110.0f});
    ui::AddImage(close, "button_red");
    Icon(close, "Icon", "icon_close", {0.0f, 0.0f}, {64.0f, 64.0f});
    addHint.CloseButton = &close.AddComponent<engine::Button>();
    addHint.CloseButton->shortcut = engine::Key::Escape;
    addHint.CloseButton->AddListener([popup] { popup->OnHidePressed(); });
    // The icon is a child, so activating this one node later brings up the whole button.
    close.SetActive(false);

    return {&addHint};
}

}  // namespace unstack
