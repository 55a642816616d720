#include "game/popups/TimesUpPopup.h"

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
#include "game/ads/RewardedAdsAction.h"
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
void TimesUpPopup::Inject(engine::DiContainer& container) {
    auto* ads = container.TryResolve<unstack::AdsService>();
    auto* model = container.TryResolve<unstack::GameDataModel>();
    auto* meta = container.TryResolve<unstack::GameMeta>();
    if (ads != nullptr && model != nullptr && meta != nullptr)
        Construct(*ads, *model, container.Bus(), *meta);
}

void TimesUpPopup::Construct(unstack::AdsService& adsService, unstack::GameDataModel& gameDataModel,
                             engine::SignalBus& signalBus, const unstack::GameMeta& gameMeta) {
    AdsService = &adsService;
    GameDataModel = &gameDataModel;
    SignalBus = &signalBus;
    GameMeta = &gameMeta;
}

// Enabled on opening and again when a popup above it closes: a balance changed meanwhile shows.
void TimesUpPopup::OnEnable() {
    if (GameDataModel != nullptr) GameDataModel->AddModelUpdated(this, &TimesUpPopup::UpdateButtons);
}

void TimesUpPopup::OnDisable() {
    if (GameDataModel != nullptr) GameDataModel->RemoveModelUpdated(this, &TimesUpPopup::UpdateButtons);
}

void TimesUpPopup::Show() {
    Popup::Show();
    if (Description != nullptr && GameMeta != nullptr)
        Description->text = "Add " + std::to_string(GameMeta->AddTimeSec) + " sec";
    UpdateButtons();
    coin_offer::ShowLater(CloseButton);
}

void TimesUpPopup::UpdateButtons() {
    if (AdsService == nullptr) return;
    coin_offer::Show({BuyButton, BuyButtonPrice, WatchButton, GetMoneyButton, CoinsText}, *AdsService,
                     *GameDataModel, GameMeta->CostOfTime);
}

void TimesUpPopup::OnBuyPressed() {
    if (SignalBus == nullptr) return;
    SignalBus->Fire(PlaySoundSignal("click"));
    SignalBus->Fire<BuyTimeSignal>();
    CloseSelf();
}

// Closes right after asking: with no video ready the restart runs inside the request, before the
// close; a video that plays finds the popup closed and pays later.
void TimesUpPopup::OnWatchPressed() {
    if (SignalBus == nullptr) return;
    SignalBus->Fire(PlaySoundSignal("click"));
    engine::SignalBus* bus = SignalBus;
    engine::Handle<TimesUpPopup> self(this, Life());
    SignalBus->Fire(ShowRewardedAdsSignal(RewardedAdsAction(
        RewardedAdsPlacement::add_time,
        [self, bus] {
            if (self) bus->Fire<AddTimeSignal>();
        },
        [self, bus] {
            if (self) bus->Fire<RestartGameSignal>();
        })));
    CloseSelf();
}

void TimesUpPopup::OnGetMoneyPressed() {
    if (SignalBus == nullptr) return;
    SignalBus->Fire(PlaySoundSignal("click"));
    SignalBus->Fire<AddCoinsByAdsSignal>();
    UpdateButtons();
}

void TimesUpPopup::OnHidePressed() {
    if (SignalBus == nullptr) return;
    engine::Handle<TimesUpPopup> self(this, Life());
    coin_offer::GiveUp(
        *SignalBus, [self] { return static_cast<bool>(self); }, [self] { self.Get()->CloseSelf(); });
}

}  // namespace unstack
