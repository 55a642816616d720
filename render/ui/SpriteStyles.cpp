/*
 * Turns sprite names into drawing styles. StyleFor looks in a fixed table first, then in a cache
 * of styles it has built from names; a name in neither is parsed as a cube tile, tested for an
 * icon prefix, or given a plain fallback, and the result is cached. The cache is filled without a
 * lock, so calls must not overlap between threads.
 */
#include "render/ui/SpriteStyles.h"

#include <map>
#include <string>

#include "engine/core/Log.h"

namespace unstack::render {

namespace {

// Takes red from bits 16-23, green from 8-15 and blue from 0-7, each scaled to 0..1: 0x7BDA6A
// gives red 123 / 255, about 0.48. Higher bits are ignored, so alpha has to come separately.
engine::Vec4 Hex(unsigned rgb, float alpha = 1.0f) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
            static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
}

SpriteStyle Pill(unsigned top, unsigned bottom, unsigned base) {
    return {SpriteKind::Pill, Hex(top), Hex(bottom), Hex(base), -1.0f, {}};
}

const std::map<std::string, SpriteStyle, std::less<>>& Table() {
    // Built on the first call and constant afterwards. std::less<> lets find() take a string_view
    // without building a std::string for each lookup.
    static const std::map<std::string, SpriteStyle, std::less<>> table = {
        {"", {SpriteKind::Flat, Hex(0xFFFFFF), Hex(0xFFFFFF), Hex(0xFFFFFF), 0.0f, {}}},
        {"splash_shade", {SpriteKind::Flat, Hex(0xFFFFFF), Hex(0xFFFFFF), Hex(0xFFFFFF), 0.0f, {}}},
        {"popup_backdrop", {SpriteKind::Backdrop, Hex(0xFFFFFF), Hex(0xFFFFFF), Hex(0xFFFFFF), 0.0f, {}}},
        {"popup_panel", {SpriteKind::Panel, Hex(0xFFFBF2), Hex(0xF6EBDD), Hex(0xFFFFFF, 0.9f), 64.0f, {}}},
        {"top_bar_background",
         {SpriteKind::Band, Hex(0xFFFFFF, 0.62f), Hex(0xFFFFFF, 0.42f), Hex(0xFFFFFF, 0.5f), 56.0f, {}}},
        {"button_green", Pill(0x7BDA6A, 0x4DBB4A, 0x2F8C37)},
        {"button_grey", Pill(0xB7C2D0, 0x93A1B4, 0x6A788C)},
        {"button_blue", Pill(0x6FC3FF, 0x3E97F0, 0x276CC0)},
        {"button_orange", Pill(0xFFC061, 0xFF9A33, 0xD66F12)},
        {"button_purple", Pill(0xC39BFF, 0x9A6CF0, 0x7145C2)},
        {"button_red", Pill(0xFF8A80, 0xF0575A, 0xC03A44)},
        {"button_pause",
         {SpriteKind::RoundButton, Hex(0x8FD0FF), Hex(0x4FA6F5), Hex(0x2F78C8), -1.0f, "icon_pause"}},
        // The booster buttons under the level, and the count badge on their shoulder.
        {"button_hint",
         {SpriteKind::RoundButton, Hex(0xFFD66B), Hex(0xFFA834), Hex(0xD3761A), -1.0f, "icon_hint"}},
        {"button_hint_locked",
         {SpriteKind::RoundButton, Hex(0xC9D1DC), Hex(0xA3AEBE), Hex(0x748196), -1.0f, "icon_lock"}},
        {"button_undo",
         {SpriteKind::RoundButton, Hex(0xC9A6FF), Hex(0x9C72F2), Hex(0x7048C4), -1.0f, "icon_undo"}},
        {"badge", {SpriteKind::RoundButton, Hex(0xFF7A70), Hex(0xEE4B4F), Hex(0xB8323B), -1.0f, {}}},
        // A light round button under a coloured icon of its own (the pause popup's switches).
        {"button_round_light",
         {SpriteKind::RoundButton, Hex(0xFFFFFF), Hex(0xE9F1FB), Hex(0xB4C4DA), -1.0f, {}}},
        // The on and off faces of a switch in a settings row.
        {"switch_on",
         {SpriteKind::RoundButton, Hex(0xFFFFFF), Hex(0xE9F1FB), Hex(0xB4C4DA), -1.0f, "icon_check"}},
        {"switch_off",
         {SpriteKind::RoundButton, Hex(0xD6DDE7), Hex(0xB9C3D1), Hex(0x8692A6), -1.0f, "icon_close"}},
        {"combo_bar_fill", {SpriteKind::Bar, Hex(0xFFD34D), Hex(0xFF8F3D), Hex(0x1E2A4A, 0.25f), -1.0f, {}}},
        {"combo_bar_track",
         {SpriteKind::Track, Hex(0x1E2A4A, 0.28f), Hex(0x1E2A4A, 0.36f), Hex(0xFFFFFF), -1.0f, {}}},
        {"bar_fill_blue", {SpriteKind::Bar, Hex(0x7FD3FF), Hex(0x3F94F2), Hex(0x1E2A4A, 0.2f), -1.0f, {}}},
        {"bar_track",
         {SpriteKind::Track, Hex(0x1E2A4A, 0.18f), Hex(0x1E2A4A, 0.26f), Hex(0xFFFFFF), -1.0f, {}}},
    };
    return table;
}

bool IsIconName(std::string_view name) {
    for (std::string_view prefix : {"icon_", "chest_", "star_chest_", "confetti_", "mark_"}) {
        // substr clamps to the name's length, so a name shorter than the prefix just compares
        // unequal. Only the start is matched, which is why "star_chest_" needs an entry beside
        // "chest_".
        if (name.substr(0, prefix.size()) == prefix) return true;
    }
    return false;
}

constexpr std::string_view kTilePrefix = "tile/";

// "tile/MATERIAL/MARK": a cube tile of that material with the mark "mark_MARK".
bool CubeTileStyle(std::string_view name, SpriteStyle& style) {
    const std::string_view material = CubeTileMaterial(name);
    if (material.empty()) return false;
    style.kind = SpriteKind::CubeTile;
    style.radius = 0.0f;
    // The 1 skips the slash after the material: for "tile/wood/star" the offset is 5 + 4 + 1 = 10,
    // which leaves "star" and gives "mark_star". The material is not stored in the style.
    style.icon = "mark_" + std::string(name.substr(kTilePrefix.size() + material.size() + 1));
    return true;
}

}  // namespace

