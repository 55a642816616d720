#pragma once

#include "engine/signals/SignalBus.h"
#include "game/signals/CoreGameCommandSignals.h"

namespace unstack {

class GameDataModel;
class GameMeta;

// Revives the lost level for coins; when the coins cannot be paid the level starts again.
class BuyReviveCommand {
public:
    BuyReviveCommand(unstack::GameDataModel& gameDataModel, const unstack::GameMeta& gameMeta,
                     engine::SignalBus& signalBus);
    BuyReviveCommand(const BuyReviveCommand&) = delete;
    BuyReviveCommand& operator=(const BuyReviveCommand&) = delete;

    void Execute(const BuyReviveSignal& signal);

private:
    unstack::GameDataModel& GameDataModel;
    const unstack::GameMeta& GameMeta;
    engine::SignalBus& SignalBus;
};

}  // namespace unstack
