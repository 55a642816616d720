/*
 * Answers a request for coins by firing a rewarded video request that carries two callbacks, one
 * for the reward and one for failure. The balance changes in the reward callback alone.
 */
#include "game/economy/AddCoinsByAdsCommand.h"

#include "engine/core/Log.h"
#include "game/data/GameDataModel.h"
#include "game/data/GameMeta.h"
#include "game/signals/AdsSignals.h"
#include "game/signals/RewardedAdsAction.h"

namespace unstack {

AddCoinsByAdsCommand::AddCoinsByAdsCommand(unstack::GameDataModel& gameDataModel,
                                           const unstack::GameMeta& gameMeta, engine::SignalBus& signalBus)
    : GameDataModel(gameDataModel), GameMeta(gameMeta), SignalBus(signalBus) {}

void AddCoinsByAdsCommand::Execute(const AddCoinsByAdsSignal&) {
    // Both callbacks copy this handle instead of a bare this, so each can test that the command
    // still exists before touching its members.
    engine::Handle<AddCoinsByAdsCommand> self(this, life_);
    SignalBus.Fire(ShowRewardedAdsSignal(RewardedAdsAction(
        RewardedAdsPlacement::add_coins,
        // The amount is read when the reward comes, like every other configured value.
        [self] {
            if (self) self->GameDataModel.AddCoins(self->GameMeta.CoinsByAds);
        },
        [self] {
            if (self) engine::Log::Info("Fail to add Coins");
        })));
}

}  // namespace unstack
