#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/store/MemoryStore.h"
#include "game/ads/AdsService.h"
#include "game/data/ChestType.h"
#include "game/data/GameDataModel.h"
#include "game/data/GameMeta.h"
#include "game/data/GamePrefs.h"
#include "game/data/StarsChestModel.h"
#include "game/data/StarsChestSettings.h"
#include "game/level/GameController.h"
#include "game/popups/ChestPopup.h"
#include "game/popups/PopupsManager.h"
#include "game/popups/TimesUpPopup.h"
#include "game/popups/VictoryPopup.h"
#include "tests/support/FakeAdsMediation.h"
#include "tests/support/GameHarness.h"

namespace unstack::testing {
namespace {

constexpr const char* kVictory = "Canvas/Popups/VictoryPopup/";
constexpr const char* kChest = "Canvas/Popups/ChestPopup/";
constexpr std::int32_t kStartCoins = 1000;
constexpr std::int32_t kFirstLevelChestCoins = 50;
constexpr std::int32_t kFirstStarsChestCoins = 500;
// From the chest popup's opening to its claim button.
constexpr float kUntilReceive = ChestPopup::kButtonsAt + ChestPopup::kReceiveDelay + 0.05f;

// Where a player stands before the win: level 2 (timed), the purse, the chest bars and the stars.
struct Before {
    std::int32_t gift = 0;
    std::int32_t stars = 0;
    std::int32_t chestSize = 1000;
    bool interstitialDue = false;
};

// One run of the game on a store that outlives it: quitting or killing the game is destroying
// the run, starting again is building a new one on the same store. The real ads service runs over
// the scripted SDK; the level's countdown is on.
struct Visit {
    Visit(std::shared_ptr<engine::KeyValueStore> store, Before before)
        : game(Options(std::move(store), before)) {
        sdk.ReportInitialized();
        if (before.interstitialDue) sdk.FinishInterstitialLoad(true);
    }

    GameHarness::Options Options(std::shared_ptr<engine::KeyValueStore> store, Before before) {
        GameHarness::Options options;
        options.store = std::move(store);
        options.installProject = [this](engine::DiContainer& project) {
            project.BindInstance<engine::IAdsMediation>(sdk);
        };
        options.configure = [before](GameMeta& meta) {
            meta.TimedLevels = true;
            meta.InGameInterstitialEnabled = false;
            meta.StarsChests = {std::make_shared<StarsChestSettings>(1, before.chestSize)};
            if (before.interstitialDue) {
                meta.StartInterstitialLevel = 1;
                meta.InterstitialTimeOut = 0;
                meta.RewardedTimeOut = 0;
            }
            for (auto& chest : meta.ChestSettings) {
                const bool stars = chest->Type == ChestType::STAR_CHEST;
                chest->FirstAward = {ChestAwardType::COINS,
                                     stars ? kFirstStarsChestCoins : kFirstLevelChestCoins,
                                     {"icon_coin"}};
            }
        };
        return options;
    }

    // Plays the level to its end; the victory popup opens.
    std::int32_t Win() {
        game.Solve();
        EXPECT_TRUE(game.Popups().IsShowed<VictoryPopup>());
        return game.Scene().FindComponent<VictoryPopup>()->StarsCount;
    }

    std::int32_t Stored(std::string_view key) { return game.Store().GetInt(key, -99); }

