/*
 * Binds the caller's GameMeta itself, not a copy, so it must outlive the container.
 */
#include "game/boot/MetaInstaller.h"

#include "engine/di/DiContainer.h"
#include "game/data/GameMeta.h"

namespace unstack {

void MetaInstaller::InstallBindings(engine::DiContainer& container, GameMeta& gameMeta) {
    container.BindInstance<GameMeta>(gameMeta);
}

}  // namespace unstack
