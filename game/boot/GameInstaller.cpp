/*
 * Prepares the scope of one game scene: declares its signals, binds two components that live in
 * the scene, and ties three purchase signals to commands. A purchase signal fired on the scope's
 * bus leads to its command, which works with the player's data and the configuration or, for the
 * video revive, with the bus alone. All of it belongs to the scope passed in, so a newly opened
 * game scene starts with fresh declarations and commands.
 */
#include "game/boot/GameInstaller.h"

#include "engine/di/DiContainer.h"
#include "engine/scene/Scene.h"
#include "game/data/GameDataModel.h"
#include "game/data/GameMeta.h"
#include "game/economy/BuyReviveCommand.h"
#include "game/economy/BuyTimeCommand.h"
#include "game/economy/ByVideoRewards.h"
#include "game/level/GameController.h"
#include "game/popups/PopupsManager.h"
#include "game/signals/CoreGameCommandSignals.h"
#include "game/signals/CubeSignals.h"
#include "game/signals/TutorialSignals.h"

namespace unstack {

void GameInstaller::InstallBindings(engine::DiContainer& container, engine::Scene& scene) {
    InstallGameSignals(container);
    // The lookup is deferred because GameApplication calls this before GameScene::Build, when the
    // controller has not been built yet. The scene is held by reference, so nothing may resolve
    // these two bindings once the scene has been unloaded.
    container.BindComponent<GameController>([&scene] { return scene.FindComponent<GameController>(); },
                                            /*transient=*/true);
    container.BindComponent<PopupsManager>([&scene] { return scene.FindComponent<PopupsManager>(); },
                                           /*transient=*/true);
    InstallCommands(container);
}

void GameInstaller::InstallGameSignals(engine::DiContainer& container) {
    auto& bus = container.Bus();
    bus.DeclareSignal<CubeSelectedSignal>();
    bus.DeclareSignal<ShapeTurnedSignal>();
    bus.DeclareSignal<RestartGameSignal>();
    bus.DeclareSignal<RestartGameFromMenuSignal>();
    bus.DeclareSignal<StartGameSignal>();
    bus.DeclareSignal<ReviveGameSignal>();
    bus.DeclareSignal<TimeIsOverSignal>();
    bus.DeclareSignal<AddTimeSignal>();
    bus.DeclareSignal<CoreGameStartedSignal>();
    bus.DeclareSignal<CubeKilledSignal>();
    // The project declares this signal as well, and the loading scene relies on that one; this
    // declaration belongs to the game scene's own bus.
    bus.DeclareSignal<ChangePauseSignal>();
    bus.DeclareSignal<UndoSignal>();
    bus.DeclareSignal<HintSignal>();
    bus.DeclareSignal<AddStarSignal>();
    bus.DeclareSignal<TutorialStartedSignal>();
    bus.DeclareSignal<TutorialEndedSignal>();
    bus.DeclareSignal<TutorialPartTwoCompleteSignal>();
    bus.DeclareSignal<TutorialLockRotationSignal>();
}

// They act on the running level, so they live and fire in the game scene's scope, each made at the
// first fire of its signal.
void GameInstaller::InstallCommands(engine::DiContainer& container) {
    auto& bus = container.Bus();
    // For each command the signal is declared first, then the command's factory is bound, and the
    // last call joins the two.
    bus.DeclareSignal<BuyReviveSignal>();
    container.BindSingle<BuyReviveCommand>([](engine::DiContainer& c) {
        // The factory resolves from the container it is given when it runs, not at install time,
        // so the data model and the configuration need only be bound by the first purchase.
        return std::make_unique<BuyReviveCommand>(c.Resolve<GameDataModel>(), c.Resolve<GameMeta>(), c.Bus());
    });
    container.BindSignalToCommand<BuyReviveSignal, BuyReviveCommand>();
    bus.DeclareSignal<BuyReviveAdsSignal>();
    container.BindSingle<BuyReviveAdsCommand>([](engine::DiContainer& c) {
        // This variant takes neither data model nor configuration. The command and its
        // ReviveByVideo argument share the scope's bus, so both speak to the same level.
        return std::make_unique<BuyReviveAdsCommand>(c.Bus(), ReviveByVideo(c.Bus()));
    });
    container.BindSignalToCommand<BuyReviveAdsSignal, BuyReviveAdsCommand>();
    bus.DeclareSignal<BuyTimeSignal>();
    container.BindSingle<BuyTimeCommand>([](engine::DiContainer& c) {
        return std::make_unique<BuyTimeCommand>(c.Resolve<GameDataModel>(), c.Resolve<GameMeta>(), c.Bus());
    });
    container.BindSignalToCommand<BuyTimeSignal, BuyTimeCommand>();
}

}  // namespace unstack
