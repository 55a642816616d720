/*
 * Checks the player's progress model against a store in memory: level, boosters, coins, gifts, and
 * the level and theme picked for the current number. Start-up takes a stored value where its key
 * exists and writes the default where it does not. From then on changes go to the store at once,
 * and listeners hear of boosters through the bus and of coins through the model's own update
 * event. Shapes with different voxel counts and generators with fixed seeds let the tests say
 * exactly which entry is expected.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Random.h"
#include "engine/signals/SignalBus.h"
#include "engine/store/MemoryStore.h"
#include "game/core/RandomLevel.h"
#include "game/core/SeededRandom.h"
#include "game/data/GameDataModel.h"
#include "game/data/GamePrefs.h"
#include "game/signals/CubeSignals.h"
#include "game/signals/DataModelSignals.h"
#include "tests/game/data/DataFixtures.h"
#include "tests/support/RecordingStore.h"

using namespace unstack;
using engine::MemoryStore;
using testdata::LineLevel;
using ::testing::ElementsAre;
using unstack::testing::RecordingStore;

namespace {

class GameDataModelTest : public ::testing::Test {
protected:
    GameDataModelTest() {
        bus.DeclareSignal<LevelCompleteSignal>();
        bus.DeclareSignal<HintsUpdatedSignal>();
        bus.DeclareSignal<UndosUpdatedSignal>();
        bus.Subscribe<HintsUpdatedSignal>([this](const HintsUpdatedSignal&) { ++hintsFired; });
        bus.Subscribe<UndosUpdatedSignal>([this](const UndosUpdatedSignal&) { ++undosFired; });
        meta.StartHintsValue = 2;
        meta.StartShuffleValue = 1;
        meta.StartCoins = 150;
        // Three pool entries of 2, 4 and 6 voxels: a shape on its own tells which entry was drawn.
        meta.InfinityLevelSettings.GameLevels = {*LineLevel(2, "pool/0.json"), *LineLevel(4, "pool/1.json"),
                                                 *LineLevel(6, "pool/2.json")};
    }

    // A model as the container makes it: constructed, injected, initialised.
    std::unique_ptr<GameDataModel> Start(engine::KeyValueStore& on) {
        auto made = std::make_unique<GameDataModel>(on, random);
        // Construct hands over the configuration, whose start values Initialize needs for keys the
        // store lacks, so the two calls cannot be swapped.
        made->Construct(meta, bus);
        made->Initialize();
        return made;
    }
    GameDataModel& Start() {
        model = Start(store);
        return *model;
    }

    void Authored(int count) {
        meta.GameLevels.clear();
        for (int i = 0; i < count; ++i)
            meta.GameLevels.push_back(LineLevel(2 * (i + 1), "levels/" + std::to_string(i)));
    }

    // The model is declared after the store, the generator, the bus and the configuration it is
    // given, so it is destroyed before them.
    MemoryStore store;
    engine::Random random{7};
    engine::SignalBus bus;
    GameMeta meta;
    std::unique_ptr<GameDataModel> model;
    int hintsFired = 0;
    int undosFired = 0;
};

TEST_F(GameDataModelTest, FirstRunStartsFromTheConfigurationAndStoresEveryValue) {
    RecordingStore recording;
    const auto m = Start(recording);

    EXPECT_EQ(m->Level(), 1);
    EXPECT_EQ(m->Hints(), 2);
    EXPECT_EQ(m->Undos(), 1);
    EXPECT_EQ(m->GetCoins(), 150);
    EXPECT_EQ(m->GiftProgress(), 0);
    EXPECT_EQ(m->GamesPlayed(), 0);
    EXPECT_FALSE(m->GetRated());
    EXPECT_FALSE(m->GetChestGathered());

    // Read, and so written, in this order; the stars-chest key is reserved and never touched.
    EXPECT_THAT(recording.writes,
                ElementsAre("bubble.level", "bubble.hints", "bubble.undos", "bubble.gift_progress",
                            "bubble.hint_collected", "bubble.games_played", "coins", "bubble.rated",
                            "bubble.CHEST_GATHERED"));
    const MemoryStore& s = recording.inner;
    EXPECT_EQ(s.GetInt(GamePrefs::LEVEL), 1);
    EXPECT_EQ(s.GetInt(GamePrefs::HINTS), 2);
    EXPECT_EQ(s.GetInt(GamePrefs::UNDOS), 1);
    EXPECT_EQ(s.GetInt(GamePrefs::COINS), 150);
    EXPECT_EQ(s.GetInt(GamePrefs::GIFT_PROGRESS), 0);
    EXPECT_EQ(s.GetInt(GamePrefs::GAMES_PLAYED), 0);
    EXPECT_EQ(s.GetInt(GamePrefs::HINT_COLLECTED), 0);
    EXPECT_EQ(s.GetInt(GamePrefs::RATED), 0);
    EXPECT_EQ(s.GetInt(GamePrefs::CHEST_GATHERED), 0);
    EXPECT_FALSE(s.HasKey("bubble.stars_chest"));
    EXPECT_EQ(s.Size(), 9u);
}

TEST_F(GameDataModelTest, StoredValuesWinOverTheDefaultsAndOnlyOneReadsAsTrue) {
    store.SetInt("bubble.level", 12);
    // A stored 0 is kept although the configuration would give 2: the key decides, not the value.
    store.SetInt("bubble.hints", 0);
    store.SetInt("coins", 7);
    store.SetInt("bubble.gift_progress", 3);
    store.SetInt("bubble.rated", 2);
    store.SetInt("bubble.CHEST_GATHERED", 1);
    store.SetInt("bubble.hint_collected", 2);
    store.ResetWriteCount();
    GameDataModel& m = Start();

    EXPECT_EQ(m.Level(), 12);
    EXPECT_EQ(m.Hints(), 0);
    EXPECT_EQ(m.GetCoins(), 7);
    EXPECT_EQ(m.GiftProgress(), 3);
    EXPECT_FALSE(m.GetRated());
    EXPECT_TRUE(m.GetChestGathered());
    EXPECT_EQ(m.GetGiftPrize(), HintType::HINT);  // 2 is not "collected": the first gift is still due
    EXPECT_EQ(store.GetInt("bubble.rated"), 2);   // reading does not rewrite a present key
}

TEST_F(GameDataModelTest, LevelProgressIsStoredAtEveryStep) {
    GameDataModel& m = Start();
    bus.Fire(LevelCompleteSignal{});
    EXPECT_EQ(m.Level(), 2);
    EXPECT_EQ(store.GetInt("bubble.level"), 2);
    m.TurnNextLevel();
    EXPECT_EQ(store.GetInt("bubble.level"), 3);
    m.TurnPrevLevel();
    m.TurnPrevLevel();
    EXPECT_EQ(m.Level(), 1);

    // At level 1 it stays there, and still stores 1.
    store.ResetWriteCount();
    m.TurnPrevLevel();
    EXPECT_EQ(m.Level(), 1);
    EXPECT_EQ(store.GetInt("bubble.level"), 1);
    EXPECT_EQ(store.WriteCount(), 1);

    m.AddPlayedGame();
    m.AddPlayedGame();
    EXPECT_EQ(store.GetInt("bubble.games_played"), 2);
}

// The store keeps a copy of itself right after each stored level, and at no other write: a save
// damaged later falls back to the level the player had reached.
TEST_F(GameDataModelTest, EveryLevelStoredAsksTheStoreForACopyRightAfterIt) {
    RecordingStore recording;
    const auto m = Start(recording);
    EXPECT_TRUE(recording.copies.empty());  // start-up's first writes are defaults, not progress
    m->AddCoins(5);
    m->UseHint();
    m->AddPlayedGame();
    EXPECT_TRUE(recording.copies.empty());

    // StoreWin writes level 2 while the model stays at 1. The signal then brings the model to 2
    // and stores 2 again, and one step forward and one back pass through 3 to end at 2: four level
    // writes, four copies.
    m->StoreWin();                    // the win moves the stored level at once
    bus.Fire(LevelCompleteSignal{});  // and the player moving on moves the model's
    m->TurnNextLevel();
    m->TurnPrevLevel();
    ASSERT_EQ(recording.copies.size(), 4u);
    // An entry in copies is the number of writes made before that copy, so the write just before
    // it sits at index before - 1. Zero would mean a copy ahead of the first write, and would wrap
    // the index.
    for (const std::size_t before : recording.copies) {
        ASSERT_GT(before, 0u);
        EXPECT_EQ(recording.writes[before - 1], "bubble.level");
    }
    EXPECT_EQ(recording.inner.GetInt(GamePrefs::LEVEL), 2);
}

TEST_F(GameDataModelTest, GiftProgressWrapsAfterFourSteps) {
    GameDataModel& m = Start();
    std::vector<int> seen;
    // Five steps cover the whole cycle: progress runs from 0 to 4, and the fifth step leads back
    // to 0.
    for (int i = 0; i < 5; ++i) {
        m.AddGiftProgress();
        seen.push_back(m.GiftProgress());
        EXPECT_EQ(store.GetInt("bubble.gift_progress"), m.GiftProgress());
    }
    EXPECT_THAT(seen, ElementsAre(1, 2, 3, 4, 0));
}

TEST_F(GameDataModelTest, BoostersFireOnlyWhenTheyChangeOrAreSet) {
    store.SetInt("bubble.hints", 0);
    store.SetInt("bubble.undos", 0);
    GameDataModel& m = Start();
    store.ResetWriteCount();

    // With nothing left, a use is dropped entirely: no change, no signal and no write.
    m.UseHint();
    m.UseUndo();
    EXPECT_EQ(m.Hints(), 0);
    EXPECT_EQ(m.Undos(), 0);
    EXPECT_EQ(hintsFired, 0);
    EXPECT_EQ(undosFired, 0);
    EXPECT_EQ(store.WriteCount(), 0);

    m.SetHints(0);  // unchanged, and still announced
    EXPECT_EQ(hintsFired, 1);
    m.AddHints(3);
    m.UseHint();
    EXPECT_EQ(m.Hints(), 2);
    EXPECT_EQ(store.GetInt("bubble.hints"), 2);
    EXPECT_EQ(hintsFired, 3);

    m.AddUndos(-2);  // taken without a check
    EXPECT_EQ(m.Undos(), -2);
    m.UseUndo();  // below 1: nothing
    EXPECT_EQ(store.GetInt("bubble.undos"), -2);
    // The single signal is from AddUndos; the refused uses before and after it stayed silent.
    EXPECT_EQ(undosFired, 1);
}

// Notes at every update what the model says and what the store holds, so a test can tell whether
// the write came before the event. The -1 marks a missing coins key.
struct CoinListener {
    GameDataModel* model = nullptr;
    std::vector<std::int32_t> seen;
    std::vector<std::int32_t> stored;
    engine::KeyValueStore* store = nullptr;
    void OnUpdated() {
        seen.push_back(model->GetCoins());
        stored.push_back(store->GetInt("coins", -1));
    }
};

TEST_F(GameDataModelTest, UseCoinsSpendsAnExactBalanceAndRefusesAShortOne) {
    store.SetInt("coins", 900);
    GameDataModel& m = Start();
    CoinListener listener{&m, {}, {}, &store};
    m.AddModelUpdated(&listener, &CoinListener::OnUpdated);
    ASSERT_THAT(listener.seen, ElementsAre(900));  // called at once when added

    store.ResetWriteCount();
    EXPECT_FALSE(m.UseCoins(901));
    EXPECT_EQ(m.GetCoins(), 900);
    EXPECT_EQ(store.WriteCount(), 0);
    EXPECT_THAT(listener.seen, ElementsAre(900));

    EXPECT_TRUE(m.UseCoins(900));
    EXPECT_EQ(m.GetCoins(), 0);
    m.AddCoins(-5);  // no check on grants
    EXPECT_THAT(listener.seen, ElementsAre(900, 0, -5));
    // Raised after the store write: a handler that reads the store sees the new balance.
    EXPECT_THAT(listener.stored, ElementsAre(900, 0, -5));
}

TEST_F(GameDataModelTest, ModelUpdatedCallsInOrderAndSurvivesChangesDuringARaise) {
    GameDataModel& m = Start();
    std::vector<std::string> calls;
    CoinListener a{&m, {}, {}, &store};
    engine::SubscriptionToken late;
    engine::SubscriptionToken second;
    const engine::SubscriptionToken first = m.AddModelUpdated([&] {
        calls.push_back("first");
        // Adding during a raise: called once at once, then from the next raise on.
        if (calls.size() == 3 && !late) late = m.AddModelUpdated([&] { calls.push_back("late"); });
    });
    // Adding a handler calls it at once, before its token has been assigned. The size is only 2 at
    // that moment, so the handler does not try to remove itself with an empty token.
    second = m.AddModelUpdated([&] {
        calls.push_back("second");
        if (calls.size() > 3) m.RemoveModelUpdated(second);  // removing itself mid-raise
    });
    m.AddModelUpdated(&a, &CoinListener::OnUpdated);
    ASSERT_THAT(calls, ElementsAre("first", "second"));

    // The third entry makes the first handler add late, which is called at once as the fourth
    // entry. Second follows as the fifth and removes itself, and the listener after it is still
    // reached. Late does not run again in this raise.
    m.AddCoins(1);
    EXPECT_THAT(calls, ElementsAre("first", "second", "first", "late", "second"));
    EXPECT_EQ(a.seen.size(), 2u);

    calls.clear();
    EXPECT_TRUE(m.RemoveModelUpdated(&a, &CoinListener::OnUpdated));
    EXPECT_FALSE(m.RemoveModelUpdated(&a, &CoinListener::OnUpdated));
    m.AddCoins(1);
    EXPECT_THAT(calls, ElementsAre("first", "late"));
    EXPECT_EQ(a.seen.size(), 2u);
    EXPECT_TRUE(m.RemoveModelUpdated(first));
}

TEST_F(GameDataModelTest, AHandlerWhoseOwnerIsGoneIsSkipped) {
    // The token ends with its owner, and Life() lets the model see that before it calls. No
    // handler is removed by hand here.
    struct Owner {
        engine::LifeToken life;
        int calls = 0;
        const engine::LifeToken& Life() const { return life; }
        void OnUpdated() { ++calls; }
    };
    GameDataModel& m = Start();
    auto owner = std::make_unique<Owner>();
    m.AddModelUpdated(owner.get(), &Owner::OnUpdated);
    EXPECT_EQ(owner->calls, 1);
    owner.reset();
    m.AddCoins(10);  // would touch freed memory if it were called
    EXPECT_EQ(m.GetCoins(), 160);
}

TEST_F(GameDataModelTest, LevelSelectionAroundTheEndOfTheAuthoredList) {
    Authored(30);
    // Level numbers count from 1 and the list from 0, so level 30 is the last authored entry, at
    // index 29.
    store.SetInt("bubble.level", 30);
    GameDataModel& m = Start();

    EXPECT_EQ(m.GetCurrentLevelData(), meta.GameLevels[29]);  // the shared entry itself
    EXPECT_EQ(m.GetLevel(1), meta.GameLevels[0]);
    EXPECT_FALSE(m.IsRandomLevel());

    const auto next = std::dynamic_pointer_cast<const RandomLevel>(m.GetNextLevelData());
    ASSERT_NE(next, nullptr);
    // Level 31 lies past the list. Its drawn level carries the zero-based number, 31 - 1 = 30.
    EXPECT_EQ(next->Level, 30);
    EXPECT_EQ(next->InfinityLevelSettings, &meta.InfinityLevelSettings);

    m.TurnNextLevel();
    EXPECT_TRUE(m.IsRandomLevel());
    const auto current = std::dynamic_pointer_cast<const RandomLevel>(m.GetCurrentLevelData());
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->Level, 30);
    // The draw is fixed by the level number, so looking ahead and playing the level give the same
    // shape.
    EXPECT_EQ(current->GetShapeData(), next->GetShapeData());
    // A new level on every call, never a cached one the grid builder already grew.
    EXPECT_NE(m.GetCurrentLevelData(), m.GetCurrentLevelData());
}

TEST_F(GameDataModelTest, ALevelIsRandomExactlyWhenItIsPastTheAuthoredList) {
    Authored(4);
    meta.UnplayableGameLevels = {1, 3};  // levels 2 and 4: their shapes failed to load
    GameDataModel& m = Start();
    for (int n = 1; n <= 6; ++n) {
        store.SetInt("bubble.level", n);
        // Initialize reads the level from the store again, which moves the same model from level
        // to level.
        m.Initialize();
        const bool drawn = std::dynamic_pointer_cast<const RandomLevel>(m.GetCurrentLevelData()) != nullptr;
        // 2 and 4 are drawn because of their shapes, 5 and 6 because the list ends at 4. Only the
        // latter count as random.
        EXPECT_EQ(drawn, n == 2 || n >= 4) << "level " << n;
        // An authored level that fell back to the pool is still one of the list.
        EXPECT_EQ(m.IsRandomLevel(), n > 4) << "level " << n;
    }
}

TEST_F(GameDataModelTest, WithoutAuthoredLevelsEveryLevelComesFromThePool) {
    GameDataModel& m = Start();
    EXPECT_TRUE(m.IsRandomLevel());
    const auto first = std::dynamic_pointer_cast<const RandomLevel>(m.GetCurrentLevelData());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Level, 0);
    // Level 1 seeds the draw with 0, its zero-based number. A generator of the test's own with
    // that seed gives the index of the expected entry among the three.
    const auto drawn = static_cast<std::size_t>(SeededRandom(0).Next(0, 3));
    EXPECT_EQ(first->GetShapeData(), meta.InfinityLevelSettings.GameLevels[drawn].GetShapeData());
}

TEST_F(GameDataModelTest, TheFirstGiftIsAHintAndLaterOnesAreDrawnAfterARestart) {
    GameDataModel& m = Start();
    EXPECT_EQ(m.GetGiftPrize(), HintType::HINT);
    EXPECT_EQ(store.GetInt("bubble.hint_collected"), 1);

    // A new run on the same store: the first gift is behind the player.
    model.reset();
    engine::Random drawSource(99);
    // A twin with the same seed foretells the draws. The two stay in step only if start-up takes
    // nothing from the source and each gift takes exactly one value.
    engine::Random reference(99);
    GameDataModel restarted(store, drawSource);
    restarted.Construct(meta, bus);
    restarted.Initialize();
    int hints = 0;
    int undos = 0;
    for (int i = 0; i < 40; ++i) {
        const HintType expected = reference.Value() > 0.5f ? HintType::HINT : HintType::UNDO;
        const HintType prize = restarted.GetGiftPrize();
        EXPECT_EQ(prize, expected) << "draw " << i;
        (prize == HintType::HINT ? hints : undos) += 1;
    }
    EXPECT_GT(hints, 0);
    EXPECT_GT(undos, 0);
}

TEST_F(GameDataModelTest, TheThemeIsDrawnFromTheLevelNumberItself) {
    for (int i = 0; i < 6; ++i) {
        meta.LevelThemes.push_back(std::make_shared<LevelThemeSettings>(
            LevelThemeSettings{{"cubes_" + std::to_string(i)}, {"bg_" + std::to_string(i)}}));
    }
    // The seed is the level number as it stands, not the zero-based number used for the pool.
    // Levels 1 and 3 share a theme because their generators give the same first index.
    GameDataModel& m = Start();
    // The first Next(0, 6) of the generators seeded 1, 2 and 3 are 1, 4 and 1.
    EXPECT_EQ(m.GetLevelTheme(), meta.LevelThemes[1]);
    m.TurnNextLevel();
    EXPECT_EQ(m.GetLevelTheme(), meta.LevelThemes[4]);
    m.TurnNextLevel();
    EXPECT_EQ(m.GetLevelTheme(), meta.LevelThemes[1]);

    // The same level number gives the same theme in another run.
    MemoryStore other;
    other.SetInt("bubble.level", 3);
    EXPECT_EQ(Start(other)->GetLevelTheme(), m.GetLevelTheme());

    // The model reads the configuration it was given and not a copy, so emptying the list here
    // reaches it. Without themes the result is null.
    meta.LevelThemes.clear();
    EXPECT_EQ(m.GetLevelTheme(), nullptr);
}

TEST_F(GameDataModelTest, ADamagedStoreCannotPutTheModelOutsideItsRanges) {
    store.SetInt("bubble.level", 0);
    // Progress has five values, 0 to 4, so the stored 7 is brought to 7 mod 5 = 2 and written
    // back.
    store.SetInt("bubble.gift_progress", 7);
    store.SetInt("coins", INT_MAX);
    GameDataModel& m = Start();
    EXPECT_EQ(m.Level(), 1);
    EXPECT_EQ(store.GetInt("bubble.level"), 1);
    EXPECT_EQ(m.GiftProgress(), 2);
    EXPECT_EQ(store.GetInt("bubble.gift_progress"), 2);
    m.AddCoins(1);  // saturates instead of overflowing
    EXPECT_EQ(m.GetCoins(), INT_MAX);
    EXPECT_NE(m.GetCurrentLevelData(), nullptr);
}

}  // namespace
