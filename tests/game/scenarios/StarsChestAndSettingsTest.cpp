/*
 * Builds whole games through GameHarness and checks the stars chest and the sound and vibration
 * switches, both through their models and through the raw keys in the store. A case seeds the
 * store with prepareStore, because the models take their values from it while the game starts, and
 * then asks the models what they made of it. Later changes go through the models and are read back
 * from the store at once, without advancing a frame. The stored reads fall back to -99, which no
 * case expects, so a missing key fails the check instead of passing for a default.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/store/MemoryStore.h"
#include "game/data/GameDataModel.h"
#include "game/data/GameMeta.h"
#include "game/data/GamePrefs.h"
#include "game/data/GameSettings.h"
#include "game/data/StarsChestModel.h"
#include "game/signals/DataModelSignals.h"
#include "tests/support/GameHarness.h"
#include "tests/support/RecordingStore.h"

namespace unstack::testing {
namespace {

StarsChestModel& Chest(GameHarness& game) {
    return game.Project().Resolve<StarsChestModel>();
}
GameSettings& Settings(GameHarness& game) {
    return game.Project().Resolve<GameSettings>();
}

// Two chest sizes of our own, so a draw shows in the size.
GameHarness::Options SmallChests(std::function<void(engine::KeyValueStore&)> prepare = {}) {
    GameHarness::Options options;
    options.configure = [](GameMeta& meta) {
        // The first argument is the chest's id and the second its size in stars: chest 5 holds 10,
        // chest 6 holds 20. Chest 5 must stay in front, as the first entry is what an unknown
        // stored id falls back to.
        meta.StarsChests = {std::make_shared<StarsChestSettings>(5, 10),
                            std::make_shared<StarsChestSettings>(6, 20)};
    };
    options.prepareStore = std::move(prepare);
    return options;
}

TEST(StarsChest, ANewPlayerFillsTheFirstChestAndStartUpStoresItInBindingOrder) {
    auto store = std::make_shared<RecordingStore>();
    GameHarness::Options options;
    options.store = store;
    GameHarness game(options);
    const auto& first = *game.Meta().StarsChests.front();

    EXPECT_EQ(Chest(game).GetValue(), 0);
    EXPECT_EQ(Chest(game).GetMaxValue(), first.Stars);
    EXPECT_EQ(game.Store().GetInt(StarsChestModel::STARS_CHEST_VALUE, -99), 0);
    EXPECT_EQ(game.Store().GetInt(StarsChestModel::STARS_CHEST_SETTINGS_ID, -99), first.GetInstanceID());
    // The chest loads before the progress, the switches after it.
    EXPECT_LT(store->FirstWrite(StarsChestModel::STARS_CHEST_VALUE),
              store->FirstWrite(StarsChestModel::STARS_CHEST_SETTINGS_ID));
    // The comparisons form two chains, chest value, chest id, level and then gathered chests,
    // sounds, vibration. Nothing is asserted between the level and the gathered chests, so those
    // two may swap without failing here.
    EXPECT_LT(store->FirstWrite(StarsChestModel::STARS_CHEST_SETTINGS_ID),
              store->FirstWrite(GamePrefs::LEVEL));
    EXPECT_LT(store->FirstWrite(GamePrefs::CHEST_GATHERED), store->FirstWrite(GamePrefs::SOUNDS));
    EXPECT_LT(store->FirstWrite(GamePrefs::SOUNDS), store->FirstWrite(GamePrefs::VIBRA));
    // Ends the second chain: the last key's first write has to lie inside the recorded log.
    EXPECT_LT(store->FirstWrite(GamePrefs::VIBRA), static_cast<std::ptrdiff_t>(store->writes.size()));
}

TEST(StarsChest, AStoredChestIsKeptAndAnUnknownOneGivesWayToTheFirstWithItsStars) {
    struct Case {
        std::int32_t storedId;
        std::int32_t expectedId;
        std::int32_t expectedSize;
    };
    // Id 6 is known and is not the front entry, so keeping it can't be mistaken for the fallback.
    // Ids 99 and -1 match no chest and lead to chest 5 with size 10.
    for (const Case& c : {Case{6, 6, 20}, Case{99, 5, 10}, Case{-1, 5, 10}}) {
        SCOPED_TRACE(c.storedId);
        GameHarness game(SmallChests([&c](engine::KeyValueStore& store) {
            store.SetInt(StarsChestModel::STARS_CHEST_VALUE, 12);
            store.SetInt(StarsChestModel::STARS_CHEST_SETTINGS_ID, c.storedId);
        }));
        // The 12 stars stay even when the fallback chest holds 10: a load neither clamps the value
        // nor empties the chest.
        EXPECT_EQ(Chest(game).GetValue(), 12);
        EXPECT_EQ(Chest(game).GetMaxValue(), c.expectedSize);
        // The replacement id is written back, so the store no longer names the unknown chest after
        // start-up.
        EXPECT_EQ(game.Store().GetInt(StarsChestModel::STARS_CHEST_SETTINGS_ID, -99), c.expectedId);
        EXPECT_EQ(game.Store().GetInt(StarsChestModel::STARS_CHEST_VALUE, -99), 12);
    }
}

TEST(StarsChest, FillsPastItsSizeCompletesAtTheSizeAndResetsToAFreshlyDrawnChest) {
    GameHarness game(SmallChests([](engine::KeyValueStore& store) {
        store.SetInt(StarsChestModel::STARS_CHEST_VALUE, 8);
        store.SetInt(StarsChestModel::STARS_CHEST_SETTINGS_ID, 5);
    }));
    StarsChestModel& chest = Chest(game);
    ASSERT_EQ(chest.GetMaxValue(), 10);
    // The argument is a number of stars to be added to the 8 already there: 8 + 1 = 9 is short of
    // 10, 8 + 2 = 10 completes the chest.
    EXPECT_FALSE(chest.IsChestComplete(0));
    EXPECT_FALSE(chest.IsChestComplete(1));
    EXPECT_TRUE(chest.IsChestComplete(2));  // exactly the size
    EXPECT_TRUE(chest.IsChestComplete(3));
    EXPECT_EQ(chest.GetValue(), 8);  // asking changes nothing

    chest.AddStars(3);
    EXPECT_EQ(chest.GetValue(), 11);
    EXPECT_TRUE(chest.IsChestComplete(0));
    EXPECT_EQ(game.Store().GetInt(StarsChestModel::STARS_CHEST_VALUE, -99), 11);

    // Every reset empties the chest, stores the drawn chest, and over many resets both sizes come up.
    std::set<std::int32_t> sizes;
    for (int i = 0; i < 40; ++i) {
        // Stars go in first so that the zero after the reset is a real change in each round;
        // without this the chest would already be empty from the second round on.
        chest.AddStars(4);
        chest.ResetChest();
        ASSERT_EQ(chest.GetValue(), 0);
        ASSERT_EQ(game.Store().GetInt(StarsChestModel::STARS_CHEST_VALUE, -99), 0);
        const std::int32_t id = game.Store().GetInt(StarsChestModel::STARS_CHEST_SETTINGS_ID, -99);
        ASSERT_TRUE(id == 5 || id == 6) << id;
        // The model's size has to belong to the stored id, otherwise a restart would load another
        // chest than the one in play.
        ASSERT_EQ(chest.GetMaxValue(), id == 5 ? 10 : 20);
        sizes.insert(chest.GetMaxValue());
    }
    EXPECT_EQ(sizes, (std::set<std::int32_t>{10, 20}));
}

TEST(StarsChest, TheStarsAndTheChestSurviveARestartOfTheGame) {
    auto store = std::make_shared<engine::MemoryStore>();
    GameHarness::Options options = SmallChests();
    options.store = store;
    std::int32_t size = 0;
    {
        // The inner scope ends the first game before the second starts on the same store, so what
        // the second one knows can have come only from there.
        GameHarness game(options);
        // The reset draws a chest, hence the size is remembered rather than assumed. It has to
        // come before the stars, since it would wipe them.
        Chest(game).ResetChest();
        Chest(game).AddStars(7);
        size = Chest(game).GetMaxValue();
    }
    GameHarness again(options);
    EXPECT_EQ(Chest(again).GetValue(), 7);
    EXPECT_EQ(Chest(again).GetMaxValue(), size);
}

TEST(GameSettings, ANewPlayerHasBothSwitchesOnAndStored) {
    GameHarness game;
    EXPECT_TRUE(Settings(game).Sounds());
    EXPECT_TRUE(Settings(game).Vibra());
    EXPECT_EQ(game.Store().GetInt(GamePrefs::SOUNDS, -99), 1);
    EXPECT_EQ(game.Store().GetInt(GamePrefs::VIBRA, -99), 1);
}

TEST(GameSettings, OnlyAStoredOneReadsAsOn) {
    // Being on means exactly 1, not merely nonzero: 2 and -1 read as off, just like 0.
    for (const std::int32_t stored : {0, 2, -1, 1}) {
        SCOPED_TRACE(stored);
        GameHarness::Options options;
        options.prepareStore = [stored](engine::KeyValueStore& store) {
            store.SetInt(GamePrefs::SOUNDS, stored);
            store.SetInt(GamePrefs::VIBRA, stored);
        };
        GameHarness game(options);
        EXPECT_EQ(Settings(game).Sounds(), stored == 1);
        EXPECT_EQ(Settings(game).Vibra(), stored == 1);
    }
}

TEST(GameSettings, EveryWriteIsStoredBeforeItsEventEvenWhenNothingChanges) {
    GameHarness game;
    GameSettings& settings = Settings(game);
    // What the store holds at each event, as a listener reading it then would find it.
    std::vector<std::pair<std::int32_t, std::int32_t>> seen;
    game.SceneScope().Bus().Subscribe<GameSettingsChanged>(
        std::function<void(const GameSettingsChanged&)>([&](const GameSettingsChanged&) {
            seen.emplace_back(game.Store().GetInt(GamePrefs::SOUNDS, -99),
                              game.Store().GetInt(GamePrefs::VIBRA, -99));
        }));

    settings.Sounds(!settings.Sounds());  // the switch pressed twice
    settings.Sounds(!settings.Sounds());
    settings.Vibra(!settings.Vibra());
    settings.Vibra(false);  // the same value again
    // Starting from both on, the sounds go to 0 and back to 1, then vibration goes to 0 and is
    // written as 0 again. That makes four events for four writes, the last two with equal
    // contents.
    EXPECT_THAT(seen,
                ::testing::ElementsAre(std::pair{0, 1}, std::pair{1, 1}, std::pair{1, 0}, std::pair{1, 0}));
    EXPECT_TRUE(settings.Sounds());
    EXPECT_FALSE(settings.Vibra());
}

}  // namespace
}  // namespace unstack::testing