    FakeAdsMediation sdk;  // before the game, which holds it
    GameHarness game;
};

std::shared_ptr<engine::KeyValueStore> StoreBefore(Before before) {
    auto store = std::make_shared<engine::MemoryStore>();
    store->SetInt(GamePrefs::LEVEL, 2);
    store->SetInt(GamePrefs::COINS, kStartCoins);
    store->SetInt(GamePrefs::GIFT_PROGRESS, before.gift);
    store->SetInt(GamePrefs::CHEST_GATHERED, 0);
    store->SetInt(StarsChestModel::STARS_CHEST_VALUE, before.stars);
    store->SetInt(StarsChestModel::STARS_CHEST_SETTINGS_ID, 1);
    return store;
}

TEST(FairVictory, ClaimingTheStarsChestKeepsTheWonLevelPausedUnderTheInterstitialUntilThePlayerMovesOn) {
    auto store = StoreBefore({.stars = 999, .interstitialDue = true});
    Visit run(store, {.stars = 999, .chestSize = 1000, .interstitialDue = true});
    run.Win();
    run.game.Advance(3.0f);  // the stars fly and fill the chest, which opens
    ASSERT_TRUE(run.game.Popups().IsTop<ChestPopup>());
    run.game.Advance(kUntilReceive);
    ASSERT_TRUE(run.game.Press(std::string(kChest) + "ReceiveBtn"));
    // The interstitial is up: the won level beneath it must not run.
    EXPECT_TRUE(run.game.Controller().isPause);
    run.game.Advance(200.0f, 0.1f);  // longer than any countdown
    EXPECT_FALSE(run.game.Popups().IsShowed<TimesUpPopup>());
    ASSERT_EQ(run.game.levelFinishes.size(), 1u);
    EXPECT_EQ(run.game.levelFinishes[0].result, LevelResult::win);

    run.sdk.PlayInterstitial();
    EXPECT_FALSE(run.game.Popups().IsShowed<ChestPopup>());
    EXPECT_FALSE(run.game.Controller().isPause);
    ASSERT_EQ(run.game.levelStarts.size(), 2u);
    EXPECT_EQ(run.game.levelStarts[1].level, 3);
    EXPECT_EQ(run.game.Model().GetCoins(), kStartCoins + kFirstStarsChestCoins);
}

// The player leaves at some moment of the victory popup and comes back: they are at the next level,
// and the win's stars and bar are paid once.
TEST(FairVictory, LeavingOnTheVictoryScreenKeepsTheWinAndPaysItOnce) {
    struct Case {
        const char* name;
        float leaveAfter;  // seconds of the popup
    };
    for (const Case c : {Case{"at once", 0.0f}, Case{"the bar filling", 0.6f}, Case{"stars in flight", 1.6f},
                         Case{"on the way on", 3.0f}}) {
        SCOPED_TRACE(c.name);
        const Before before{.gift = 1, .stars = 10};
        auto store = StoreBefore(before);
        std::int32_t won = 0;
        {
            Visit run(store, before);
            won = run.Win();
            ASSERT_GT(won, 0);
            run.game.Advance(c.leaveAfter);
        }
        for (int start = 0; start < 2; ++start) {
            SCOPED_TRACE(start == 0 ? "first start after" : "second start after");
            Visit again(store, before);
            EXPECT_EQ(again.game.Model().Level(), 3);
            ASSERT_EQ(again.game.levelStarts.size(), 1u);
            EXPECT_EQ(again.game.levelStarts[0].level, 3);
            EXPECT_FALSE(again.game.Popups().IsShowed<VictoryPopup>());
            EXPECT_EQ(again.Stored(StarsChestModel::STARS_CHEST_VALUE), before.stars + won);
            EXPECT_EQ(again.Stored(GamePrefs::GIFT_PROGRESS), before.gift + 1);
            EXPECT_EQ(again.game.Model().GiftProgress(), before.gift + 1);
        }
    }
}

TEST(FairVictory, TheWayOnAfterAStoredWinStartsTheNextLevelOnceAndPaysNothingMore) {
    const Before before{.gift = 1, .stars = 10};
    auto store = StoreBefore(before);
    Visit run(store, before);
    const std::int32_t won = run.Win();
    run.game.Advance(3.0f);
    ASSERT_TRUE(run.game.Press(std::string(kVictory) + "SecondNextLevel"));
    EXPECT_EQ(run.game.Model().Level(), 3);
    EXPECT_EQ(run.Stored(GamePrefs::LEVEL), 3);
    EXPECT_EQ(run.Stored(StarsChestModel::STARS_CHEST_VALUE), before.stars + won);
    EXPECT_EQ(run.Stored(GamePrefs::GIFT_PROGRESS), before.gift + 1);
    ASSERT_EQ(run.game.levelStarts.size(), 2u);
    EXPECT_EQ(run.game.levelStarts[1].level, 3);
}

// The win fills the fifth bar of the level chest; the player leaves before, during or after its
// opening without claiming. The first chest's prize is theirs, paid once at the next start.
TEST(FairVictory, LeavingWithTheChestOpenPaysItsPrizeOnceAtTheNextStart) {
    struct Case {
        const char* name;
        float leaveAfter;  // seconds of the victory popup
    };
    for (const Case c : {Case{"before it opens", 0.5f}, Case{"opening", 1.05f + ChestPopup::kOpenAt / 2},
                         Case{"prize shown", 1.05f + ChestPopup::kOpenAt + 0.2f},
                         Case{"claim offered", 1.05f + kUntilReceive}}) {
        SCOPED_TRACE(c.name);
        const Before before{.gift = 4, .stars = 10};
        auto store = StoreBefore(before);
        {
            Visit run(store, before);
            run.Win();
            run.game.Advance(c.leaveAfter);
            EXPECT_EQ(run.game.Model().GetCoins(), kStartCoins);  // not claimed
        }
        for (int start = 0; start < 2; ++start) {
            SCOPED_TRACE(start == 0 ? "first start after" : "second start after");
            Visit again(store, before);
            EXPECT_EQ(again.game.Model().GetCoins(), kStartCoins + kFirstLevelChestCoins);
            EXPECT_EQ(again.Stored(GamePrefs::COINS), kStartCoins + kFirstLevelChestCoins);
            EXPECT_TRUE(again.game.Model().GetChestGathered());
            EXPECT_EQ(again.game.Model().Level(), 3);
            EXPECT_EQ(again.game.Model().GiftProgress(), 0);
        }
    }
}

// The win fills the stars chest, which opens once the stars have flown; the player leaves with
// it open. Its prize is paid once, and the chest they come back to is a new, empty one.
TEST(FairVictory, LeavingWithTheStarsChestOpenPaysItsPrizeOnceAndKeepsTheNewChest) {
    const Before before{.gift = 1, .stars = 999};
    auto store = StoreBefore(before);
    {
        Visit run(store, before);
        run.Win();
        run.game.Advance(3.0f);
        ASSERT_TRUE(run.game.Popups().IsTop<ChestPopup>());
        EXPECT_EQ(run.game.Model().GetCoins(), kStartCoins);
    }
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start == 0 ? "first start after" : "second start after");
        Visit again(store, before);
        EXPECT_EQ(again.game.Model().GetCoins(), kStartCoins + kFirstStarsChestCoins);
        EXPECT_EQ(again.Stored(StarsChestModel::STARS_CHEST_VALUE), 0);
        EXPECT_EQ(again.game.Model().Level(), 3);
    }
}

