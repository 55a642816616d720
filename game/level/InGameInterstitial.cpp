/*
 * Runs the in-level interstitial as a chain of callbacks: TryShow hands one to the notice, which
 * pauses the game and fires the ad request, and that request carries a second one for the ad's
 * end. The pause and the request both travel over the signal bus.
 */
#include "game/level/InGameInterstitial.h"

#include "engine/core/Handle.h"
#include "game/ads/IInterstitialGate.h"
#include "game/data/GameMeta.h"
#include "game/level/GameController.h"
#include "game/signals/AdsSignals.h"
#include "game/signals/CubeSignals.h"
#include "game/signals/InterstitialAdsAction.h"

namespace unstack {

bool InGameInterstitial::DelayComplete() const {
    const GameController& c = controller_;
    // Strictly later, in game time: with a delay of 60 and a last ad at 100, this turns true only
    // after 160.
    return c.Now() > c.lastInGameInterShowedTime + c.GameMeta->inGameInterstitialDelay;
}

void InGameInterstitial::TryShow() {
    GameController& c = controller_;
    if (!(c.Now() > c.levelStartTime + c.GameMeta->inGameInterstitialDelay)) return;
    if (!c.canShowAdsInLevel) return;
    if (c.AdsService == nullptr || !c.AdsService->CanShowInterstitialBanner()) return;
    if (!DelayComplete()) return;
    if (c.InterstitialSplash == nullptr) return;
    // The notice and the ad outlive no level: each step finds the controller again, or stops.
    engine::Handle<GameController> self(&c);
    c.InterstitialSplash->ShowSplash([self] {
        GameController* controller = self.Get();
        if (controller == nullptr) return;
        controller->SignalBus->Fire(ChangePauseSignal(true));
        controller->SignalBus->Fire(
            ShowInterstitialAdsSignal(InterstitialAdsAction(InterstitialAdsPlacement::in_game, [self] {
                GameController* ended = self.Get();
                if (ended == nullptr) return;
                ended->SignalBus->Fire(ChangePauseSignal(false));
                // Game time stands still during the pause, so the ad's own length does not eat
                // into the next delay.
                ended->lastInGameInterShowedTime = ended->Now();
                if (ended->InterstitialSplash != nullptr) ended->InterstitialSplash->HideSplash();
            })));
    });
}

}  // namespace unstack
