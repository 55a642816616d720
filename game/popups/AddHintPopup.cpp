/*
 * Offers a pack of hints or undos for coins, one for a video, or coins for a video, and turns each
 * press into a signal. Type decides the icons, the title and which signal is fired; ShowType draws
 * what depends on it, while UpdateButtons draws what depends on coins and video availability. The
 * two can therefore run in either order. While enabled, the popup listens to the data model, so
 * its buttons follow changes made elsewhere.
 */
#include "game/popups/AddHintPopup.h"

#include <string>

#include "engine/Engine.h"
#include "engine/di/DiContainer.h"
#include "engine/scene/Node.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/AdsService.h"
#include "game/data/GameDataModel.h"
#include "game/data/GameMeta.h"
#include "game/popups/PopupWiring.h"
#include "game/signals/DataModelCommandSignals.h"
#include "game/text/LocalizedText.h"

namespace unstack {

void AddHintPopup::Inject(engine::DiContainer& container) {
    PopupWiring wiring(*this, container);
    auto* ads = wiring.Resolve<unstack::AdsService>();
    auto* model = wiring.Resolve<unstack::GameDataModel>();
    auto* meta = wiring.Resolve<unstack::GameMeta>();
    wiring.Require(CloseButton, "CloseButton");
    wiring.Require(BuyButton, "BuyButton");
    wiring.Require(WatchButton, "WatchButton");
    wiring.Require(GetMoneyButton, "GetMoneyButton");
    wiring.Require(HintIcon, "HintIcon");
    wiring.Require(HintCount, "HintCount");
    wiring.Require(WatchHintIcon, "WatchHintIcon");
    wiring.Require(TitleText, "TitleText");
    wiring.Require(BuyPrice, "BuyPrice");
    wiring.Require(GetMoneyAmount, "GetMoneyAmount");
    wiring.Require(OfferText, "OfferText");
    buyFace_ = wiring.RequireOn<engine::Image>(BuyButton, "BuyButton", "Image");
    buyRect_ = wiring.RequireOn<engine::RectTransform>(BuyButton, "BuyButton", "RectTransform");
    watchIconRect_ = wiring.RequireOn<engine::RectTransform>(WatchHintIcon, "WatchHintIcon", "RectTransform");
    // Construct dereferences the services resolved above, and through ShowType also the views and
    // watchIconRect_, so it runs only when the wiring is complete.
    if (wiring.Complete()) Construct(*ads, *model, wiring.Bus(), *meta);
}

void AddHintPopup::Construct(unstack::AdsService& adsService, unstack::GameDataModel& gameDataModel,
                             engine::SignalBus& signalBus, const unstack::GameMeta& gameMeta) {
    AdsService = &adsService;
    GameDataModel = &gameDataModel;
    SignalBus = &signalBus;
    GameMeta = &gameMeta;
    // Opened without a Setup (a developer tool, a screenshot), it still shows a complete offer.
    ShowType();
}

void AddHintPopup::OnEnable() {
    // The flag keeps the callback from being added twice, and lets OnDisable remove it only if it
    // was added.
    if (subscribed_) return;
    GameDataModel->AddModelUpdated(this, &AddHintPopup::UpdateButtons);
    subscribed_ = true;
}

void AddHintPopup::OnDisable() {
    if (!subscribed_) return;
    GameDataModel->RemoveModelUpdated(this, &AddHintPopup::UpdateButtons);
    subscribed_ = false;
}

void AddHintPopup::Show() {
    Popup::Show();
    // Model changes made while the popup was disabled did not reach it, so the buttons are brought
    // up to date at each opening.
    UpdateButtons();
    // Not cancelled by closing: the button simply stays visible for the next opening.
    engine::Handle<AddHintPopup> self(this);
    GetEngine()
        .Tweens()
        .DelayedCall(2.0f,
                     [self] {
                         // The popup may be gone when the two seconds are over; the handle then
                         // gives null and the call does nothing.
                         if (AddHintPopup* popup = self.Get()) popup->CloseButton->GetNode().SetActive(true);
                     })
        .SetUpdate(true);
}

void AddHintPopup::Setup(HintType type) {
    Type = type;
    ShowType();
}

void AddHintPopup::ShowType() {
    // Any type other than UNDO is shown as a hint. Pack size and price come from the same GameMeta
    // fields for both boosters, so only pictures and title differ.
    const bool undo = Type == HintType::UNDO;
    HintIcon->sprite = undo ? UndoSprite : HintSprite;
    WatchHintIcon->sprite = undo ? WatchUndoSprite : WatchHintSprite;
    watchIconRect_->sizeDelta = undo ? WatchUndoSpriteSize : WatchHintSpriteSize;
    LocalizedText::Set(*TitleText, undo ? "undos.title" : "hints.title");
    HintCount->text = "x" + std::to_string(GameMeta->CountOfBuyingHints);
    BuyPrice->text = std::to_string(GameMeta->CostOfBuyingHints);
    GetMoneyAmount->text = "+" + std::to_string(GameMeta->CoinsByAds);
}

void AddHintPopup::UpdateButtons() {
    // Read once so that both video buttons and the offer text agree. Nothing here watches
    // availability, so a video that becomes ready later shows only at the next call.
    const bool video = AdsService->HasRewardedVideo();
    WatchButton->GetNode().SetActive(video);
    GetMoneyButton->GetNode().SetActive(video);
    LocalizedText::Set(*OfferText, video ? "hints.offer_video" : "hints.offer_coins");
    // Having exactly the price is enough: at a cost of 100, 100 coins enable the button and 99 do
    // not. This must be set before the face is chosen, which reads it back.
    BuyButton->interactable = GameDataModel->GetCoins() >= GameMeta->CostOfBuyingHints;
    // Greyed out when it cannot be paid, so a tap that does nothing is not a surprise.
    // A layout that gives no greyed face keeps the one it drew.
    if (!BuySprite.Empty() && !BuyOffSprite.Empty())
        buyFace_->sprite = BuyButton->interactable ? BuySprite : BuyOffSprite;
    // ActiveSelf is the button's own switch, so the choice holds even while a parent is inactive.
    // Without a video the buy button moves from x = -220 to the middle at 0.
    const bool beside = WatchButton->GetNode().ActiveSelf();
    buyRect_->anchoredPosition = beside ? kBuyBesideWatch : kBuyAlone;
}

void AddHintPopup::OnBuyPressed() {
    // No coins are checked or taken here; the button's interactable state is this popup's only
    // guard on the price.
    if (Type == HintType::UNDO) {
        SignalBus->Fire<BuyUndosSignal>();
    } else {
        SignalBus->Fire<BuyHintsSignal>();
    }
    CloseSelf();
}

void AddHintPopup::OnWatchPressed() {
    // The booster comes after the video, when the popup is already closed.
    if (Type == HintType::UNDO) {
        SignalBus->Fire<AddUndoByAdsSignal>();
    } else {
        SignalBus->Fire<AddHintByAdsSignal>();
    }
    CloseSelf();
}

void AddHintPopup::OnGetMoneyPressed() {
    // Unlike the other two offers this one does not close the popup, so its model subscription
    // stays in place and later updates still reach the buy button.
    SignalBus->Fire<AddCoinsByAdsSignal>();
    // The video is used up: the offers follow what is left. Stays open to spend the coins.
    UpdateButtons();
}

void AddHintPopup::OnHidePressed() {
    CloseSelf();
}

}  // namespace unstack
