#pragma once

#include "engine/core/Handle.h"
#include "engine/signals/SignalBus.h"
#include "game/signals/DataModelCommandSignals.h"

namespace unstack {

class GameDataModel;

// One undo for a watched rewarded video; no video, no undo.
class AddUndoByAdsCommand {
public:
    AddUndoByAdsCommand(unstack::GameDataModel& gameDataModel, engine::SignalBus& signalBus);
    AddUndoByAdsCommand(const AddUndoByAdsCommand&) = delete;
    AddUndoByAdsCommand& operator=(const AddUndoByAdsCommand&) = delete;

    void Execute(const AddUndoByAdsSignal& signal);

private:
    unstack::GameDataModel& GameDataModel;
    engine::SignalBus& SignalBus;
    // The ads service keeps the request until its video ends; a reward arriving after the command
    // is gone (its scope closed) is dropped.
    engine::LifeToken life_;
};

}  // namespace unstack
