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
#include "game/popups/CoinOffer.h"
#include "game/signals/AdsSignals.h"
#include "game/signals/CoreGameCommandSignals.h"
#include "game/signals/CubeSignals.h"
#include "game/signals/DataModelCommandSignals.h"
#include "game/signals/SoundsSignals.h"

namespace unstack {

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
    coin_offer::ShowLater(CloseButton);
}

void LosePopup::UpdateButtons() {
    if (AdsService == nullptr) return;
    coin_offer::Show({BuyButton, BuyButtonPrice, WatchButton, GetMoneyButton, CoinsText}, *AdsService,
                     *GameDataModel, GameMeta->CostOfRevive);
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
    engine::Handle<LosePopup> self(this, Life());
    coin_offer::GiveUp(
        *SignalBus, [self] { return static_cast<bool>(self); }, [self] { self.Get()->CloseSelf(); });
}

}  // namespace unstack
