/*
 * Supplies the revive price and signals to the base popup, which calls these hooks only once it
 * has been constructed.
 */
#include "game/popups/LosePopup.h"

#include "game/data/GameMeta.h"
#include "game/signals/CoreGameCommandSignals.h"

namespace unstack {

std::int32_t LosePopup::Price() const {
    return GameMeta->CostOfRevive;
}

void LosePopup::FireBuy() {
    SignalBus->Fire<BuyReviveSignal>();
}

void LosePopup::FireWatch() {
    SignalBus->Fire<BuyReviveAdsSignal>();
}

}  // namespace unstack
