/*
 * Fires the shop's signals the way popups do and checks what the commands behind them do to coins,
 * boosters, the store and the level. A Shop holds a game with a chosen purse over a scripted ads
 * SDK, and counts the signals that come back. Coin purchases settle within the fire itself. Video
 * rewards go from the signal through the ads service to the SDK, and are settled when Play ends
 * the video or when none was ready. The last test checks that commands are created lazily and in
 * the right scope.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/ads/AdsService.h"
#include "game/data/GameDataModel.h"
#include "game/data/GameMeta.h"
#include "game/data/GamePrefs.h"
#include "game/economy/BuyHintsCommand.h"
#include "game/economy/BuyReviveCommand.h"
#include "game/economy/BuyTimeCommand.h"
#include "game/economy/BuyUndosCommand.h"
#include "game/economy/ByVideoRewards.h"
#include "game/signals/AdsSignals.h"
#include "game/signals/CoreGameCommandSignals.h"
#include "game/signals/CubeSignals.h"
#include "game/signals/DataModelCommandSignals.h"
#include "game/signals/DataModelSignals.h"
#include "game/signals/RewardedAdsAction.h"
#include "tests/support/FakeAdsMediation.h"
#include "tests/support/GameHarness.h"

namespace unstack::testing {
namespace {

// The handler keeps a reference to the counter, so the counter must live as long as the bus can
// still fire.
template <class S>
void Count(engine::SignalBus& bus, int& counter) {
    bus.Subscribe<S>(std::function<void(const S&)>([&counter](const S&) { ++counter; }));
}

// The game with a chosen purse and empty booster stocks, and the real ads service over the
// scripted SDK, started and consented: a video is ready when the test finishes a load, and the test
// plays it. What the popups would see is counted: booster updates, coin updates, and the level
// signals the commands answer with.
struct Shop {
    // Handlers are added in the body, after the game and the counters are initialised, so nothing
    // fired while the game starts is counted.
    explicit Shop(std::int32_t coins) : game(Options(coins)) {
        sdk.ReportInitialized();
        // Records each request for a video, whether or not one can be shown, so a test can tell a
        // refused request from one never made.
        game.Project().Bus().Subscribe<ShowRewardedAdsSignal>(
            std::function<void(const ShowRewardedAdsSignal&)>(
                [this](const ShowRewardedAdsSignal& s) { placements.push_back(s.Action.placement); }));
        // Stock updates are heard on the project's bus, the answers to the level on the game
        // scene's bus.
        Count<HintsUpdatedSignal>(game.Project().Bus(), hintsUpdated);
        Count<UndosUpdatedSignal>(game.Project().Bus(), undosUpdated);
        Count<AddTimeSignal>(game.SceneScope().Bus(), timeAdded);
        Count<ReviveGameSignal>(game.SceneScope().Bus(), revived);
        Count<RestartGameSignal>(game.SceneScope().Bus(), restarted);
        game.Model().AddModelUpdated([this] { ++coinUpdates; });
        coinUpdates = 0;  // adding the handler called it once
    }

    // Called while the game member is still being built, so it may rely only on `sdk`, the one
    // member that exists by then.
    GameHarness::Options Options(std::int32_t coins) {
        GameHarness::Options options;
        options.prepareStore = [coins](engine::KeyValueStore& store) {
            store.SetInt(GamePrefs::COINS, coins);
            store.SetInt(GamePrefs::HINTS, 0);
            store.SetInt(GamePrefs::UNDOS, 0);
            store.SetInt(AdsService::HAS_CONSENT_KEY, 1);
        };
        options.configure = [](GameMeta& meta) {
            // Nothing else may pause the game or ask for ads on its own.
            meta.TimedLevels = false;
            meta.InGameInterstitialEnabled = false;
        };
        options.installProject = [this](engine::DiContainer& project) {
            project.BindInstance<engine::IAdsMediation>(sdk);
        };
        return options;
    }

    // Popups fire from the game scene.
    template <class S>
    void Fire() {
        // The booster commands are bound in the project scope, so these tests also depend on a
        // signal fired in the scene reaching its parent.
        game.SceneScope().Bus().Fire<S>();
    }

    FakeAdsMediation sdk;  // before the game, which holds it
    GameHarness game;
    std::vector<RewardedAdsPlacement> placements;
    int hintsUpdated = 0;
    int undosUpdated = 0;
    int coinUpdates = 0;
    int timeAdded = 0;
    int revived = 0;
    int restarted = 0;
};

TEST(EconomyCommands, ABoosterPackIsBoughtWithExactlyItsPriceAndNotWithOneCoinLess) {
    // Taken as a copy, because the harness that owns the original is gone at the end of this
    // statement.
    const GameMeta meta = GameHarness().Meta();
    // With a price of zero the short purse would be negative, and with a pack of zero a granted
    // pack would look like a refused one.
    ASSERT_GT(meta.CostOfBuyingHints, 0);
    ASSERT_GT(meta.CountOfBuyingHints, 0);
    for (const bool undos : {false, true}) {
        for (const std::int32_t short_ : {0, 1}) {
            SCOPED_TRACE((undos ? "undos, short by " : "hints, short by ") + std::to_string(short_));
            // If the price were 100, the two purses would be 100 and 99: the first must end at 0,
            // the second must stay at 99.
            Shop shop(meta.CostOfBuyingHints - short_);
            if (undos) {
                shop.Fire<BuyUndosSignal>();
            } else {
                shop.Fire<BuyHintsSignal>();
            }
            GameDataModel& model = shop.game.Model();
            const bool bought = short_ == 0;
            // Undos take the hint pack's price and count, on their own counter.
            const std::int32_t pack = bought ? meta.CountOfBuyingHints : 0;
            EXPECT_EQ(model.GetCoins(), bought ? 0 : meta.CostOfBuyingHints - 1);
            // No balance here can be -99, so a key that was never saved shows up as a mismatch.
            EXPECT_EQ(shop.game.Store().GetInt(GamePrefs::COINS, -99), model.GetCoins());
            EXPECT_EQ(model.Hints(), undos ? 0 : pack);
            EXPECT_EQ(model.Undos(), undos ? pack : 0);
            EXPECT_EQ(shop.game.Store().GetInt(GamePrefs::HINTS, -99), model.Hints());
            EXPECT_EQ(shop.game.Store().GetInt(GamePrefs::UNDOS, -99), model.Undos());
            // Exactly one update for a purchase and none for a refusal, so views are not refreshed
            // for nothing.
            EXPECT_EQ(shop.coinUpdates, bought ? 1 : 0);
            EXPECT_EQ(shop.hintsUpdated, bought && !undos ? 1 : 0);
            EXPECT_EQ(shop.undosUpdated, bought && undos ? 1 : 0);
            EXPECT_TRUE(shop.placements.empty());  // coins, not videos
        }
    }
}

// How a requested video ends: watched to its reward, closed early, or never shown because none
// had loaded.
enum class Video { watched, closedEarly, noneReady };

// The load has to finish before the request, since the service can only show a video it already
// holds. The show must happen inside `request`, as the count is compared straight after it. The
// video is ended last, which lets a caller change things between the show and the reward.
void Play(Shop& shop, Video video, const std::function<void()>& request) {
    if (video != Video::noneReady) shop.sdk.FinishRewardedLoad(true);
    const int shows = shop.sdk.rewardedShows;
    request();
    ASSERT_EQ(shop.sdk.rewardedShows, shows + (video == Video::noneReady ? 0 : 1));
    if (video != Video::noneReady)
        shop.sdk.PlayRewarded(/*clicked=*/false, /*rewarded=*/video == Video::watched);
}

