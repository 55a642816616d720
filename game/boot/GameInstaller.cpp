#include "game/boot/GameInstaller.h"

#include "engine/di/DiContainer.h"
#include "engine/scene/Scene.h"
#include "game/core/GameController.h"
#include "game/popups/PopupsManager.h"
#include "game/signals/CoreGameCommandSignals.h"
#include "game/signals/CubeSignals.h"
#include "game/signals/TutorialSignals.h"

namespace unstack {

void GameInstaller::InstallBindings(engine::DiContainer& container, engine::Scene& scene) {
    InstallGameSignals(container);
    container.BindComponent<GameController>([&scene] { return scene.FindComponent<GameController>(); },
                                            /*transient=*/true);
    container.BindComponent<PopupsManager>([&scene] { return scene.FindComponent<PopupsManager>(); },
                                           /*transient=*/true);
    InstallCommands(container);
}

void GameInstaller::InstallGameSignals(engine::DiContainer& container) {
    auto& bus = container.Bus();
    bus.DeclareSignal<CubeSelectedSignal>();
    bus.DeclareSignal<RestartGameSignal>();
    bus.DeclareSignal<RestartGameFromMenuSignal>();
    bus.DeclareSignal<StartGameSignal>();
    bus.DeclareSignal<ReviveGameSignal>();
    bus.DeclareSignal<TimeIsOverSignal>();
    bus.DeclareSignal<AddTimeSignal>();
    bus.DeclareSignal<CoreGameStartedSignal>();
    bus.DeclareSignal<CubeKilledSignal>();
    bus.DeclareSignal<ChangePauseSignal>();
    bus.DeclareSignal<UndoSignal>();
    bus.DeclareSignal<HintSignal>();
    bus.DeclareSignal<AddStarSignal>();
    bus.DeclareSignal<TutorialStartedSignal>();
    bus.DeclareSignal<TutorialEndedSignal>();
    bus.DeclareSignal<TutorialPartTwoCompleteSignal>();
    bus.DeclareSignal<TutorialLockRotationSignal>();
}

// The revive and time commands bound to these arrive with the economy; until then they are quiet.
void GameInstaller::InstallCommands(engine::DiContainer& container) {
    auto& bus = container.Bus();
    bus.DeclareSignal<BuyReviveSignal>();
    bus.DeclareSignal<BuyReviveAdsSignal>();
    bus.DeclareSignal<BuyTimeSignal>();
}

}  // namespace unstack
