#pragma once

#include <cstdint>

#include "engine/signals/SignalBus.h"
#include "game/popups/Popup.h"

namespace unstack::engine {
class Button;
class Image;
class Label;
}  // namespace unstack::engine

namespace unstack {

class AdsService;
class GameDataModel;
class GameMeta;
class PopupWiring;

// What the time-up and lose popups share: an offer bought with coins or watched for, coins for a
// video, and a give-up button that shows a moment after the popup. It spends nothing itself: it
// fires the command and ad signals and closes.
class CoinOfferPopup : public Popup {
public:
    // Gives up; hidden by the scene and shown 2 s after the first opening.
    engine::Button* CloseButton = nullptr;
    engine::Button* BuyButton = nullptr;
    engine::Label* BuyButtonPrice = nullptr;
    engine::Button* WatchButton = nullptr;
    engine::Button* GetMoneyButton = nullptr;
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

    // The offer at its price: the video buttons only while a video is ready; the buy button beside
    // them or alone in the middle, faded and unresponsive while the coins fall short; the balance.
    void UpdateButtons();

protected:
    void OnEnable() override;
    void OnDisable() override;

    // The parts above; an offer with parts of its own adds them.
    virtual void RequireParts(PopupWiring& wiring) const;

    // The offer's price in coins, its command, and what a watched video asks for.
    virtual std::int32_t Price() const = 0;
    virtual void FireBuy() = 0;
    virtual void FireWatch() = 0;

    unstack::AdsService* AdsService = nullptr;
    unstack::GameDataModel* GameDataModel = nullptr;
    engine::SignalBus* SignalBus = nullptr;
    const unstack::GameMeta* GameMeta = nullptr;

private:
    // The face of BuyButton, found when the popup is injected.
    engine::Image* buyFace_ = nullptr;
};

}  // namespace unstack
