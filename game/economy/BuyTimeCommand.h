#pragma once

#include "engine/signals/SignalBus.h"
#include "game/signals/CoreGameCommandSignals.h"

namespace unstack {

class GameDataModel;
class GameMeta;

// Buys extra time for the running level with coins; a short balance buys nothing.
class BuyTimeCommand {
public:
    BuyTimeCommand(unstack::GameDataModel& gameDataModel, const unstack::GameMeta& gameMeta,
                   engine::SignalBus& signalBus);
    BuyTimeCommand(const BuyTimeCommand&) = delete;
    BuyTimeCommand& operator=(const BuyTimeCommand&) = delete;

    void Execute(const BuyTimeSignal& signal);

private:
    unstack::GameDataModel& GameDataModel;
    const unstack::GameMeta& GameMeta;
    engine::SignalBus& SignalBus;
};

}  // namespace unstack
