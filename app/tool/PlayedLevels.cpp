/*
 * Works out which cubes, arrows, time limit and difficulty a level number is played with, without
 * running the game. EntryFor picks the listed level or the pool draw and reads its shape, and
 * Build turns that into a PlayedLevel, taking the arrows from an authored container or from a seed
 * search in DrawArrows. A search that finds nothing keeps the seed of the level before, so Level
 * asks SeedAfter for that seed first, and seedAfter_ remembers the answers between calls. Faults
 * travel as text, from Entry::fault to PlayedLevel::error, and the shape is then an empty one.
 */
#include "app/tool/PlayedLevels.h"

#include <algorithm>
#include <limits>
#include <ostream>
#include <tuple>

#include "engine/content/ContentSource.h"
#include "game/core/LevelShapeReader.h"
#include "game/core/RandomLevel.h"
#include "game/core/SeededRandom.h"
#include "game/data/GameMetaLoader.h"
#include "game/scenes/AuthoredContainer.h"

namespace unstack::tool {

namespace {

// Level numbers whose controller builds an authored container instead of drawing arrows.
const char* ContainerPath(std::int32_t n) {
    // A path here also means that the level searches no seed: OwnSeed and Build both test for it,
    // and the seed of the level before passes through to the next one.
    if (n == 1) return "templates/level_1.json";
    if (n == 5) return "templates/level_5.json";
    return nullptr;
}

// Takes the first dimension alone; without one, both extents keep their defaults. The voxel count
// is the shape's own and can exceed the cubes in `cells`, since DrawArrows may leave some out.
void TakeShape(const LevelShapeData& shape, PlayedLevel& played) {
    if (!shape.dimension.empty()) {
        played.extent = shape.dimension.front();
        played.grown = played.extent;
        GrowExtent(played.grown);
    }
    played.voxels = shape.voxels.size();
}

// Outside the seeds the search tries: a search that hands it back kept the seed before.
constexpr std::int32_t kNoSeed = std::numeric_limits<std::int32_t>::min();

}  // namespace

std::shared_ptr<const GameMeta> LoadPack(const engine::ContentSource& content, const std::string& contentDir,
                                         std::string_view command, std::ostream& err, bool& faults) {
    const GameMetaLoadResult loaded = GameMetaLoader::Load(content);
    // Set by warnings as well as fatal faults, so a true value does not mean that the pack is
    // unusable; callers test the returned pointer for that.
    faults = !loaded.Errors.empty();
    for (const auto& e : loaded.Errors) {
        if (e.Fatal) {
            err << command << ": " << contentDir << "/" << e.Message << '\n';
        } else {
            err << "warning: " << contentDir << "/" << e.Message << '\n';
        }
    }
    return loaded.Meta;
}

PlayedLevels::PlayedLevels(const engine::ContentSource& content, const GameMeta& meta)
    : content_(content), meta_(meta) {}

std::int32_t PlayedLevels::FirstPoolNumber() const {
    // Capped so that adding 1 cannot overflow. The floor of 6 keeps the result past the container
    // levels: 3 authored levels give 6, 40 give 41.
    const auto authored = static_cast<std::int32_t>(
        std::min<std::size_t>(AuthoredCount(), std::numeric_limits<std::int32_t>::max() - 6));
    return std::max(authored + 1, 6);
}

// Needs n of at least 1, as n - 1 is the index and the draw's seed. The entry points into meta_,
// which must outlive it.
PlayedLevels::Entry PlayedLevels::EntryFor(std::int32_t n) const {
    Entry entry;
    if (meta_.PlaysAuthoredLevel(n)) {
        entry.level = meta_.GameLevels[static_cast<std::size_t>(n - 1)].get();
    } else {
        // The draw RandomLevel makes for level index n - 1.
        const auto& pool = meta_.InfinityLevelSettings.GameLevels;
        // Nothing can be drawn from an empty pool, so `level` stays null and Build has to check it
        // before reading the file name, time or difficulty.
        if (pool.empty()) {
            entry.fault = "level " + std::to_string(n) + ": the level pool is empty";
            entry.shape = LevelShapeReader::EmptyShape();
            return entry;
        }
        // A new generator for each number makes the draw depend on n alone, which lets PoolEntry
        // repeat it to find where an entry comes up.
        SeededRandom random(n - 1);
        const auto count = static_cast<std::int32_t>(
            std::min<std::size_t>(pool.size(), std::numeric_limits<std::int32_t>::max()));
        entry.level = &pool[static_cast<std::size_t>(random.Next(0, count))];
    }
    ShapeReadResult read = entry.level->ReadShape();
    if (read.Ok()) {
        entry.shape = std::move(*read.shape);
    } else {
        entry.fault = read.error;
        entry.shape = LevelShapeReader::EmptyShape();
    }
    return entry;
}

std::optional<std::int32_t> PlayedLevels::OwnSeed(std::int32_t n) {
    if (ContainerPath(n) != nullptr) return std::nullopt;
    const Entry entry = EntryFor(n);
    // kNoSeed goes in as the previous seed, so getting it back means that the search found none of
    // its own.
    const std::int32_t seed = ArrowLayout::ForShape(entry.shape).Search(n, kNoSeed).seed;
    if (seed == kNoSeed) return std::nullopt;
    return seed;
}

// If levels 8 and 7 find no seed and level 6 finds 42, the walk from 8 stops at 6 and 42 is stored
// for all three. For n = 0 the loop does not run and the starting seed is returned.
std::int32_t PlayedLevels::SeedAfter(std::int32_t n) {
    // Walk back to the last level whose search found a seed of its own; the levels after it keep it.
    std::vector<std::int32_t> keeping;
    std::int32_t seed = 0;  // the seed a session starts with
    for (std::int32_t k = n; k >= 1; --k) {
        // A remembered seed already accounts for the levels before it, so the walk can end here.
        if (const auto known = seedAfter_.find(k); known != seedAfter_.end()) {
            seed = known->second;
            break;
        }
        if (const auto own = OwnSeed(k)) {
            seed = *own;
            seedAfter_[k] = seed;
            break;
        }
        keeping.push_back(k);
    }
    for (std::int32_t k : keeping) seedAfter_[k] = seed;
    return seed;
}

PlayedLevel PlayedLevels::Level(std::int32_t n) {
    n = std::max(n, 1);
    const Entry entry = EntryFor(n);
    // Container levels draw no arrows, so the walk back through earlier levels is spared and 0 is
    // just a filler.
    const std::int32_t previous = ContainerPath(n) != nullptr ? 0 : SeedAfter(n - 1);
    PlayedLevel played = Build(n, entry, previous);
    const auto index = static_cast<std::size_t>(n - 1);
    if (index < meta_.GameLevels.size() && !meta_.PlaysAuthoredLevel(n) &&
        meta_.GameLevels[index] != nullptr) {
        // The game plays a pool draw in its place; the list entry is what is broken.
        const GameLevel& listed = *meta_.GameLevels[index];
        // From here the file, time, difficulty and error describe the listed level, while cells
        // and arrows remain those of the pool draw. A non-empty error therefore does not mean that
        // there are no cubes.
        const ShapeReadResult read = listed.ReadShape();
        played.shapeFile = listed.LevelShape.name;
        played.seconds = listed.Seconds;
        played.difficulty = listed.GetDifficulty();
        played.error = (read.Ok() ? listed.LevelShape.name + ": cannot be played" : read.error) +
                       " (the game plays a pool draw instead)";
    }
    return played;
}

PlayedLevel PlayedLevels::PoolEntry(std::size_t i, bool* drawn) {
    const auto& pool = meta_.InfinityLevelSettings.GameLevels;
    const auto count = static_cast<std::int32_t>(
        std::min<std::size_t>(pool.size(), std::numeric_limits<std::int32_t>::max()));
    const std::int32_t first = FirstPoolNumber();
    // Looks for a number whose draw lands on entry i, so that the entry is shown with the seed
    // history it meets in play. The count test comes first because an empty pool has nothing to
    // draw.
    for (std::int32_t n = first; count > 0 && n - first < kPoolSearch; ++n) {
        SeededRandom random(n - 1);
        if (static_cast<std::size_t>(random.Next(0, count)) != i) continue;
        if (drawn != nullptr) *drawn = true;
        return Level(n);
    }
    // Never drawn nearby: judged at the first pool number, with its own entry.
    if (drawn != nullptr) *drawn = false;
    Entry entry;
    if (i < pool.size()) {
        entry.level = &pool[i];
        ShapeReadResult read = entry.level->ReadShape();
        if (read.Ok()) {
            entry.shape = std::move(*read.shape);
        } else {
            entry.fault = read.error;
        }
    } else {
        entry.fault = "pool entry " + std::to_string(i) + " does not exist";
    }
    if (!entry.fault.empty()) entry.shape = LevelShapeReader::EmptyShape();
    return Build(first, entry, SeedAfter(first - 1));
}

// Cells and directions are filled in step: the same index in both is one cube. On a fault both
// stay empty and `error` says why.
PlayedLevel PlayedLevels::FromContainer(const std::string& path) const {
    PlayedLevel played;
    const auto text = content_.ReadBounded(path, AuthoredContainer::kMaxTextBytes);
    if (!text.text) {
        played.error = path + ": " +
                       (text.fault == engine::ContentSource::kMissing ? "the file is missing" : text.fault);
        return played;
    }
    const auto read = AuthoredContainer::Read({path, *text.text});
    if (!read.container) {
        played.error = read.error;
        return played;
    }
    for (const auto& cube : read.container->cubes) {
        played.cells.push_back({cube.Position.x, cube.Position.y, cube.Position.z});
        played.directions.push_back(cube.direction);
    }
    return played;
}

PlayedLevel PlayedLevels::Build(std::int32_t n, const Entry& entry, std::int32_t previousSeed) {
    PlayedLevel played;
    if (const char* path = ContainerPath(n)) {
        // This replaces the whole record, so the number, file, time and difficulty must be set
        // after it.
        played = FromContainer(path);
        played.arrowsFrom = path;
    }
    played.number = n;
    if (entry.level != nullptr) {
        played.shapeFile = entry.level->LevelShape.name;
        played.seconds = entry.level->Seconds;
        played.difficulty = entry.level->GetDifficulty();
    }
    // A shape fault takes the place of a container fault. Either way the fields set above are
    // kept, so a broken level can still be named.
    if (!entry.fault.empty()) {
        played.error = entry.fault;
        return played;
    }
    if (!played.error.empty()) return played;
    TakeShape(entry.shape, played);
    if (ContainerPath(n) != nullptr) return played;

    seedAfter_[n] = DrawArrows(entry.shape, n, previousSeed, played);
    return played;
}

std::int32_t PlayedLevels::DrawArrows(const LevelShapeData& shape, std::int32_t n, std::int32_t previousSeed,
                                      PlayedLevel& played) {
    TakeShape(shape, played);
    const ArrowLayout layout = ArrowLayout::ForShape(shape);
    // Equals previousSeed when the search finds nothing, and the arrows are then built from that
    // older seed.
    const std::int32_t seed = layout.Search(n, previousSeed).seed;
    std::vector<CubeDirectionType> visiting;
    layout.Build(seed, visiting);
    played.arrowsFrom = "seed " + std::to_string(seed);
    // The controller keeps its cubes in the order they were built, the shape's voxel order; the
    // careful player's ties go by that order.
    const auto& sorted = layout.Cells();
    const auto before = [](const ArrowLayout::Cell& a, const ArrowLayout::Cell& b) {
        return std::tie(a.x, a.y, a.z) < std::tie(b.x, b.y, b.z);
    };
    const std::size_t built = BuiltVoxelCount(shape.voxels.size());
    for (std::size_t v = 0; v < built; ++v) {
        const ArrowLayout::Cell cell{shape.voxels[v].x, shape.voxels[v].y, shape.voxels[v].z};
        // `visiting` runs parallel to the sorted cells, so a voxel's arrow is found by its place
        // there. With cells (0,0,0), (0,1,0), (1,0,0), voxel (1,0,0) is at index 2 and takes
        // visiting[2].
        const auto at = std::lower_bound(sorted.begin(), sorted.end(), cell, before);
        // lower_bound gives the first cell not before the voxel, which may be a later one; the
        // second test rules that out.
        if (at == sorted.end() || before(cell, *at)) continue;  // outside the grid: never built
        played.cells.push_back(cell);
        played.directions.push_back(visiting[static_cast<std::size_t>(at - sorted.begin())]);
    }
    return seed;
}

}  // namespace unstack::tool
