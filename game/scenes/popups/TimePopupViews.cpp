#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/popups/LosePopup.h"
#include "game/popups/RevivePopup.h"
#include "game/popups/TimesUpPopup.h"
#include "game/scenes/PopupPanel.h"
#include "game/scenes/PopupViews.h"
#include "game/scenes/UiBuilders.h"

namespace unstack {

namespace {

constexpr engine::Vec2 kOfferPanelSize{900.0f, 1180.0f};
constexpr engine::Vec2 kOfferButtonSize{380.0f, 160.0f};
constexpr float kOfferButtonY = -332.0f;
constexpr engine::Vec2 kFreeWayButtonSize{440.0f, 120.0f};

// An icon and a caption side by side on a button: a text of the table (`isKey`), or a value the
// popup writes (a price).
engine::Label& IconCaption(engine::Node& button, const std::string& icon, const std::string& caption,
                           bool isKey = false) {
    engine::Node& picture = button.CreateChild("Icon");
    ui::Rect(picture, ui::kLeftMiddle, {40.0f, 6.0f}, {96.0f, 96.0f});
    ui::AddImage(picture, icon).raycastTarget = false;
    engine::Node& text = button.CreateChild("Label");
    ui::Rect(text, ui::kStretch, {60.0f, 6.0f}, {-140.0f, 0.0f});
    return isKey ? ui::AddText(text, caption, 56.0f) : ui::AddLabel(text, caption, 56.0f);
}

engine::Node& Child(engine::Node& parent, const std::string& name, engine::Vec2 position, engine::Vec2 size) {
    engine::Node& node = parent.CreateChild(name);
    ui::Rect(node, ui::kCentre, position, size);
    return node;
}

// The layout the time-up and lose popups share: the coins with the get-money video along the top,
// the offer's picture and text in the middle, buy and watch below them, and under those the free
// way on, which says what it does (the level starts again), hidden until the popup has been up a
// while.
template <class T>
T& BuildOffer(engine::Node& layer, const std::string& title, const std::string& icon,
              const std::string& text) {
    auto& popup = ui::MakePanel<T>(layer, title, {}, kOfferPanelSize);
    engine::Node& node = popup.GetNode();
    T* self = &popup;

    engine::Node& coinIcon = Child(node, "CoinIcon", {-300.0f, 230.0f}, {90.0f, 90.0f});
    ui::AddImage(coinIcon, "icon_coin").raycastTarget = false;
    engine::Node& coins = Child(node, "CoinsText", {-110.0f, 230.0f}, {260.0f, 100.0f});
    popup.CoinsText = &ui::AddLabel(coins, "0", 64.0f, ui::kInk);
    popup.CoinsText->horizontalAlignment = engine::Label::HorizontalAlignment::Left;

    popup.GetMoneyButton =
        &ui::MakeButton(node, "GetMoneyButton", "button_orange", "", ui::kCentre, {230.0f, 230.0f},
                        {320.0f, 120.0f}, [self] { self->OnGetMoneyPressed(); });
    IconCaption(popup.GetMoneyButton->GetNode(), "icon_video", "offer.coins", true);

    engine::Node& picture = Child(node, "Icon", {0.0f, 40.0f}, {200.0f, 200.0f});
    ui::AddImage(picture, icon).raycastTarget = false;
    engine::Node& description = Child(node, "Description", {0.0f, -150.0f}, {820.0f, 100.0f});
    engine::Label& descriptionLabel = ui::AddText(description, text, 64.0f, ui::kInk);

    popup.BuyButton = &ui::MakeButton(node, "BuyButton", "button_green", "", ui::kCentre, {0.0f, 0.0f},
                                      kOfferButtonSize, [self] { self->OnBuyPressed(); });
    popup.BuyButton->GetNode().SetLocalPosition({0.0f, kOfferButtonY, 0.0f});
    popup.BuyButtonPrice = &IconCaption(popup.BuyButton->GetNode(), "icon_coin", "0");

    popup.WatchButton =
        &ui::MakeButton(node, "WatchButton", "button_blue", "", ui::kCentre, {220.0f, kOfferButtonY},
                        kOfferButtonSize, [self] { self->OnWatchPressed(); });
    IconCaption(popup.WatchButton->GetNode(), "icon_video", "offer.free", true);

    popup.CloseButton = &ui::MakeButton(node, "CloseButton", "button_grey", "timesup.try_again", ui::kCentre,
                                        {0.0f, kOfferButtonY - 170.0f}, kFreeWayButtonSize,
                                        [self] { self->OnHidePressed(); });
    popup.CloseButton->shortcut = engine::Key::Escape;
    popup.CloseButton->GetNode().SetActive(false);

    if constexpr (requires { popup.Description; }) popup.Description = &descriptionLabel;
    return popup;
}

}  // namespace

// TimesUpPopup and LosePopup: coins and GetMoneyButton, the offer, BuyButton with its price,
// WatchButton, and CloseButton ("Try again") below them. RevivePopup: the seconds left in Counter,
// ReviveButton and NoThanksButton.
std::vector<Popup*> BuildTimePopups(engine::Node& layer) {
    auto& timesUp = BuildOffer<TimesUpPopup>(layer, "timesup.title", "icon_clock", "timesup.add");
    auto& lose = BuildOffer<LosePopup>(layer, "lose.title", "icon_undo", "lose.question");

    auto& revive = ui::MakePanel<RevivePopup>(layer, "revive.title", {}, {900.0f, 1080.0f});
    revive.Time = 5;
    engine::Node& clock = Child(revive.GetNode(), "Icon", {0.0f, 120.0f}, {300.0f, 300.0f});
    ui::AddImage(clock, "icon_clock").raycastTarget = false;
    engine::Node& counter = Child(revive.GetNode(), "Counter", {0.0f, -110.0f}, {400.0f, 140.0f});
    revive.Counter = &ui::AddLabel(counter, "5", 120.0f, ui::kInk);
    RevivePopup* reviveSelf = &revive;
    engine::Button& reviveButton =
        ui::MakeButton(revive.GetNode(), "ReviveButton", "button_purple", "", ui::kCentre,
                       {0.0f, -290.0f}, ui::kPanelButtonSize,
                       [reviveSelf] { reviveSelf->OnRevivePressed(); });
    IconCaption(reviveButton.GetNode(), "icon_video", "revive.revive", true);
    // The way on without a video, at once rather than at the end of the count.
    ui::MakeButton(revive.GetNode(), "NoThanksButton", "button_grey", "revive.no_thanks", ui::kCentre,
                   {0.0f, -450.0f}, kFreeWayButtonSize,
                   [reviveSelf] { reviveSelf->OnNoThanksPressed(); });

    return {&timesUp, &lose, &revive};
}

}  // namespace unstack