// The result is a view into the caller's text, so it lives no longer than that text. Empty means
// the name is not a cube tile.
std::string_view CubeTileMaterial(std::string_view sprite) {
    if (sprite.substr(0, kTilePrefix.size()) != kTilePrefix) return {};
    const std::string_view rest = sprite.substr(kTilePrefix.size());
    const std::size_t slash = rest.find('/');
    // Both parts must be non-empty: "tile/wood", "tile//star" and "tile/wood/" all fail.
    // CubeTileStyle relies on this for its offset.
    if (slash == std::string_view::npos || slash == 0 || slash + 1 >= rest.size()) return {};
    return rest.substr(0, slash);
}

const SpriteStyle& StyleFor(std::string_view sprite) {
    const auto& table = Table();
    if (auto it = table.find(sprite); it != table.end()) return it->second;
    // Entries are never erased, and a std::map does not move its nodes on insertion, so references
    // returned earlier stay valid. A container that relocates its elements would break them.
    static std::map<std::string, SpriteStyle, std::less<>> icons;
    if (auto it = icons.find(sprite); it != icons.end()) return it->second;
    if (SpriteStyle tile; CubeTileStyle(sprite, tile))
        return icons.emplace(std::string(sprite), tile).first->second;
    if (IsIconName(sprite)) {
        SpriteStyle style;
        style.kind = SpriteKind::Icon;
        style.icon = std::string(sprite);
        return icons.emplace(std::string(sprite), style).first->second;
    }
    engine::Log::Warning("Unknown sprite '" + std::string(sprite) + "': drawn as a plain rectangle");
    // Caching the fallback under the unknown name means the warning is logged once per name, not
    // on every lookup. at() throws if its key is missing, so that table entry has to stay.
    return icons.emplace(std::string(sprite), table.at("")).first->second;
}

}  // namespace unstack::render
