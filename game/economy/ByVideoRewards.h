#pragma once

#include "engine/signals/SignalBus.h"
#include "game/economy/ByVideoCommand.h"
#include "game/signals/CoreGameCommandSignals.h"
#include "game/signals/DataModelCommandSignals.h"

namespace unstack {

class GameDataModel;
class GameMeta;

// The by-video commands, each named after its request signal, and what each video is worth.
// Another one is a signal, a reward here and a binding in the installer of its scope.

// The configured coins for a watched video; no video, no coins.
using AddCoinsByAdsCommand = ByVideoCommand<AddCoinsByAdsSignal>;
ByVideoReward CoinsByVideo(GameDataModel& gameDataModel, const GameMeta& gameMeta);

// One hint for a watched video; no video, no hint.
using AddHintByAdsCommand = ByVideoCommand<AddHintByAdsSignal>;
ByVideoReward HintByVideo(GameDataModel& gameDataModel);

// One undo for a watched video; no video, no undo.
using AddUndoByAdsCommand = ByVideoCommand<AddUndoByAdsSignal>;
ByVideoReward UndoByVideo(GameDataModel& gameDataModel);

// Revives the lost level for a watched video; without one the level starts again. Both answers
// go out on the bus given, the game scene's, where the command lives.
using BuyReviveAdsCommand = ByVideoCommand<BuyReviveAdsSignal>;
ByVideoReward ReviveByVideo(engine::SignalBus& signalBus);

}  // namespace unstack
