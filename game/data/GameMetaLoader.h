#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/ContentSource.h"
#include "game/data/GameMeta.h"

namespace unstack {

// One fault of the configuration, as one line: "config.json: Member[2].Field: what is wrong".
struct GameMetaLoadError {
    std::string Message;
    // A fatal fault leaves no configuration the game can run on; the others were repaired (the
    // member keeps its default, the record is left out, the level plays a pool draw).
    bool Fatal = false;
};

struct GameMetaLoadResult {
    std::shared_ptr<GameMeta> Meta;  // null when any fault is fatal
    std::vector<GameMetaLoadError> Errors;

    bool Usable() const { return Meta != nullptr; }
};

// Reads the configuration record from the content. The format is one JSON object with one member
// per GameMeta field, under the field's exact name; a member left out keeps the field's default.
//
// - Levels name their shape file by content path ("LevelShape": "levels/level_002.json"); the
//   file is read through the same content source into the level's text asset, named by its path,
//   and checked at once. An authored level whose shape is broken stays in the list (the numbering
//   must not move) and is marked in UnplayableGameLevels; a broken pool entry is left out of the
//   pool. A shape that builds no cube (fewer than two voxels) is broken in the same way.
// - Every level needs "Seconds", at least 1: a level that is missing it, or has 0 or less, is
//   reported and plays kFallbackLevelSeconds instead of timing out at once.
// - Sprites and materials are names. Enumerations are their member names ("LEVEL_CHEST") or their
//   numbers.
// - Every stars chest carries an authored "Id", a positive integer unique in the list: the
//   player's stored data refers to it, so it must survive reordering and edits of the list.
// - Unknown members are reported (they are mostly typos) and ignored.
//
// Every fault is collected, one error each; nothing is thrown and nothing is logged here: the
// caller reports the errors and stops when the result is not usable. Names and paths taken from
// the file are escaped, so every error is one line; a JSON fault says where it stands. Sizes are
// checked before a file is read: kMaxTextBytes here, LevelShapeReader::kMaxTextBytes a shape.
// Fatal: a missing, unreadable or oversized file, text that is not a JSON object, no theme, no stars chest,
// no chest record for a ChestType or an empty prize list in the one used, an empty pool (level numbers grow
// without end, so the pool is always reached), no notification time or fewer texts than times.
class GameMetaLoader {
public:
    static constexpr std::string_view kConfigPath = "config.json";
    // The shipped file is under 10 kB; a configuration of thousands of levels stays well below.
    static constexpr std::size_t kMaxTextBytes = 1u << 20;
    // The time budget of a level whose own is missing or unusable: two minutes, within the range
    // the shipped levels use (70 to 390 seconds), so such a level stays winnable.
    static constexpr std::int32_t kFallbackLevelSeconds = 120;

    static GameMetaLoadResult Load(const engine::ContentSource& content, std::string_view path = kConfigPath);
};

}  // namespace unstack
