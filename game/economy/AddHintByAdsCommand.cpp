/*
 * Turns a hint request into a rewarded video request whose reward callback adds the hint; the
 * failure callback just writes a log line.
 */
#include "game/economy/AddHintByAdsCommand.h"

#include "engine/core/Log.h"
#include "game/data/GameDataModel.h"
#include "game/signals/AdsSignals.h"
#include "game/signals/RewardedAdsAction.h"

namespace unstack {

AddHintByAdsCommand::AddHintByAdsCommand(unstack::GameDataModel& gameDataModel, engine::SignalBus& signalBus)
    : GameDataModel(gameDataModel), SignalBus(signalBus) {}

void AddHintByAdsCommand::Execute(const AddHintByAdsSignal&) {
    // Captured by value in both callbacks, which run after Execute may have returned, so the
    // handle must not be a reference to this local.
    engine::Handle<AddHintByAdsCommand> self(this, life_);
    SignalBus.Fire(ShowRewardedAdsSignal(RewardedAdsAction(
        RewardedAdsPlacement::add_hint,
        [self] {
            if (self) self->GameDataModel.AddHints(1);
        },
        [self] {
            if (self) engine::Log::Info("Fail to add Hint");
        })));
}

}  // namespace unstack
