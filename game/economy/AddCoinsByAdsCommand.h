#pragma once

#include "engine/core/Handle.h"
#include "engine/signals/SignalBus.h"
#include "game/signals/DataModelCommandSignals.h"

namespace unstack {

class GameDataModel;
class GameMeta;

// The configured coins for a watched rewarded video; no video, no coins.
class AddCoinsByAdsCommand {
public:
    AddCoinsByAdsCommand(unstack::GameDataModel& gameDataModel, const unstack::GameMeta& gameMeta,
                         engine::SignalBus& signalBus);
    AddCoinsByAdsCommand(const AddCoinsByAdsCommand&) = delete;
    AddCoinsByAdsCommand& operator=(const AddCoinsByAdsCommand&) = delete;

    void Execute(const AddCoinsByAdsSignal& signal);

private:
    unstack::GameDataModel& GameDataModel;
    const unstack::GameMeta& GameMeta;
    engine::SignalBus& SignalBus;
    // The ads service keeps the request until its video ends; a reward arriving after the command
    // is gone (its scope closed) is dropped.
    engine::LifeToken life_;
};

}  // namespace unstack
