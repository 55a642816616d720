/*
 * Builds harness options whose two callbacks replace one level's data with a generated row and
 * store that level's number.
 */
#include "tests/support/RowLevel.h"

#include <memory>
#include <string>

#include "engine/store/KeyValueStore.h"
#include "game/core/GameLevel.h"
#include "game/data/GameMeta.h"
#include "game/data/GamePrefs.h"

namespace unstack::testing {

GameHarness::Options RowLevel(std::vector<int> xs, int level) {
    GameHarness::Options options;
    // Captured by value, since the callback outlives this call's parameters.
    options.configure = [xs, level](GameMeta& meta) {
        std::string voxels;
        int id = 0;
        for (int x : xs)
            voxels +=
                "{\"id\":" + std::to_string(id++) + ",\"x\":" + std::to_string(x) + ",\"y\":0,\"z\":0},";
        // Last entry, so no trailing comma; xs {0, 1, 2} take ids 0 to 2 and this cube 3.
        voxels += "{\"id\":" + std::to_string(id) + ",\"x\":0,\"y\":1,\"z\":0}";
        auto row = std::make_shared<GameLevel>();
        row->Seconds = 60;
        row->LevelShape = {
            "row", "{\"dimension\":[{\"width\":5,\"height\":1,\"depth\":0}],\"voxels\":[" + voxels + "]}"};
        // Levels count from 1: level 3 replaces index 2, and at() throws when there is no such
        // entry.
        meta.GameLevels.at(static_cast<std::size_t>(level - 1)) = row;
    };
    options.prepareStore = [level](engine::KeyValueStore& store) { store.SetInt(GamePrefs::LEVEL, level); };
    return options;
}

}  // namespace unstack::testing
