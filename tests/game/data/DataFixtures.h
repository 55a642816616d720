#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/content/ContentSource.h"
#include "game/core/GameLevel.h"

namespace unstack::testdata {

// A row of `count` voxels along x, the extent sized to fit: the voxel count tells shapes apart.
inline std::string LineShape(int count) {
    nlohmann::json voxels = nlohmann::json::array();
    for (int i = 0; i < count; ++i) voxels.push_back({{"id", i}, {"x", i}, {"y", 0}, {"z", 0}});
    return nlohmann::json{
        {"dimension", {{{"width", count > 0 ? count - 1 : 0}, {"height", 0}, {"depth", 0}}}},
        {"voxels", voxels}}
        .dump();
}

inline std::shared_ptr<GameLevel> LineLevel(int count, std::string name) {
    auto level = std::make_shared<GameLevel>();
    level->Seconds = 60 + count;
    level->ObjectsCount = count;
    level->LevelShape = {std::move(name), LineShape(count)};
    return level;
}

// A configuration that loads without a fault: two authored levels, a pool of two, two themes,
// two stars chests, both chests and two notifications. Shape files are added to `content`.
inline nlohmann::json ValidConfig(engine::MemoryContentSource& content) {
    content.Add("levels/a.json", LineShape(2));
    content.Add("levels/b.json", LineShape(4));
    content.Add("levels/p1.json", LineShape(6));
    content.Add("levels/p2.json", LineShape(8));
    auto level = [](const char* path) { return nlohmann::json{{"Seconds", 70}, {"LevelShape", path}}; };
    auto award = [](const char* type, int count) {
        return nlohmann::json{{"Type", type}, {"Count", count}, {"Icon", "icon"}};
    };
    return {
        {"GameLevels", {level("levels/a.json"), level("levels/b.json")}},
        {"InfinityLevelSettings", {{"GameLevels", {level("levels/p1.json"), level("levels/p2.json")}}}},
        {"LevelThemes",
         {{{"CubeMaterial", "cubes_blue"}, {"BgTexturePath", "bg_sky"}},
          {{"CubeMaterial", "cubes_green"}, {"BgTexturePath", "bg_meadow"}}}},
        {"StarsChests", {{{"Id", 1}, {"Stars", 30}}, {{"Id", 2}, {"Stars", 45}}}},
        {"ChestSettings",
         {{{"Type", "STAR_CHEST"}, {"ChestAwards", {award("HINT", 1)}}, {"FirstAward", award("HINT", 2)}},
          {{"Type", "LEVEL_CHEST"}, {"ChestAwards", {award("COINS", 50)}}}}},
        {"NotificationsText", {{{"Title", "a"}, {"Text", "b"}}, {{"Title", "c"}, {"Text", "d"}}}},
        {"NotificationsTime", {{{"Day", 1}, {"Hours", 19}}, {{"Day", 3}, {"Hours", 12}, {"Minutes", 30}}}},
    };
}

}  // namespace unstack::testdata
