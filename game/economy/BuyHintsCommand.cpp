/*
 * Trades coins for a pack of hints: the result of UseCoins decides whether AddHints runs, so
 * payment has to come before the hints.
 */
#include "game/economy/BuyHintsCommand.h"

#include "game/data/GameDataModel.h"
#include "game/data/GameMeta.h"

namespace unstack {

BuyHintsCommand::BuyHintsCommand(unstack::GameDataModel& gameDataModel, const unstack::GameMeta& gameMeta)
    : GameDataModel(gameDataModel), GameMeta(gameMeta) {}

void BuyHintsCommand::Execute(const BuyHintsSignal&) {
    if (GameDataModel.UseCoins(GameMeta.CostOfBuyingHints))
        GameDataModel.AddHints(GameMeta.CountOfBuyingHints);
}

}  // namespace unstack
