/*
 * Builds the rewards that the by-video commands hold, each a placement with one callback for a
 * watched video and one for a failed one. The callbacks capture the model, the configuration or
 * the bus by reference, so these must outlive the command.
 */
#include "game/economy/ByVideoRewards.h"

#include "engine/core/Log.h"
#include "game/data/GameDataModel.h"
#include "game/data/GameMeta.h"
#include "game/signals/CubeSignals.h"

namespace unstack {

ByVideoReward CoinsByVideo(GameDataModel& gameDataModel, const GameMeta& gameMeta) {
    return {RewardedAdsPlacement::add_coins,
            // The amount is read when the reward comes, like every other configured value.
            [&gameDataModel, &gameMeta] { gameDataModel.AddCoins(gameMeta.CoinsByAds); },
            [] { engine::Log::Info("Fail to add Coins"); }};
}

// The grant is fixed at one here, whereas the coins take their amount from the configuration.
ByVideoReward HintByVideo(GameDataModel& gameDataModel) {
    return {RewardedAdsPlacement::add_hint, [&gameDataModel] { gameDataModel.AddHints(1); },
            [] { engine::Log::Info("Fail to add Hint"); }};
}

ByVideoReward UndoByVideo(GameDataModel& gameDataModel) {
    return {RewardedAdsPlacement::add_undo, [&gameDataModel] { gameDataModel.AddUndos(1); },
            [] { engine::Log::Info("Fail to add Undo"); }};
}

// Both outcomes fire a signal: a failed video here changes the game and is not just logged.
ByVideoReward ReviveByVideo(engine::SignalBus& signalBus) {
    return {RewardedAdsPlacement::revive, [&signalBus] { signalBus.Fire<ReviveGameSignal>(); },
            [&signalBus] { signalBus.Fire<RestartGameSignal>(); }};
}

}  // namespace unstack