TEST(EconomyCommands, AWatchedVideoGrantsExactlyItsRewardAndAnyOtherEndOnlyLogs) {
    struct Case {
        const char* name;
        // The signal is a template argument and cannot be stored as a value, so each row wraps its
        // own fire.
        std::function<void(Shop&)> fire;
        RewardedAdsPlacement placement;
        std::function<std::int32_t(GameDataModel&)> stock;
        std::string_view key;
        const char* failLine;
    };
    const std::vector<Case> cases = {
        {"hint", [](Shop& s) { s.Fire<AddHintByAdsSignal>(); }, RewardedAdsPlacement::add_hint,
         [](GameDataModel& m) { return m.Hints(); }, GamePrefs::HINTS, "Fail to add Hint"},
        {"undo", [](Shop& s) { s.Fire<AddUndoByAdsSignal>(); }, RewardedAdsPlacement::add_undo,
         [](GameDataModel& m) { return m.Undos(); }, GamePrefs::UNDOS, "Fail to add Undo"},
        {"coins", [](Shop& s) { s.Fire<AddCoinsByAdsSignal>(); }, RewardedAdsPlacement::add_coins,
         [](GameDataModel& m) { return m.GetCoins(); }, GamePrefs::COINS, "Fail to add Coins"},
    };
    for (const Case& c : cases) {
        for (const Video video : {Video::watched, Video::closedEarly, Video::noneReady}) {
            SCOPED_TRACE(std::string(c.name) + " " + std::to_string(static_cast<int>(video)));
            Shop shop(50);
            GameDataModel& model = shop.game.Model();
            const bool coins = std::string(c.name) == "coins";
            // Anything but a watched video is worth 0; a watched one gives the configured amount
            // for coins and a single piece for a hint or an undo.
            const std::int32_t reward = video != Video::watched ? 0 : coins ? shop.game.Meta().CoinsByAds : 1;
            const std::int32_t before = c.stock(model);

            Play(shop, video, [&] { c.fire(shop); });
            EXPECT_EQ(shop.placements, std::vector<RewardedAdsPlacement>{c.placement});
            EXPECT_EQ(c.stock(model), before + reward);
            // Both stocks start empty and the purse at 50, so a watched hint video must give 1 + 0
            // + 50 = 51. A reward paid into a second counter as well would break the sum.
            EXPECT_EQ(model.Hints() + model.Undos() + model.GetCoins(), 50 + reward);  // nothing else moved
            // Checked both ways: the line must appear when the reward is missed and must be absent
            // when it is paid.
            EXPECT_EQ(shop.game.Log().Contains(c.failLine), video != Video::watched);
            EXPECT_EQ(shop.game.Store().GetInt(c.key, -99), c.stock(model));
        }
    }
}

