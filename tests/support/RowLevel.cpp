#include "tests/support/RowLevel.h"

#include <memory>
#include <string>

#include "engine/store/KeyValueStore.h"
#include "game/core/GameLevel.h"
#include "game/data/GameMeta.h"
#include "game/data/GamePrefs.h"

namespace unstack::testing {

GameHarness::Options RowLevel(std::vector<int> xs) {
    GameHarness::Options options;
    options.configure = [xs](GameMeta& meta) {
        std::string voxels;
        int id = 0;
        for (int x : xs)
            voxels +=
                "{\"id\":" + std::to_string(id++) + ",\"x\":" + std::to_string(x) + ",\"y\":0,\"z\":0},";
        voxels += "{\"id\":" + std::to_string(id) + ",\"x\":0,\"y\":1,\"z\":0}";
        auto level = std::make_shared<GameLevel>();
        level->Seconds = 60;
        level->LevelShape = {
            "row", "{\"dimension\":[{\"width\":5,\"height\":1,\"depth\":0}],\"voxels\":[" + voxels + "]}"};
        meta.GameLevels.at(2) = level;
    };
    options.prepareStore = [](engine::KeyValueStore& store) { store.SetInt(GamePrefs::LEVEL, 3); };
    return options;
}

}  // namespace unstack::testing
