#pragma once

namespace unstack::engine {
class DiContainer;
}

namespace unstack {

class GameMeta;

// Binds the one configuration record, so that every service and component receives the same one.
class MetaInstaller {
public:
    static void InstallBindings(engine::DiContainer& container, GameMeta& gameMeta);
};

}  // namespace unstack