TEST(FairVictory, AClaimedChestIsNotPaidAgainAtTheNextStart) {
    const Before before{.gift = 4, .stars = 10};
    auto store = StoreBefore(before);
    {
        Visit run(store, before);
        run.Win();
        run.game.Advance(1.05f + kUntilReceive);
        ASSERT_TRUE(run.game.Popups().IsTop<ChestPopup>());
        ASSERT_TRUE(run.game.Press(std::string(kChest) + "ReceiveBtn"));
        EXPECT_EQ(run.game.Model().GetCoins(), kStartCoins + kFirstLevelChestCoins);
    }
    Visit again(store, before);
    EXPECT_EQ(again.game.Model().GetCoins(), kStartCoins + kFirstLevelChestCoins);
}

// Leaving while the doubling video plays: the prize shown is owed, once; the doubling was not earned.
TEST(FairVictory, LeavingDuringTheDoublingVideoPaysThePlainPrize) {
    const Before before{.gift = 4, .stars = 10};
    auto store = StoreBefore(before);
    {
        Visit run(store, before);
        run.sdk.FinishRewardedLoad(true);
        run.Win();
        run.game.Advance(1.05f + ChestPopup::kButtonsAt + 0.1f);
        ASSERT_TRUE(run.game.Press(std::string(kChest) + "x2Btn"));
    }
    Visit again(store, before);
    EXPECT_EQ(again.game.Model().GetCoins(), kStartCoins + kFirstLevelChestCoins);
}

}  // namespace
}  // namespace unstack::testing
