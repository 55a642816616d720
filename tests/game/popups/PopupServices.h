#pragma once

#include <memory>

#include "engine/Engine.h"
#include "engine/di/DiContainer.h"
#include "engine/scene/Node.h"
#include "engine/store/MemoryStore.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ads/AdsService.h"
#include "game/data/AppSettings.h"
#include "game/data/GameDataModel.h"
#include "game/data/GameMeta.h"
#include "game/data/GameSettings.h"
#include "game/data/StarsChestModel.h"
#include "game/signals/AdsSignals.h"
#include "game/signals/CoreGameCommandSignals.h"
#include "game/signals/CubeSignals.h"
#include "game/signals/DataModelCommandSignals.h"
#include "game/signals/DataModelSignals.h"
#include "game/signals/StatisticsSignals.h"

namespace unstack::testing {

// The game's services that the popups resolve, for view tests that build the popup layer without
// the game: a new player on a memory store, a stars chest of 30 stars, default settings, no privacy
// address, and the ads service without an ad network, so no video is ever ready and every ad request
// ends at once. A service the test has bound itself (a model on a level of its own) is used as it
// is. Signals the services and the popups fire are declared where the scope lacks them; nothing
// handles the command signals.
class PopupServices {
public:
    engine::MemoryStore store;
    GameMeta meta;
    AppSettings appSettings;

    PopupServices(engine::DiContainer& scope, engine::Engine& engine) {
        engine::SignalBus& bus = scope.Bus();
        Declare<GameSettingsChanged, HintsUpdatedSignal, UndosUpdatedSignal, ShowRewardedAdsSignal,
                ShowInterstitialAdsSignal, GDPRAcceptSignal, StatisticsInterstitialAdsAvailable,
                StatisticsRewardedAdsAvailable, StatisticsRateUsSignal, BuyHintsSignal, BuyUndosSignal,
                AddHintByAdsSignal, AddUndoByAdsSignal, AddCoinsByAdsSignal, BuyReviveSignal,
                BuyReviveAdsSignal, BuyTimeSignal, RestartGameSignal, RestartGameFromMenuSignal,
                ReviveGameSignal, AddTimeSignal>(bus);

        meta.StarsChests = {std::make_shared<StarsChestSettings>(1, 30)};
        if (!scope.HasBinding<GameMeta>()) scope.BindInstance(meta);
        if (!scope.HasBinding<AppSettings>()) scope.BindInstance(appSettings);
        const GameMeta& bound = scope.Resolve<GameMeta>();

        if (!scope.HasBinding<GameDataModel>()) {
            model_ = std::make_unique<GameDataModel>(store, engine.GetRandom());
            model_->Construct(bound, bus);
            model_->Initialize();
            scope.BindInstance(*model_);
        }
        if (!scope.HasBinding<StarsChestModel>()) {
            starsChest_ = std::make_unique<StarsChestModel>(store, engine.GetRandom());
            starsChest_->Construct(bound);
            starsChest_->Initialize();
            scope.BindInstance(*starsChest_);
        }
        if (!scope.HasBinding<GameSettings>()) {
            settings_ = std::make_unique<GameSettings>(store);
            settings_->Initialize(bus);
            scope.BindInstance(*settings_);
        }
        if (!scope.HasBinding<AdsService>()) {
            ads_ = std::make_unique<AdsService>(nullptr, store, engine.GetClock(), engine.Tweens());
            ads_->Construct(scope.Resolve<GameDataModel>(), bound, bus);
            ads_->Initialize();
            scope.BindInstance(*ads_);
        }
    }

private:
    template <class... S>
    static void Declare(engine::SignalBus& bus) {
        (
            [&bus] {
                if (!bus.IsDeclared<S>()) bus.DeclareSignal<S>();
            }(),
            ...);
    }

    std::unique_ptr<GameDataModel> model_;
    std::unique_ptr<StarsChestModel> starsChest_;
    std::unique_ptr<GameSettings> settings_;
    std::unique_ptr<AdsService> ads_;
};

// The HUD's three groups that the developer popup fades, as bare nodes under `root`, for each one
// `root` does not have yet; build them before the popup layer, as the game scene does.
inline void BuildHudGroups(engine::Node& root) {
    for (const char* name : {"TopBar", "ComboBar", "Boosters"}) {
        if (root.Find(name) == nullptr) root.CreateChild(name).AddComponent<engine::CanvasGroup>();
    }
}

}  // namespace unstack::testing
