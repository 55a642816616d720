/*
 * Common steps for popups that sell something for coins, written as free functions over views the
 * caller passes in. They fill the offer, bring up a button late, and give up the level by way of
 * an interstitial. Nothing is remembered between calls, so Show has to be called again to reflect
 * new coins or a newly ready video.
 */
#include "game/popups/CoinOffer.h"

#include <string>

#include "engine/Engine.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/ads/AdsService.h"
#include "game/ads/InterstitialAdsAction.h"
#include "game/data/GameDataModel.h"
#include "game/signals/AdsSignals.h"
#include "game/signals/CubeSignals.h"
#include "game/signals/SoundsSignals.h"

namespace unstack::coin_offer {

namespace {
constexpr float kCloseButtonDelay = 2.0f;
constexpr float kBuyButtonY = -332.0f;
constexpr float kBuyButtonBesideWatchX = -220.0f;
}  // namespace

void Show(const Views& views, AdsService& ads, const GameDataModel& model, std::int32_t price) {
    const bool video = ads.HasRewardedVideo();
    if (views.watch != nullptr) views.watch->GetNode().SetActive(video);
    if (views.getMoney != nullptr) views.getMoney->GetNode().SetActive(video);
    const std::int32_t coins = model.GetCoins();
    if (views.buy != nullptr) {
        // Coins equal to the price are enough: 300 buys at 300.
        const bool affordable = coins >= price;
        views.buy->interactable = affordable;
        // Faded while out of reach, so the player sees why it does not respond.
        if (auto* image = views.buy->GetNode().GetComponent<engine::Image>())
            image->color = affordable ? engine::Vec4(1.0f) : engine::Vec4(0.8f, 0.8f, 0.8f, 0.5f);
        // Moves left by 220 to make room for the video offer, and is centred without one.
        views.buy->GetNode().SetLocalPosition({video ? kBuyButtonBesideWatchX : 0.0f, kBuyButtonY, 0.0f});
    }
    if (views.price != nullptr) views.price->text = std::to_string(price);
    if (views.coins != nullptr) views.coins->text = std::to_string(coins);
}

// Only switches the button on, so the caller must have it hidden beforehand. The handle covers a
// button destroyed during the wait.
void ShowLater(engine::Button* button) {
    if (button == nullptr) return;
    engine::Handle<engine::Node> node = button->GetNode().GetHandle();
    button->GetEngine()
        .Tweens()
        .DelayedCall(kCloseButtonDelay,
                     [node] {
                         if (engine::Node* shown = node.Get()) shown->SetActive(true);
                     })
        .SetUpdate(true);
}

void GiveUp(engine::SignalBus& bus, std::function<bool()> alive, std::function<void()> close) {
    bus.Fire(PlaySoundSignal("click"));
    engine::SignalBus* signals = &bus;
    bus.Fire(ShowInterstitialAdsSignal(InterstitialAdsAction(
        InterstitialAdsPlacement::restart, [signals, alive = std::move(alive), close = std::move(close)] {
            // The owner may be gone once the interstitial is over; then neither the restart nor
            // the close happens. Otherwise the restart is fired first and the popup closes after
            // it.
            if (!alive()) return;
            signals->Fire<RestartGameSignal>();
            close();
        })));
}

}  // namespace unstack::coin_offer
