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

// A scope without the economy (a bare UI scene) leaves the popup unconstructed; it then shows its
// views and fires nothing.
void CoinOfferPopup::Inject(engine::DiContainer& container) {
    auto* ads = container.TryResolve<unstack::AdsService>();
    auto* model = container.TryResolve<unstack::GameDataModel>();
    auto* meta = container.TryResolve<unstack::GameMeta>();
    if (ads != nullptr && model != nullptr && meta != nullptr)
        Construct(*ads, *model, container.Bus(), *meta);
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
    if (GameDataModel != nullptr) GameDataModel->AddModelUpdated(this, &CoinOfferPopup::UpdateButtons);
}

void CoinOfferPopup::OnDisable() {
    if (GameDataModel != nullptr) GameDataModel->RemoveModelUpdated(this, &CoinOfferPopup::UpdateButtons);
}

void CoinOfferPopup::Show() {
    Popup::Show();
    UpdateButtons();
    // Not cancelled by an early close: the button then waits, shown, for the next opening.
    if (CloseButton == nullptr) return;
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
    if (AdsService == nullptr) return;
    const bool video = AdsService->HasRewardedVideo();
    if (WatchButton != nullptr) WatchButton->GetNode().SetActive(video);
    if (GetMoneyButton != nullptr) GetMoneyButton->GetNode().SetActive(video);
    const std::int32_t price = Price();
    const std::int32_t coins = GameDataModel->GetCoins();
    if (BuyButton != nullptr) {
        const bool affordable = coins >= price;
        BuyButton->interactable = affordable;
        // Faded while out of reach, so the player sees why it does not respond.
        if (auto* image = BuyButton->GetNode().GetComponent<engine::Image>())
            image->color = affordable ? engine::Vec4(1.0f) : engine::Vec4(0.8f, 0.8f, 0.8f, 0.5f);
        BuyButton->GetNode().SetLocalPosition({video ? kBuyButtonBesideWatchX : 0.0f, kBuyButtonY, 0.0f});
    }
    if (BuyButtonPrice != nullptr) BuyButtonPrice->text = std::to_string(price);
    if (CoinsText != nullptr) CoinsText->text = std::to_string(coins);
}

void CoinOfferPopup::OnBuyPressed() {
    if (SignalBus == nullptr) return;
    SignalBus->Fire(PlaySoundSignal("click"));
    FireBuy();
    CloseSelf();
}

// Closes right after asking: with no video ready the answer runs inside the request, before the
// close; a video that plays finds the popup closed and pays later.
void CoinOfferPopup::OnWatchPressed() {
    if (SignalBus == nullptr) return;
    SignalBus->Fire(PlaySoundSignal("click"));
    FireWatch();
    CloseSelf();
}

void CoinOfferPopup::OnGetMoneyPressed() {
    if (SignalBus == nullptr) return;
    SignalBus->Fire(PlaySoundSignal("click"));
    SignalBus->Fire<AddCoinsByAdsSignal>();
    UpdateButtons();
}

// Gives up: an interstitial of placement restart, then, if the popup is still there, the level
// restarts and the popup closes.
void CoinOfferPopup::OnHidePressed() {
    if (SignalBus == nullptr) return;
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
