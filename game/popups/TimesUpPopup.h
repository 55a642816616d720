#pragma once

#include "engine/signals/SignalBus.h"
#include "game/popups/Popup.h"

namespace unstack::engine {
class Button;
class Label;
}  // namespace unstack::engine

namespace unstack {

class AdsService;
class GameDataModel;
class GameMeta;

// Opens when the level's time has run out. Sells extra time for coins or a rewarded video, coins
// for a video, or gives up and restarts the level. It spends nothing itself: it fires the command
// and ad signals and closes.
class TimesUpPopup : public Popup {
public:
    // Gives up; hidden by the scene and shown 2 s after the first opening.
    engine::Button* CloseButton = nullptr;
    engine::Button* BuyButton = nullptr;
    engine::Label* BuyButtonPrice = nullptr;
    engine::Button* WatchButton = nullptr;
    engine::Button* GetMoneyButton = nullptr;
    engine::Label* Description = nullptr;
    // The player's coins, beside the get-money button.
    engine::Label* CoinsText = nullptr;

    void Inject(engine::DiContainer& container) override;
    void Construct(unstack::AdsService& adsService, unstack::GameDataModel& gameDataModel,
                   engine::SignalBus& signalBus, const unstack::GameMeta& gameMeta);

    void Show() override;

    void OnBuyPressed();
    void OnWatchPressed();
    void OnGetMoneyPressed();
    void OnHidePressed();

    void UpdateButtons();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    unstack::AdsService* AdsService = nullptr;
    unstack::GameDataModel* GameDataModel = nullptr;
    engine::SignalBus* SignalBus = nullptr;
    const unstack::GameMeta* GameMeta = nullptr;
};

}  // namespace unstack
