/*
 * Keeps the met themes as a bit mask under one stored key and answers from it which theme is new.
 * Level numbers go through ThemeIndex to a place in LevelThemes, and that place is the bit, so
 * reordering the list would change what stored masks mean. No copy of the mask is held: each query
 * reads the store again.
 */
#include "game/data/ThemeAlbum.h"

#include <algorithm>
#include <bit>

#include "game/data/GameDataModel.h"
#include "game/data/GameMeta.h"
#include "game/data/GamePrefs.h"

namespace unstack {

ThemeAlbum::ThemeAlbum(engine::KeyValueStore& store, const GameMeta& gameMeta)
    : store_(store), meta_(gameMeta) {}

std::size_t ThemeAlbum::ThemeIndex(std::int32_t level) const {
    return GameDataModel::LevelThemeIndex(level, meta_.LevelThemes.size());
}

std::uint32_t ThemeAlbum::Seen() const {
    return static_cast<std::uint32_t>(store_.GetInt(GamePrefs::SEEN_THEMES, 0));
}

void ThemeAlbum::Store(std::uint32_t seen) {
    // Theme 31 sets the sign bit, so the stored number may be negative; the cast in Seen brings
    // the same bits back.
    store_.SetInt(GamePrefs::SEEN_THEMES, static_cast<std::int32_t>(seen));
}

bool ThemeAlbum::IsSeen(std::size_t themeIndex) const {
    // The range test comes first because shifting a 32-bit value by 32 or more is undefined.
    return themeIndex >= kMaxThemes || (Seen() & (1u << themeIndex)) != 0;
}

void ThemeAlbum::MarkSeen(std::int32_t level) {
    if (meta_.LevelThemes.empty()) return;
    const std::size_t index = ThemeIndex(level);
    if (index >= kMaxThemes) return;
    Store(Seen() | (1u << index));
}

void ThemeAlbum::MarkPlayed(std::int32_t level) {
    if (meta_.LevelThemes.empty()) return;
    // Only a store without the key is filled in: at level 5 the walk marks the themes of levels 1
    // to 4, and MarkSeen below adds that of level 5. MarkSeen creates the key too, so calling it
    // first would skip this walk.
    if (!store_.HasKey(GamePrefs::SEEN_THEMES)) {
        std::uint32_t seen = 0;
        // Seven themes are all met within a few dozen levels; the count stops the walk early.
        const std::size_t all = std::min(meta_.LevelThemes.size(), kMaxThemes);
        for (std::int32_t n = 1; n < level && static_cast<std::size_t>(std::popcount(seen)) < all; ++n) {
            const std::size_t index = ThemeIndex(n);
            if (index < kMaxThemes) seen |= 1u << index;
        }
        Store(seen);
    }
    MarkSeen(level);
}

std::shared_ptr<const LevelThemeSettings> ThemeAlbum::NewThemeAt(std::int32_t level) const {
    if (meta_.LevelThemes.empty()) return nullptr;
    const std::size_t index = ThemeIndex(level);
    // Asking marks nothing; the theme stays new until MarkSeen or MarkPlayed records it.
    if (IsSeen(index)) return nullptr;
    return meta_.LevelThemes[index];
}

CubeSpritesSet ThemeAlbum::CubeSprites(const LevelThemeSettings& theme) {
    CubeSpritesSet set;
    set.Name = theme.CubeMaterial.name;
    for (const char* mark : {"up", "right", "dot", "ring"}) {
        set.Sprites.push_back({"tile/" + theme.CubeMaterial.name + "/" + mark});
    }
    return set;
}

}  // namespace unstack
