#include "game/economy/BuyReviveCommand.h"

#include "game/data/GameDataModel.h"
#include "game/data/GameMeta.h"
#include "game/signals/CubeSignals.h"

namespace unstack {

BuyReviveCommand::BuyReviveCommand(unstack::GameDataModel& gameDataModel, const unstack::GameMeta& gameMeta,
                                   engine::SignalBus& signalBus)
    : GameDataModel(gameDataModel), GameMeta(gameMeta), SignalBus(signalBus) {}

// The lose popup closes either way, so a revive that cannot be paid must still end the level.
void BuyReviveCommand::Execute(const BuyReviveSignal&) {
    if (GameDataModel.UseCoins(GameMeta.CostOfRevive)) {
        SignalBus.Fire<ReviveGameSignal>();
    } else {
        SignalBus.Fire<RestartGameSignal>();
    }
}

}  // namespace unstack
