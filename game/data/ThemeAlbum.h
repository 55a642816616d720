#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/store/KeyValueStore.h"
#include "game/core/CubeSpritesSet.h"
#include "game/data/LevelThemeSettings.h"

namespace unstack {

class GameMeta;

// The cube themes the player has met, stored as one bit per theme of the configuration's list
// (the first 32 themes; later ones count as met). A win whose next level brings a theme not met
// yet shows that theme's cubes once.
class ThemeAlbum {
public:
    // The stored key's bits reach this many themes.
    static constexpr std::size_t kMaxThemes = 32;

    ThemeAlbum(engine::KeyValueStore& store, const GameMeta& gameMeta);

    // The theme of `level` has been played. A player from before the album was kept has met
    // every theme of the levels up to it.
    void MarkPlayed(std::int32_t level);
    // The theme of `level`, stored as met.
    void MarkSeen(std::int32_t level);
    bool IsSeen(std::size_t themeIndex) const;
    // The theme `level` plays in when the player has not met it yet, else null.
    std::shared_ptr<const LevelThemeSettings> NewThemeAt(std::int32_t level) const;

    // What the new-tiles popup shows of a theme: its cube with an arrow up, one to the right, the
    // dot of an arrow pointing out and the ring of one pointing in, named "tile/MATERIAL/MARK"
    // for the renderer, which paints them in the theme's colours.
    static CubeSpritesSet CubeSprites(const LevelThemeSettings& theme);

private:
    std::size_t ThemeIndex(std::int32_t level) const;
    std::uint32_t Seen() const;
    void Store(std::uint32_t seen);

    engine::KeyValueStore& store_;
    const GameMeta& meta_;
};

}  // namespace unstack
