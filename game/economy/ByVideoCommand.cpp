/*
 * Turns a request into a signal that carries two callbacks, one for each outcome of the video, and
 * runs the matching end of the stored reward.
 */
#include "game/economy/ByVideoCommand.h"

#include <utility>

#include "game/signals/AdsSignals.h"
#include "game/signals/RewardedAdsAction.h"

namespace unstack {

ByVideoRequest::ByVideoRequest(engine::SignalBus& signalBus, ByVideoReward reward)
    : SignalBus(signalBus), Reward(std::move(reward)) {}

void ByVideoRequest::Request() {
    // The callbacks outlast this call, so they hold a handle that tests false once the command is
    // gone, not a bare pointer.
    engine::Handle<ByVideoRequest> self(this, life_);
    SignalBus.Fire(ShowRewardedAdsSignal(RewardedAdsAction(
        Reward.Placement,
        [self] {
            if (self) self->Reward.OnWatched();
        },
        [self] {
            if (self) self->Reward.OnFailed();
        })));
}

}  // namespace unstack
