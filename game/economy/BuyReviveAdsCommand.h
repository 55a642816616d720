#pragma once

#include "engine/core/Handle.h"
#include "engine/signals/SignalBus.h"
#include "game/signals/CoreGameCommandSignals.h"

namespace unstack {

// Revives the lost level for a watched rewarded video; without one the level starts again.
class BuyReviveAdsCommand {
public:
    explicit BuyReviveAdsCommand(engine::SignalBus& signalBus);
    BuyReviveAdsCommand(const BuyReviveAdsCommand&) = delete;
    BuyReviveAdsCommand& operator=(const BuyReviveAdsCommand&) = delete;

    void Execute(const BuyReviveAdsSignal& signal);

private:
    engine::SignalBus& SignalBus;
    // The ads service keeps the request until its video ends; a reward arriving after the command
    // is gone (its scope closed) is dropped.
    engine::LifeToken life_;
};

}  // namespace unstack
