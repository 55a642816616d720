#pragma once

#include "game/signals/DataModelCommandSignals.h"

namespace unstack {

class GameDataModel;
class GameMeta;

// Buys a pack of hints with coins; a balance short of the price buys nothing.
class BuyHintsCommand {
public:
    BuyHintsCommand(unstack::GameDataModel& gameDataModel, const unstack::GameMeta& gameMeta);
    BuyHintsCommand(const BuyHintsCommand&) = delete;
    BuyHintsCommand& operator=(const BuyHintsCommand&) = delete;

    void Execute(const BuyHintsSignal& signal);

private:
    unstack::GameDataModel& GameDataModel;
    const unstack::GameMeta& GameMeta;
};

}  // namespace unstack
