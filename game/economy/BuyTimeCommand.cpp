#include "game/economy/BuyTimeCommand.h"

#include "game/data/GameDataModel.h"
#include "game/data/GameMeta.h"
#include "game/signals/CubeSignals.h"

namespace unstack {

BuyTimeCommand::BuyTimeCommand(unstack::GameDataModel& gameDataModel, const unstack::GameMeta& gameMeta,
                               engine::SignalBus& signalBus)
    : GameDataModel(gameDataModel), GameMeta(gameMeta), SignalBus(signalBus) {}

// A short balance leaves the time-up popup open for another choice.
void BuyTimeCommand::Execute(const BuyTimeSignal&) {
    if (GameDataModel.UseCoins(GameMeta.CostOfTime)) SignalBus.Fire<AddTimeSignal>();
}

}  // namespace unstack