// A configuration changed while the video plays pays out at its new amount.
TEST(EconomyCommands, TheCoinsForAVideoAreTheConfiguredAmountWhenTheRewardComes) {
    Shop shop(0);
    const std::int32_t atRequest = shop.game.Meta().CoinsByAds;
    Play(shop, Video::watched, [&] {
        shop.Fire<AddCoinsByAdsSignal>();
        // Runs once the video has been requested and before Play ends it, so a command that noted
        // the amount at the request would pay 7 too little.
        shop.game.Meta().CoinsByAds = atRequest + 7;
    });
    EXPECT_EQ(shop.game.Model().GetCoins(), atRequest + 7);
    EXPECT_EQ(shop.game.Store().GetInt(GamePrefs::COINS, -99), atRequest + 7);
}

TEST(EconomyCommands, TimeIsBoughtOnlyWithEnoughCoinsAndAShortPurseFiresNothing) {
    const std::int32_t price = GameHarness().Meta().CostOfTime;
    {
        Shop shop(price);
        shop.Fire<BuyTimeSignal>();
        EXPECT_EQ(shop.timeAdded, 1);
        EXPECT_EQ(shop.game.Model().GetCoins(), 0);
        EXPECT_EQ(shop.game.Store().GetInt(GamePrefs::COINS, -99), 0);
    }
    {
        // Unlike an unpaid revive, unpaid time must not restart the level, so the other two level
        // signals are checked as well.
        Shop shop(price - 1);
        shop.Fire<BuyTimeSignal>();
        EXPECT_EQ(shop.timeAdded, 0);
        EXPECT_EQ(shop.revived + shop.restarted, 0);
        EXPECT_EQ(shop.coinUpdates, 0);
        EXPECT_EQ(shop.game.Model().GetCoins(), price - 1);
    }
}

