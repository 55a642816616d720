#include "game/boot/LoadingInstaller.h"

#include "engine/di/DiContainer.h"

namespace unstack {

// Nothing to bind: ChangePauseSignal from the consent popup goes to the project's declaration,
// which nobody handles while loading.
void LoadingInstaller::InstallBindings(engine::DiContainer& /*container*/) {}

}  // namespace unstack
