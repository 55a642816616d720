/*
 * Fills the booster offer from its type and the game's meta data, keeps the buttons in step with
 * the coins and the ready video, and turns presses into command signals. Construct supplies the
 * services and has to come before the enable that is to listen to the model. From then on model
 * updates, an opening and a coins-for-video request lead to UpdateButtons. Without services the
 * popup still shows its icons and title, and its presses send nothing.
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
#include "game/signals/DataModelCommandSignals.h"

namespace unstack {

void AddHintPopup::Inject(engine::DiContainer& container) {
    // View tests build the popup layer without the game's services; the popup then only closes.
    auto* ads = container.TryResolve<unstack::AdsService>();
    auto* model = container.TryResolve<unstack::GameDataModel>();
    auto* meta = container.TryResolve<unstack::GameMeta>();
    // All three or none: Constructed() tests only the bus, and the methods behind that test use
    // the other pointers unchecked.
    if (ads == nullptr || model == nullptr || meta == nullptr) return;
    Construct(*ads, *model, container.Bus(), *meta);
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
    // Without services there is no model to listen to. The flag keeps a repeated enable from
    // adding the listener a second time, and tells OnDisable whether there is one to remove.
    if (!Constructed() || subscribed_) return;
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
    // The coins and the video may have changed since the last opening, so the offers are worked
    // out afresh.
    UpdateButtons();
    // Not cancelled by closing: the button simply stays visible for the next opening.
    engine::Handle<AddHintPopup> self(this);
    // The popup may be destroyed within these two seconds, so the call goes through a handle and
    // does nothing if the popup is gone.
    GetEngine()
        .Tweens()
        .DelayedCall(2.0f,
                     [self] {
                         AddHintPopup* popup = self.Get();
                         if (popup != nullptr && popup->CloseButton != nullptr)
                             popup->CloseButton->GetNode().SetActive(true);
                     })
        .SetUpdate(true);
}

void AddHintPopup::Setup(HintType type) {
    Type = type;
    ShowType();
}

void AddHintPopup::ShowType() {
    const bool undo = Type == HintType::UNDO;
    if (HintIcon != nullptr) HintIcon->sprite = undo ? UndoSprite : HintSprite;
    if (WatchHintIcon != nullptr) {
        WatchHintIcon->sprite = undo ? WatchUndoSprite : WatchHintSprite;
        // The size changes together with the sprite, or the new picture would be drawn in the
        // other one's proportions.
        if (auto* rect = WatchHintIcon->GetNode().GetComponent<engine::RectTransform>())
            rect->sizeDelta = undo ? WatchUndoSpriteSize : WatchHintSpriteSize;
    }
    if (TitleText != nullptr) TitleText->text = undo ? "More undos" : "More hints";
    // Icons and title need no services and are set by now; the numbers below come from the meta
    // data. One pack size and one price serve both boosters: a count of 3 reads "x3" for hints and
    // undos alike.
    if (GameMeta == nullptr) return;
    if (HintCount != nullptr) HintCount->text = "x" + std::to_string(GameMeta->CountOfBuyingHints);
    if (BuyPrice != nullptr) BuyPrice->text = std::to_string(GameMeta->CostOfBuyingHints);
    if (GetMoneyAmount != nullptr) GetMoneyAmount->text = "+" + std::to_string(GameMeta->CoinsByAds);
}

void AddHintPopup::UpdateButtons() {
    if (!Constructed()) return;
    const bool video = AdsService->HasRewardedVideo();
    if (WatchButton != nullptr) WatchButton->GetNode().SetActive(video);
    if (GetMoneyButton != nullptr) GetMoneyButton->GetNode().SetActive(video);
    if (OfferText != nullptr)
        OfferText->text = video ? "Buy a pack or watch a video" : "Buy a pack with coins";
    // Everything from here on concerns the buy button alone.
    if (BuyButton == nullptr) return;
    // Exactly the price is enough: 100 coins buy a pack that costs 100, 99 do not.
    BuyButton->interactable = GameDataModel->GetCoins() >= GameMeta->CostOfBuyingHints;
    // Greyed out when it cannot be paid, so a tap that does nothing is not a surprise.
    auto* face = BuyButton->GetNode().GetComponent<engine::Image>();
    // Swaps faces only when both are set; with one missing, the button would turn blank in one of
    // its two states.
    if (face != nullptr && !BuySprite.Empty() && !BuyOffSprite.Empty())
        face->sprite = BuyButton->interactable ? BuySprite : BuyOffSprite;
    // Asks the watch button itself, not the video flag: in a layout without that button, buy stays
    // centred even while a video is ready.
    const bool beside = WatchButton != nullptr && WatchButton->GetNode().ActiveSelf();
    if (auto* rect = BuyButton->GetNode().GetComponent<engine::RectTransform>())
        rect->anchoredPosition = beside ? kBuyBesideWatch : kBuyAlone;
}

void AddHintPopup::OnBuyPressed() {
    if (Constructed()) {
        if (Type == HintType::UNDO) {
            SignalBus->Fire<BuyUndosSignal>();
        } else {
            SignalBus->Fire<BuyHintsSignal>();
        }
    }
    // Outside the check on purpose: a popup without services can still be dismissed with this
    // button.
    CloseSelf();
}

void AddHintPopup::OnWatchPressed() {
    // The booster comes after the video, when the popup is already closed.
    if (Constructed()) {
        if (Type == HintType::UNDO) {
            SignalBus->Fire<AddUndoByAdsSignal>();
        } else {
            SignalBus->Fire<AddHintByAdsSignal>();
        }
    }
    CloseSelf();
}

void AddHintPopup::OnGetMoneyPressed() {
    // Unlike the other presses, this one leaves the popup open in either case.
    if (!Constructed()) return;
    SignalBus->Fire<AddCoinsByAdsSignal>();
    // The video is used up: the offers follow what is left. Stays open to spend the coins.
    UpdateButtons();
}

void AddHintPopup::OnHidePressed() {
    CloseSelf();
}

}  // namespace unstack
