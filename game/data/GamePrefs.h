#pragma once

#include <string_view>

namespace unstack {

// Keys of the player's stored data. They are in players' stores already, so they never change,
// odd spellings included: the coin key has no prefix and the chest flag is in upper case.
struct GamePrefs {
    static constexpr std::string_view SOUNDS = "bubble.sounds";
    static constexpr std::string_view VIBRA = "bubble.vibra";
    // The player's own choice of reduced motion; absent until they make one (the system decides).
    static constexpr std::string_view REDUCED_MOTION = "bubble.reduced_motion";
    static constexpr std::string_view LARGER_TEXT = "bubble.larger_text";
    static constexpr std::string_view LEVEL = "bubble.level";
    static constexpr std::string_view HINTS = "bubble.hints";
    static constexpr std::string_view UNDOS = "bubble.undos";
    static constexpr std::string_view GIFT_PROGRESS = "bubble.gift_progress";
    static constexpr std::string_view GAMES_PLAYED = "bubble.games_played";
    static constexpr std::string_view COINS = "coins";
    static constexpr std::string_view HINT_COLLECTED = "bubble.hint_collected";
    static constexpr std::string_view RATED = "bubble.rated";
    static constexpr std::string_view STARS_CHEST =
        "bubble.stars_chest";  // reserved; nothing reads or writes it
    static constexpr std::string_view CHEST_GATHERED = "bubble.CHEST_GATHERED";
    // A won level the player has not yet left by the way on: its number, 0 for none. The win
    // itself (stars, level-chest bar, the next level) is stored with it.
    static constexpr std::string_view WON_LEVEL = "bubble.won_level";
    // A level chest the last bar filled, not opened yet: 1, else 0.
    static constexpr std::string_view OWED_LEVEL_CHEST = "bubble.owed_level_chest";
    // The prize of an opened chest, not claimed yet: its kind (ChestAwardType) and count; a count
    // of 0 for none.
    static constexpr std::string_view OWED_PRIZE_TYPE = "bubble.owed_prize_type";
    static constexpr std::string_view OWED_PRIZE_COUNT = "bubble.owed_prize_count";
    // The tip that pinching zooms has been shown: 1, else 0.
    static constexpr std::string_view ZOOM_TIP_SHOWN = "bubble.zoom_tip_shown";
    // The language the player chose in the pause popup (a Language value); absent until they
    // choose one, and then the system's language is shown.
    static constexpr std::string_view LANGUAGE = "bubble.language";
    // The cube themes the player has met, one bit per theme of the configuration's list.
    static constexpr std::string_view SEEN_THEMES = "bubble.seen_themes";
};

}  // namespace unstack
