#pragma once

#include "engine/core/Handle.h"
#include "engine/signals/SignalBus.h"
#include "game/signals/DataModelCommandSignals.h"

namespace unstack {

class GameDataModel;

// One hint for a watched rewarded video; no video, no hint.
class AddHintByAdsCommand {
public:
    AddHintByAdsCommand(unstack::GameDataModel& gameDataModel, engine::SignalBus& signalBus);
    AddHintByAdsCommand(const AddHintByAdsCommand&) = delete;
    AddHintByAdsCommand& operator=(const AddHintByAdsCommand&) = delete;

    void Execute(const AddHintByAdsSignal& signal);

private:
    unstack::GameDataModel& GameDataModel;
    engine::SignalBus& SignalBus;
    // The ads service keeps the request until its video ends; a reward arriving after the command
    // is gone (its scope closed) is dropped.
    engine::LifeToken life_;
};

}  // namespace unstack
