#include "game/popups/LosePopup.h"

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
#include "game/ads/InterstitialAdsAction.h"
#include "game/data/GameDataModel.h"
#include "game/data/GameMeta.h"
#include "game/signals/AdsSignals.h"
#include "game/signals/CoreGameCommandSignals.h"
#include "game/signals/CubeSignals.h"
#include "game/signals/DataModelCommandSignals.h"
#include "game/signals/SoundsSignals.h"

namespace unstack {

namespace {
constexpr float kCloseButtonDelay = 2.0f;
constexpr float kBuyButtonY = -332.0f;
constexpr float kBuyButtonBesideWatchX = -220.0f;
}  // namespace

// A scope without the economy (a bare UI scene) leaves the popup unconstructed; it then shows its
// views and fires nothing.
void LosePopup::Inject(engine::DiContainer& container) {
    auto* ads = container.TryResolve<unstack::AdsService>();
    auto* model = container.TryResolve<unstack::GameDataModel>();
    auto* meta = container.TryResolve<unstack::GameMeta>();
    if (ads != nullptr && model != nullptr && meta != nullptr)
        Construct(*ads, *model, container.Bus(), *meta);
}

void LosePopup::Construct(unstack::AdsService& adsService, unstack::GameDataModel& gameDataModel,
                          engine::SignalBus& signalBus, const unstack::GameMeta& gameMeta) {
    AdsService = &adsService;
    GameDataModel = &gameDataModel;
    SignalBus = &signalBus;
    GameMeta = &gameMeta;
}

// Enabled on opening and again when a popup above it closes: a balance changed meanwhile shows.
void LosePopup::OnEnable() {
    if (GameDataModel != nullptr) GameDataModel->AddModelUpdated(this, &LosePopup::UpdateButtons);
}

void LosePopup::OnDisable() {
    if (GameDataModel != nullptr) GameDataModel->RemoveModelUpdated(this, &LosePopup::UpdateButtons);
}

void LosePopup::Show() {
    Popup::Show();
    UpdateButtons();
    // Not cancelled by an early close: the button then waits shown for the next opening.
    engine::Handle<LosePopup> self(this, Life());
    GetEngine()
        .Tweens()
        .DelayedCall(kCloseButtonDelay,
                     [self] {
                         if (self) self.Get()->ShowCloseButton();
                     })
        .SetUpdate(true);
}

void LosePopup::ShowCloseButton() {
    if (CloseButton != nullptr) CloseButton->GetNode().SetActive(true);
}

void LosePopup::UpdateButtons() {
    if (AdsService == nullptr) return;
    const bool video = AdsService->HasRewardedVideo();
    if (WatchButton != nullptr) WatchButton->GetNode().SetActive(video);
    if (GetMoneyButton != nullptr) GetMoneyButton->GetNode().SetActive(video);
    const std::int32_t coins = GameDataModel->GetCoins();
    if (BuyButton != nullptr) {
        const bool affordable = coins >= GameMeta->CostOfRevive;
        BuyButton->interactable = affordable;
        // Faded while out of reach, so the player sees why it does not respond.
        if (auto* image = BuyButton->GetNode().GetComponent<engine::Image>())
            image->color = affordable ? engine::Vec4(1.0f) : engine::Vec4(0.8f, 0.8f, 0.8f, 0.5f);
        BuyButton->GetNode().SetLocalPosition({video ? kBuyButtonBesideWatchX : 0.0f, kBuyButtonY, 0.0f});
    }
    if (BuyButtonPrice != nullptr) BuyButtonPrice->text = std::to_string(GameMeta->CostOfRevive);
    if (CoinsText != nullptr) CoinsText->text = std::to_string(coins);
}

void LosePopup::OnBuyPressed() {
    if (SignalBus == nullptr) return;
    SignalBus->Fire(PlaySoundSignal("click"));
    SignalBus->Fire<BuyReviveSignal>();
    CloseSelf();
}

// The command asks for the video and answers with a revive or a restart.
void LosePopup::OnWatchPressed() {
    if (SignalBus == nullptr) return;
    SignalBus->Fire(PlaySoundSignal("click"));
    SignalBus->Fire<BuyReviveAdsSignal>();
    CloseSelf();
}

void LosePopup::OnGetMoneyPressed() {
    if (SignalBus == nullptr) return;
    SignalBus->Fire(PlaySoundSignal("click"));
    SignalBus->Fire<AddCoinsByAdsSignal>();
    UpdateButtons();
}

void LosePopup::OnHidePressed() {
    if (SignalBus == nullptr) return;
    SignalBus->Fire(PlaySoundSignal("click"));
    engine::SignalBus* bus = SignalBus;
    engine::Handle<LosePopup> self(this, Life());
    SignalBus->Fire(
        ShowInterstitialAdsSignal(InterstitialAdsAction(InterstitialAdsPlacement::restart, [self, bus] {
            if (!self) return;
            bus->Fire<RestartGameSignal>();
            self.Get()->CloseSelf();
        })));
}

}  // namespace unstack