TEST(EconomyCommands, ARevivePaidInCoinsGoesOnAndOneThatCannotBePaidRestarts) {
    const std::int32_t price = GameHarness().Meta().CostOfRevive;
    {
        // The 5 spare coins show that the price is subtracted, where an exact purse could not tell
        // that from being emptied.
        Shop shop(price + 5);
        shop.Fire<BuyReviveSignal>();
        EXPECT_EQ(shop.revived, 1);
        EXPECT_EQ(shop.restarted, 0);
        EXPECT_EQ(shop.game.Model().GetCoins(), 5);
    }
    {
        // One coin short, the command still has to answer, because the level needs either a revive
        // or a restart to go on.
        Shop shop(price - 1);
        shop.Fire<BuyReviveSignal>();
        EXPECT_EQ(shop.revived, 0);
        EXPECT_EQ(shop.restarted, 1);
        EXPECT_EQ(shop.game.Model().GetCoins(), price - 1);
        EXPECT_EQ(shop.coinUpdates, 0);
    }
}

TEST(EconomyCommands, AReviveVideoGoesOnWhenWatchedAndOtherwiseRestarts) {
    for (const Video video : {Video::watched, Video::closedEarly, Video::noneReady}) {
        SCOPED_TRACE(static_cast<int>(video));
        // An empty purse shows that the video route asks for no coins.
        Shop shop(0);
        // With no video ready nothing is played afterwards, so the restart has to come out of the
        // request itself.
        Play(shop, video, [&] { shop.Fire<BuyReviveAdsSignal>(); });
        EXPECT_EQ(shop.placements, std::vector<RewardedAdsPlacement>{RewardedAdsPlacement::revive});
        EXPECT_EQ(shop.revived, video == Video::watched ? 1 : 0);
        EXPECT_EQ(shop.restarted, video == Video::watched ? 0 : 1);
    }
}

TEST(EconomyCommands, EachCommandIsMadeAtTheFirstFireOfItsSignalInItsOwnScope) {
    Shop shop(0);
    engine::DiContainer& project = shop.game.Project();
    engine::DiContainer& scene = shop.game.SceneScope();
    // The order here must match that of `fires` below, because both are compared with `expected`
    // by index.
    const auto made = [&] {
        return std::vector<bool>{
            project.IsCreated<BuyHintsCommand>(),      project.IsCreated<BuyUndosCommand>(),
            project.IsCreated<AddHintByAdsCommand>(),  project.IsCreated<AddUndoByAdsCommand>(),
            project.IsCreated<AddCoinsByAdsCommand>(), scene.IsCreated<BuyTimeCommand>(),
            scene.IsCreated<BuyReviveCommand>(),       scene.IsCreated<BuyReviveAdsCommand>()};
    };
    std::vector<bool> expected(8, false);
    EXPECT_EQ(made(), expected);  // the game is up and no command exists yet

    const std::vector<std::function<void()>> fires = {
        [&] { shop.Fire<BuyHintsSignal>(); },      [&] { shop.Fire<BuyUndosSignal>(); },
        [&] { shop.Fire<AddHintByAdsSignal>(); },  [&] { shop.Fire<AddUndoByAdsSignal>(); },
        [&] { shop.Fire<AddCoinsByAdsSignal>(); }, [&] { shop.Fire<BuyTimeSignal>(); },
        [&] { shop.Fire<BuyReviveSignal>(); },     [&] { shop.Fire<BuyReviveAdsSignal>(); },
    };
    // `expected` builds up: after the first fire only its first entry is true, after the second
    // the first two. A command created too early, or together with another, fails at that step.
    // The purse is empty and no video is loaded, so a command must be created even when it can
    // grant nothing.
    for (std::size_t i = 0; i < fires.size(); ++i) {
        fires[i]();
        expected[i] = true;
        EXPECT_EQ(made(), expected) << "after fire " << i;
    }
    // The level commands belong to the game scene alone.
    EXPECT_FALSE(project.HasBinding<BuyTimeCommand>());
    // A binding here would let the project scope create a level command outside the game scene.
    EXPECT_FALSE(project.HasBinding<BuyReviveCommand>());
    EXPECT_FALSE(project.HasBinding<BuyReviveAdsCommand>());
}

}  // namespace
}  // namespace unstack::testing
