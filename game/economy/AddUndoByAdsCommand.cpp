/*
 * Turns an undo request into a rewarded video request; the undo is added in the reward callback,
 * and failure leaves the count as it was.
 */
#include "game/economy/AddUndoByAdsCommand.h"

#include "engine/core/Log.h"
#include "game/data/GameDataModel.h"
#include "game/signals/AdsSignals.h"
#include "game/signals/RewardedAdsAction.h"

namespace unstack {

AddUndoByAdsCommand::AddUndoByAdsCommand(unstack::GameDataModel& gameDataModel, engine::SignalBus& signalBus)
    : GameDataModel(gameDataModel), SignalBus(signalBus) {}

void AddUndoByAdsCommand::Execute(const AddUndoByAdsSignal&) {
    // Each callback holds its own copy and tests it first, since the request can outlast this
    // command.
    engine::Handle<AddUndoByAdsCommand> self(this, life_);
    SignalBus.Fire(ShowRewardedAdsSignal(RewardedAdsAction(
        RewardedAdsPlacement::add_undo,
        [self] {
            if (self) self->GameDataModel.AddUndos(1);
        },
        [self] {
            if (self) engine::Log::Info("Fail to add Undo");
        })));
}

}  // namespace unstack
