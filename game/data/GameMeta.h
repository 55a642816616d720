#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include "game/core/GameInfinityLevel.h"
#include "game/core/GameLevel.h"
#include "game/data/ChestSettings.h"
#include "game/data/ChestType.h"
#include "game/data/LevelThemeSettings.h"
#include "game/data/NotificationTextSettings.h"
#include "game/data/NotificationTimeSettings.h"
#include "game/data/StarsChestSettings.h"

namespace unstack {

// The game's one configuration record: start values, the economy, ad time-outs, the levels, the
// themes, the chests and the return notifications. Loaded once from the content
// (GameMetaLoader); nothing changes it afterwards. The initialisers are the values a record holds
// before the authored values are applied, and the values of members the content leaves out.
class GameMeta {
public:
    std::int32_t StartHintsValue = 0;    // also the hint count the level-5 tutorial sets
    std::int32_t StartShuffleValue = 0;  // undos of a new player
    // In play order: level number n plays entry n - 1. Shared, since the level selection hands
    // the entries out as they are.
    std::vector<std::shared_ptr<GameLevel>> GameLevels;
    GameInfinityLevel InfinityLevelSettings;  // the pool for level numbers past GameLevels
    std::vector<std::shared_ptr<LevelThemeSettings>> LevelThemes;
    std::vector<std::shared_ptr<StarsChestSettings>> StarsChests;
    // Qualified: the member takes the type's name inside the class.
    std::vector<std::shared_ptr<unstack::ChestSettings>> ChestSettings;  // one per ChestType
    std::int32_t StartCoins = 100;
    std::int32_t CoinsByAds = 100;
    std::int32_t CountOfBuyingHints = 3;  // per purchase, hints and undos alike
    std::int32_t CostOfBuyingHints = 900;
    std::int32_t CostOfRevive = 1000;
    std::int32_t CostOfTime = 1000;
    std::int32_t AddTimeSec = 60;
    // The first level number with a countdown: a new player learns the game before racing it. The
    // lessons' levels (1 and 5) are never timed. A countdown starts at the first tap or turn.
    std::int32_t FirstTimedLevel = 1;
    std::int32_t InterstitialTimeOut = 60;
    std::int32_t RewardedTimeOut = 30;
    std::int32_t StartInterstitialLevel = 5;
    float inGameInterstitialDelay = 180.0f;
    std::int32_t inGameInterstitialSplashTime = 5;
    std::vector<std::shared_ptr<NotificationTextSettings>> NotificationsText;
    std::vector<std::shared_ptr<NotificationTimeSettings>> NotificationsTime;

    // Team switches: whether levels carry a countdown at all, and whether an interstitial may
    // interrupt a level in play.
    bool TimedLevels = true;
    bool InGameInterstitialEnabled = false;

    // Indexes into GameLevels whose shape could not be read when the content loaded. Those level
    // numbers play the pool draw for their number instead, so a broken file never stops the game.
    std::set<std::size_t> UnplayableGameLevels;

    // The first record with that identity number, else the first record; null only when the list
    // is empty, which the loader never lets through.
    std::shared_ptr<const StarsChestSettings> GetStarsChestSettingsByID(std::int32_t instanceId) const;

    // The first record of that type, or null when there is none.
    const unstack::ChestSettings* GetChestByType(ChestType type) const;

    // Whether level number n (from 1) plays the authored entry n - 1: within the list and not
    // marked unplayable.
    bool PlaysAuthoredLevel(std::int32_t n) const;
};

}  // namespace unstack
