/*
 * Asks for a rewarded video and turns its outcome into a game signal, ReviveGameSignal for the
 * reward and RestartGameSignal for failure.
 */
#include "game/economy/BuyReviveAdsCommand.h"

#include "game/signals/AdsSignals.h"
#include "game/signals/CubeSignals.h"
#include "game/signals/RewardedAdsAction.h"

namespace unstack {

BuyReviveAdsCommand::BuyReviveAdsCommand(engine::SignalBus& signalBus) : SignalBus(signalBus) {}

void BuyReviveAdsCommand::Execute(const BuyReviveAdsSignal&) {
    engine::Handle<BuyReviveAdsCommand> self(this, life_);
    SignalBus.Fire(ShowRewardedAdsSignal(RewardedAdsAction(
        RewardedAdsPlacement::revive,
        [self] {
            if (self) self->SignalBus.Fire<ReviveGameSignal>();
        },
        [self] {
            // Failure has to act here, not just log: otherwise the lost level would be neither
            // revived nor restarted.
            if (self) self->SignalBus.Fire<RestartGameSignal>();
        })));
}

}  // namespace unstack
