#include "game/economy/BuyUndosCommand.h"

#include "game/data/GameDataModel.h"
#include "game/data/GameMeta.h"

namespace unstack {

BuyUndosCommand::BuyUndosCommand(unstack::GameDataModel& gameDataModel, const unstack::GameMeta& gameMeta)
    : GameDataModel(gameDataModel), GameMeta(gameMeta) {}

// Undos have no price of their own: a pack costs and holds what a hint pack does.
void BuyUndosCommand::Execute(const BuyUndosSignal&) {
    if (GameDataModel.UseCoins(GameMeta.CostOfBuyingHints))
        GameDataModel.AddUndos(GameMeta.CountOfBuyingHints);
}

}  // namespace unstack
