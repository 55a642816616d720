/*
 * Checks GameMeta, the record of game settings, by itself, with no engine or scene behind it. The
 * first test pins the values a newly built record holds, numbers and flags as well as lists that
 * start empty. The others fill the lists by hand and ask the lookups about them, with duplicate,
 * unknown and out-of-range arguments. Results are compared by pointer, so a test can tell which of
 * two similar records came back.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/data/GameMeta.h"

using namespace unstack;

namespace {

TEST(GameMeta, AFreshRecordHoldsTheConstructionValues) {
    const GameMeta meta;
    // The name is carried along because the three columns hold plain numbers, and a failing row
    // would otherwise not say which setting differs.
    struct Field {
        const char* name;
        std::int32_t actual;
        std::int32_t expected;
    };
    const Field fields[] = {
        {"StartHintsValue", meta.StartHintsValue, 0},
        {"StartShuffleValue", meta.StartShuffleValue, 0},
        {"StartCoins", meta.StartCoins, 100},
        {"CoinsByAds", meta.CoinsByAds, 100},
        {"CountOfBuyingHints", meta.CountOfBuyingHints, 3},
        {"CostOfBuyingHints", meta.CostOfBuyingHints, 900},
        {"CostOfRevive", meta.CostOfRevive, 1000},
        {"CostOfTime", meta.CostOfTime, 1000},
        {"AddTimeSec", meta.AddTimeSec, 60},
        {"InterstitialTimeOut", meta.InterstitialTimeOut, 60},
        {"RewardedTimeOut", meta.RewardedTimeOut, 30},
        {"StartInterstitialLevel", meta.StartInterstitialLevel, 5},
        {"inGameInterstitialSplashTime", meta.inGameInterstitialSplashTime, 5},
    };
    for (const Field& f : fields) EXPECT_EQ(f.actual, f.expected) << f.name;
    // Exact comparison works here, since 180 has an exact float representation.
    EXPECT_EQ(meta.inGameInterstitialDelay, 180.0f);
    EXPECT_TRUE(meta.TimedLevels);
    EXPECT_FALSE(meta.InGameInterstitialEnabled);

    EXPECT_TRUE(meta.GameLevels.empty());
    EXPECT_TRUE(meta.InfinityLevelSettings.GameLevels.empty());
    EXPECT_TRUE(meta.LevelThemes.empty());
    EXPECT_TRUE(meta.StarsChests.empty());
    EXPECT_TRUE(meta.ChestSettings.empty());
    EXPECT_TRUE(meta.NotificationsText.empty());
    EXPECT_TRUE(meta.NotificationsTime.empty());
    EXPECT_TRUE(meta.UnplayableGameLevels.empty());

    const ChestSettings chest;
    EXPECT_TRUE(chest.ChestAwards.empty());
    EXPECT_EQ(chest.FirstAward, ChestAward{});
}

TEST(GameMeta, StarsChestLookupTakesTheFirstMatchElseTheFirstRecord) {
    GameMeta meta;
    EXPECT_EQ(meta.GetStarsChestSettingsByID(1), nullptr);  // outside the contract, answered gently

    // Two records share the ID 3 and differ in their second number, so the lookup of 3 has to
    // settle on index 1, the earlier one. The 7 at the front doubles as the fallback for IDs that
    // match nothing.
    meta.StarsChests = {std::make_shared<StarsChestSettings>(7, 30),
                        std::make_shared<StarsChestSettings>(3, 45),
                        std::make_shared<StarsChestSettings>(3, 60)};
    EXPECT_EQ(meta.GetStarsChestSettingsByID(3), meta.StarsChests[1]);
    EXPECT_EQ(meta.GetStarsChestSettingsByID(7), meta.StarsChests[0]);
    // The stored default of a first run matches no record.
    EXPECT_EQ(meta.GetStarsChestSettingsByID(-1), meta.StarsChests[0]);
    EXPECT_EQ(meta.GetStarsChestSettingsByID(99), meta.StarsChests[0]);
}

TEST(GameMeta, ChestLookupTakesTheEarlierRecordOfATypeAndNothingWhenNoneHasIt) {
    GameMeta meta;
    auto first = std::make_shared<ChestSettings>();
    first->Type = ChestType::LEVEL_CHEST;
    first->ClosedChest = {"first"};
    // Copying the first record gives the second the same Type, so the order in the list alone
    // decides which is found. The pictures differ to keep the two apart.
    auto second = std::make_shared<ChestSettings>(*first);
    second->ClosedChest = {"second"};
    meta.ChestSettings = {first, second};

    EXPECT_EQ(meta.GetChestByType(ChestType::LEVEL_CHEST), first.get());
    // Unlike the stars chest lookup, this one has no fallback: a type without a record gives null,
    // and a caller has to be ready for that.
    EXPECT_EQ(meta.GetChestByType(ChestType::STAR_CHEST), nullptr);
}

TEST(GameMeta, AnAuthoredLevelPlaysOnlyWithinTheListAndWhenNotMarked) {
    GameMeta meta;
    meta.GameLevels = {std::make_shared<GameLevel>(), std::make_shared<GameLevel>(),
                       std::make_shared<GameLevel>()};
    // The marks count from zero while the level asked about counts from one: the mark 1 blocks
    // level 2, and level 1 still plays. With three levels listed, 0 and 4 fall just outside the
    // range at either end.
    meta.UnplayableGameLevels = {1};
    EXPECT_FALSE(meta.PlaysAuthoredLevel(0));
    EXPECT_TRUE(meta.PlaysAuthoredLevel(1));
    EXPECT_FALSE(meta.PlaysAuthoredLevel(2));
    EXPECT_TRUE(meta.PlaysAuthoredLevel(3));
    EXPECT_FALSE(meta.PlaysAuthoredLevel(4));
}

}  // namespace
