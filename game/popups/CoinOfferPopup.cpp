#include "game/popups/CoinOfferPopup.h"

#include <string>

#include "engine/Engine.h"
#include "engine/core/Handle.h"
#include "engine/di/DiContainer.h"
#include "engine/scene/Node.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/ads/AdsService.h"
#include "game/data/GameDataModel.h"
#include "game/data/GameMeta.h"
#include "game/popups/PopupWiring.h"
#include "game/signals/AdsSignals.h"
#include "game/signals/CubeSignals.h"
#include "game/signals/DataModelCommandSignals.h"
#include "game/signals/InterstitialAdsAction.h"
#include "game/signals/SoundsSignals.h"

namespace unstack {

namespace {
constexpr float kCloseButtonDelay = 2.0f;
constexpr float kBuyButtonY = -332.0f;
constexpr float kBuyButtonBesideWatchX = -220.0f;
}  // namespace

void CoinOfferPopup::Inject(engine::DiContainer& container) {
    PopupWiring wiring(*this, container);
    auto* ads = wiring.Resolve<unstack::AdsService>();
    auto* model = wiring.Resolve<unstack::GameDataModel>();
    auto* meta = wiring.Resolve<unstack::GameMeta>();
    RequireParts(wiring);
    buyFace_ = wiring.RequireOn<engine::Image>(BuyButton, "BuyButton", "Image");
    if (wiring.Complete()) Construct(*ads, *model, wiring.Bus(), *meta);
}

void CoinOfferPopup::RequireParts(PopupWiring& wiring) const {
    wiring.Require(CloseButton, "CloseButton");
    wiring.Require(BuyButton, "BuyButton");
    wiring.Require(BuyButtonPrice, "BuyButtonPrice");
    wiring.Require(WatchButton, "WatchButton");
    wiring.Require(GetMoneyButton, "GetMoneyButton");
    wiring.Require(CoinsText, "CoinsText");
}

void CoinOfferPopup::Construct(unstack::AdsService& adsService, unstack::GameDataModel& gameDataModel,
                               engine::SignalBus& signalBus, const unstack::GameMeta& gameMeta) {
    AdsService = &adsService;
    GameDataModel = &gameDataModel;
    SignalBus = &signalBus;
    GameMeta = &gameMeta;
}

// Enabled on opening and again when a popup above it closes: a balance changed meanwhile shows.
void CoinOfferPopup::OnEnable() {
    GameDataModel->AddModelUpdated(this, &CoinOfferPopup::UpdateButtons);
}

void CoinOfferPopup::OnDisable() {
    GameDataModel->RemoveModelUpdated(this, &CoinOfferPopup::UpdateButtons);
}

void CoinOfferPopup::Show() {
    Popup::Show();
    UpdateButtons();
    // Not cancelled by an early close: the button then waits, shown, for the next opening.
    engine::Handle<engine::Node> node = CloseButton->GetNode().GetHandle();
    GetEngine()
        .Tweens()
        .DelayedCall(kCloseButtonDelay,
                     [node] {
                         if (engine::Node* shown = node.Get()) shown->SetActive(true);
                     })
        .SetUpdate(true);
}

void CoinOfferPopup::UpdateButtons() {
    const bool video = AdsService->HasRewardedVideo();
    WatchButton->GetNode().SetActive(video);
    GetMoneyButton->GetNode().SetActive(video);
    const std::int32_t price = Price();
    const std::int32_t coins = GameDataModel->GetCoins();
    const bool affordable = coins >= price;
    BuyButton->interactable = affordable;
    // Faded while out of reach, so the player sees why it does not respond.
    buyFace_->color = affordable ? engine::Vec4(1.0f) : engine::Vec4(0.8f, 0.8f, 0.8f, 0.5f);
    BuyButton->GetNode().SetLocalPosition({video ? kBuyButtonBesideWatchX : 0.0f, kBuyButtonY, 0.0f});
    BuyButtonPrice->text = std::to_string(price);
    CoinsText->text = std::to_string(coins);
}

void CoinOfferPopup::OnBuyPressed() {
    SignalBus->Fire(PlaySoundSignal("click"));
    FireBuy();
    CloseSelf();
}

// Closes right after asking: with no video ready the answer runs inside the request, before the
// close; a video that plays finds the popup closed and pays later.
void CoinOfferPopup::OnWatchPressed() {
    SignalBus->Fire(PlaySoundSignal("click"));
    FireWatch();
    CloseSelf();
}

void CoinOfferPopup::OnGetMoneyPressed() {
    SignalBus->Fire(PlaySoundSignal("click"));
    SignalBus->Fire<AddCoinsByAdsSignal>();
    UpdateButtons();
}

// Gives up: an interstitial of placement restart, then, if the popup is still there, the level
// restarts and the popup closes.
void CoinOfferPopup::OnHidePressed() {
    SignalBus->Fire(PlaySoundSignal("click"));
    engine::SignalBus* bus = SignalBus;
    engine::Handle<CoinOfferPopup> self(this, Life());
    SignalBus->Fire(
        ShowInterstitialAdsSignal(InterstitialAdsAction(InterstitialAdsPlacement::restart, [self, bus] {
            if (!self) return;
            bus->Fire<RestartGameSignal>();
            self.Get()->CloseSelf();
        })));
}

}  // namespace unstack
