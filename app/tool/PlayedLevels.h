#pragma once

#include <cstdint>
#include <iosfwd>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/ContentSource.h"
#include "game/core/ArrowLayout.h"
#include "game/core/CubeDirectionType.h"
#include "game/core/GameLevel.h"
#include "game/core/LevelShapeData.h"
#include "game/data/GameMeta.h"

namespace unstack::tool {

// A level as the game plays it: its cubes in the game's cube order with their arrows.
struct PlayedLevel {
    std::int32_t number = 0;         // the level number it is played as
    std::string shapeFile;           // content path of the shape
    std::string arrowsFrom;          // "seed N" or the authored container's path
    LevelShapeDataDimension extent;  // as in the shape file
    LevelShapeDataDimension grown;   // the grid's lengths
    std::vector<ArrowLayout::Cell> cells;
    std::vector<CubeDirectionType> directions;
    std::size_t voxels = 0;  // in the shape file, an odd last one included
    std::int32_t seconds = 0;
    float difficulty = 0.0f;  // the game's GetDifficulty
    std::string error;        // a content fault, naming the file; empty when playable
};

// The configuration in a content folder, printing every fault the loader found (the repaired ones
// as warnings) and telling in `faults` whether there was any; null when it cannot be played.
// `command` starts each fatal line ("unstack-tool solve").
std::shared_ptr<const GameMeta> LoadPack(const engine::ContentSource& content, const std::string& contentDir,
                                         std::string_view command, std::ostream& err, bool& faults);

// Builds levels from a loaded configuration as the controller does: levels 1 and 5 play the
// authored containers, every other number the arrow search, with the seed carried from level to
// level as one session that plays from level 1 on carries it.
class PlayedLevels {
public:
    PlayedLevels(const engine::ContentSource& content, const GameMeta& meta);

    std::size_t AuthoredCount() const { return meta_.GameLevels.size(); }
    std::size_t PoolCount() const { return meta_.InfinityLevelSettings.GameLevels.size(); }

    // Level number n (from 1): the authored entry, or the pool draw the game makes for it. An
    // authored entry the loader found broken comes back with its fault.
    PlayedLevel Level(std::int32_t n);

    // Pool entry i as it plays beyond the list: at the first level number past the list (and past
    // 5, so with the hardest-layout search) that draws it. `drawn` tells whether one was found
    // among the next kPoolSearch numbers; if not, it is judged at the first number past the list.
    PlayedLevel PoolEntry(std::size_t i, bool* drawn = nullptr);
    static constexpr std::int32_t kPoolSearch = 100000;

    // The arrows the search gives `shape` as level n after a level that left `previousSeed`: fills
    // the cells (in voxel order) and directions of `played` and returns the seed.
    static std::int32_t DrawArrows(const LevelShapeData& shape, std::int32_t n, std::int32_t previousSeed,
                                   PlayedLevel& played);

    // The first level number that plays pool draws with the hardest-layout search.
    std::int32_t FirstPoolNumber() const;

private:
    // The level entry number n plays; null for an empty pool.
    struct Entry {
        const GameLevel* level = nullptr;
        std::string fault;  // set when the entry's shape cannot be built
        LevelShapeData shape;
    };
    Entry EntryFor(std::int32_t n) const;
    PlayedLevel Build(std::int32_t n, const Entry& entry, std::int32_t previousSeed);
    // The level seed after level n has been built, from a session that started at level 1.
    std::int32_t SeedAfter(std::int32_t n);
    // The seed level n's search picks given the seed before it; nullopt when it keeps the seed before.
    std::optional<std::int32_t> OwnSeed(std::int32_t n);
    PlayedLevel FromContainer(const std::string& path) const;

    const engine::ContentSource& content_;
    const GameMeta& meta_;
    std::map<std::int32_t, std::int32_t> seedAfter_;
};

}  // namespace unstack::tool
