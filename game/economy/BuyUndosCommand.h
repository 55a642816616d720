#pragma once

#include "game/signals/DataModelCommandSignals.h"

namespace unstack {

class GameDataModel;
class GameMeta;

// Buys a pack of undos with coins, at the hint pack's price and count; a short balance buys nothing.
class BuyUndosCommand {
public:
    BuyUndosCommand(unstack::GameDataModel& gameDataModel, const unstack::GameMeta& gameMeta);
    BuyUndosCommand(const BuyUndosCommand&) = delete;
    BuyUndosCommand& operator=(const BuyUndosCommand&) = delete;

    void Execute(const BuyUndosSignal& signal);

private:
    unstack::GameDataModel& GameDataModel;
    const unstack::GameMeta& GameMeta;
};

}  // namespace unstack
