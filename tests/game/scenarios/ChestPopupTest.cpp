#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/ads/AdsService.h"
#include "game/data/GameDataModel.h"
#include "game/data/GameMeta.h"
#include "game/data/GamePrefs.h"
#include "game/popups/ChestPopup.h"
#include "game/popups/PopupsManager.h"
#include "game/popups/VictoryPopup.h"
#include "game/signals/AdsSignals.h"
#include "game/signals/CubeSignals.h"
#include "game/signals/DataModelSignals.h"
#include "tests/support/FakeAdsMediation.h"
#include "tests/support/GameHarness.h"

namespace unstack::testing {
namespace {

using ::testing::ElementsAre;

constexpr const char* kPath = "Canvas/Popups/ChestPopup/";
// From the opening to the claim button.
constexpr float kUntilReceive = ChestPopup::kButtonsAt + ChestPopup::kReceiveDelay + 0.05f;

// The icon follows from the kind, so two awards built here differ only by kind and count. The
// lists below keep each such pair unique, which is what lets a prize be traced to one entry.
ChestAward Award(ChestAwardType type, std::int32_t count) {
    return {type, count, {type == ChestAwardType::COINS ? "icon_coin" : "icon_hint"}};
}

// The game at level 3 (no interstitial is due yet) with a known purse, no hints, and the real ads
// service over the scripted SDK, started and consented. Both chests get prize lists of their own,
// none alike, so a prize tells which list it came from. What the player and the back end would
// notice is recorded in order: level signals, prizes stored, the unpause.
struct ChestGame {
    // The flag decides where the first prize comes from: false means that no chest was ever opened
    // and the next pays its FirstAward, true sends the draw straight to the chest's list.
    explicit ChestGame(bool chestGathered = false) : game(Options(chestGathered)) {
        sdk.ReportInitialized();
        engine::SignalBus& bus = game.SceneScope().Bus();
        bus.Subscribe<LevelCompleteSignal>(std::function<void(const LevelCompleteSignal&)>(
            [this](const LevelCompleteSignal&) { events.push_back("LevelComplete"); }));
        bus.Subscribe<StartGameSignal>(std::function<void(const StartGameSignal&)>(
            [this](const StartGameSignal&) { events.push_back("StartGame"); }));
        bus.Subscribe<ChangePauseSignal>(std::function<void(const ChangePauseSignal&)>(
            [this](const ChangePauseSignal& s) { events.push_back(s.value ? "pause:1" : "pause:0"); }));
        bus.Subscribe<HintsUpdatedSignal>(std::function<void(const HintsUpdatedSignal&)>(
            [this](const HintsUpdatedSignal&) { events.push_back("hints"); }));
        bus.Subscribe<ShowInterstitialAdsSignal>(std::function<void(const ShowInterstitialAdsSignal&)>(
            [this](const ShowInterstitialAdsSignal& s) { interstitials.push_back(s.Action.Placement); }));
        bus.Subscribe<ShowRewardedAdsSignal>(std::function<void(const ShowRewardedAdsSignal&)>(
            [this](const ShowRewardedAdsSignal& s) { videos.push_back(s.Action.placement); }));
        // The expected event lists rely on this callback running for coin changes but not for
        // hints or a new level, neither of which may add a "coins" entry.
        game.Model().AddModelUpdated([this] { events.push_back("coins"); });
        // The record starts empty, whatever was written while the recorders were being attached.
        events.clear();
    }

    GameHarness::Options Options(bool chestGathered) {
        GameHarness::Options options;
        options.prepareStore = [chestGathered](engine::KeyValueStore& store) {
            store.SetInt(GamePrefs::LEVEL, 3);
            store.SetInt(GamePrefs::COINS, 1000);
            store.SetInt(GamePrefs::HINTS, 0);
            store.SetInt(GamePrefs::CHEST_GATHERED, chestGathered ? 1 : 0);
            store.SetInt(AdsService::HAS_CONSENT_KEY, 1);
        };
        options.configure = [](GameMeta& meta) {
            meta.TimedLevels = false;
            meta.InGameInterstitialEnabled = false;
            for (auto& chest : meta.ChestSettings) {
                if (chest->Type == ChestType::STAR_CHEST) {
                    chest->ChestAwards = {Award(ChestAwardType::HINT, 1), Award(ChestAwardType::HINT, 3),
                                          Award(ChestAwardType::COINS, 70)};
                    chest->FirstAward = Award(ChestAwardType::COINS, 500);
                } else {
                    chest->ChestAwards = {Award(ChestAwardType::HINT, 2), Award(ChestAwardType::COINS, 40),
                                          Award(ChestAwardType::COINS, 90)};
                    chest->FirstAward = Award(ChestAwardType::COINS, 50);
                }
            }
        };
        options.installProject = [this](engine::DiContainer& project) {
            project.BindInstance<engine::IAdsMediation>(sdk);
        };
        return options;
    }

    // As the victory popup opens it.
    ChestPopup& Open(ChestType type) {
        ChestPopup* popup = game.Popups().Show<ChestPopup>();
        EXPECT_NE(popup, nullptr);
        popup->SetupChest(type);
        // What the opening itself recorded is dropped, so an expected list begins with the claim
        // or the video.
        events.clear();
        return *popup;
    }

    const ChestSettings& Settings(ChestType type) { return *game.Meta().GetChestByType(type); }
    engine::Node& Node(const std::string& name) { return *game.Scene().Find(kPath + name); }
    bool Visible(const std::string& name) { return Node(name).ActiveInHierarchy(); }
    std::string Count() { return Node("AwardCount").GetComponent<engine::Label>()->text; }
    bool Press(const std::string& name) { return game.Press(kPath + name); }

    FakeAdsMediation sdk;  // before the game, which holds it
    GameHarness game;
    std::vector<std::string> events;
    std::vector<InterstitialAdsPlacement> interstitials;
    std::vector<RewardedAdsPlacement> videos;
};

// The prize the model holds, by kind: hints or coins.
std::int32_t Stock(ChestGame& g, ChestAwardType type) {
    return type == ChestAwardType::COINS ? g.game.Model().GetCoins() : g.game.Model().Hints();
}

// Reads the saved counterpart of Stock. The fallback -99 matches no real count, so a missing key
// cannot pass for a prize of zero.
std::int32_t Stored(ChestGame& g, ChestAwardType type) {
    return g.game.Store().GetInt(type == ChestAwardType::COINS ? GamePrefs::COINS : GamePrefs::HINTS, -99);
}

TEST(ChestPopup, TheFirstChestEverPaysItsFirstAwardAndLaterChestsOfEitherKindDrawFromTheirOwnList) {
    // Each kind takes a turn as the first chest, because one saved flag covers both: whichever
    // opens first uses up the first award.
    for (const ChestType first : kAllChestTypes) {
        SCOPED_TRACE(std::string("first chest: ") + std::string(ToString(first)));
        ChestGame g;
        const ChestSettings& settings = g.Settings(first);
        ChestPopup& popup = g.Open(first);

        EXPECT_EQ(popup.ChestAward, settings.FirstAward);
        // Stored at once, before any prize is granted.
        EXPECT_EQ(g.game.Store().GetInt(GamePrefs::CHEST_GATHERED, -1), 1);
        EXPECT_EQ(g.Count(), "x" + std::to_string(settings.FirstAward.Count));
        EXPECT_EQ(g.Node("ClosedChest").GetComponent<engine::Image>()->sprite, settings.ClosedChest);
        EXPECT_EQ(g.Node("OpenedChest").GetComponent<engine::Image>()->sprite, settings.OpenedChest);
        EXPECT_EQ(g.Node("AwardIcon").GetComponent<engine::Image>()->sprite, settings.FirstAward.Icon);

        // The count is taken after the chest is set up but before the claim, so a prize granted on
        // opening would be missing from the difference.
        const std::int32_t before = Stock(g, settings.FirstAward.Type);
        g.game.Advance(kUntilReceive);
        ASSERT_TRUE(g.Press("ReceiveBtn"));
        EXPECT_EQ(Stock(g, settings.FirstAward.Type), before + settings.FirstAward.Count);
        EXPECT_EQ(Stored(g, settings.FirstAward.Type), Stock(g, settings.FirstAward.Type));
        EXPECT_FALSE(g.game.Popups().IsShowed<ChestPopup>());

        // Every later chest, the first kind again as well as the other, draws from its own list,
        // and pays what it drew.
        std::map<ChestType, std::set<std::int32_t>> seen;
        // The search covers only the list of the chest's own kind, so a prize from the other list
        // is not found. A failed ASSERT leaves just this lambda, which keeps an end iterator from
        // being turned into an index.
        auto draw = [&](ChestPopup& next, ChestType type) {
            const auto& list = g.Settings(type).ChestAwards;
            const auto at = std::find(list.begin(), list.end(), next.ChestAward);
            ASSERT_NE(at, list.end());
            seen[type].insert(static_cast<std::int32_t>(at - list.begin()));
            EXPECT_EQ(g.Count(), "x" + std::to_string(next.ChestAward.Count));
        };
        // The kinds alternate, so over four rounds each is opened twice, the one that paid the
        // first award included.
        for (int round = 0; round < 4; ++round) {
            // Each claim moves on a level; stay clear of level 5, whose lesson hands out the
            // starting hints.
            while (g.game.Model().Level() > 3) g.game.Model().TurnPrevLevel();
            const ChestType type = kAllChestTypes[round % 2];
            ChestPopup& next = g.Open(type);
            draw(next, type);
            const std::int32_t stock = Stock(g, next.ChestAward.Type);
            g.game.Advance(kUntilReceive);
            ASSERT_TRUE(g.Press("ReceiveBtn"));
            EXPECT_EQ(Stock(g, next.ChestAward.Type), stock + next.ChestAward.Count);
            EXPECT_EQ(Stored(g, next.ChestAward.Type), Stock(g, next.ChestAward.Type));
        }
        // Over many draws every entry comes up (set up again on one opening, which grants nothing).
        ChestPopup& again = g.Open(first);
        // Each kind gets 200 of the 400 draws. If the three entries are equally likely, the chance
        // of missing a given one is (2/3)^200, about 1 in 10^35, so the size checks do not depend
        // on luck.
        for (int round = 0; round < 400; ++round) {
            const ChestType type = kAllChestTypes[round % 2];
            again.SetupChest(type);
            draw(again, type);
        }
        // The set holds list positions, so a size of 3 means that every entry of the list came up.
        EXPECT_EQ(seen[ChestType::STAR_CHEST].size(), 3u);
        EXPECT_EQ(seen[ChestType::LEVEL_CHEST].size(), 3u);
    }
}

// A watched video doubles the prize on the label, then grants it twice and closes; the stars chest
// then ends the level, the level chest leaves that to its opener.
TEST(ChestPopup, AWatchedVideoDoublesThePrizeOnTheLabelThenGrantsItTwiceAndCloses) {
    struct Case {
        ChestType type;
        ChestAward first;
    };
    for (const Case& c : {Case{ChestType::LEVEL_CHEST, Award(ChestAwardType::COINS, 50)},
                          Case{ChestType::STAR_CHEST, Award(ChestAwardType::HINT, 4)}}) {
        SCOPED_TRACE(std::string(ToString(c.type)));
        ChestGame g;
        for (auto& chest : g.game.Meta().ChestSettings) chest->FirstAward = c.first;
        g.sdk.FinishRewardedLoad(true);
        ChestPopup& popup = g.Open(c.type);
        const std::int32_t before = Stock(g, c.first.Type);

        g.game.Advance(ChestPopup::kButtonsAt + 0.05f);
        ASSERT_TRUE(g.Press("x2Btn"));
        EXPECT_EQ(g.videos, std::vector<RewardedAdsPlacement>{RewardedAdsPlacement::double_gift});
        ASSERT_EQ(g.sdk.rewardedShows, 1);
        g.sdk.PlayRewarded(/*clicked=*/false, /*rewarded=*/true);
        EXPECT_FALSE(g.Visible("x2Btn"));
        EXPECT_FALSE(g.Visible("ReceiveBtn"));

        g.game.Advance(0.9f);
        EXPECT_EQ(g.Count(), "x" + std::to_string(c.first.Count));
        g.game.Advance(0.2f);
        EXPECT_EQ(g.Count(), "x" + std::to_string(2 * c.first.Count));
        // Long after the claim would have come up by itself, it is still away.
        g.game.Advance(1.3f);
        EXPECT_FALSE(g.Visible("ReceiveBtn"));
        EXPECT_TRUE(g.game.Popups().IsShowed(&popup));
        EXPECT_EQ(Stock(g, c.first.Type), before);

        g.game.Advance(0.2f);
        EXPECT_FALSE(g.game.Popups().IsShowed(&popup));
        EXPECT_EQ(Stock(g, c.first.Type), before + 2 * c.first.Count);
        EXPECT_EQ(Stored(g, c.first.Type), before + 2 * c.first.Count);
        if (c.type == ChestType::STAR_CHEST) {
            // The level moves on before the popup goes and the game runs again.
            EXPECT_THAT(g.events, ElementsAre("LevelComplete", "StartGame", "hints", "pause:0"));
            EXPECT_EQ(g.interstitials, std::vector<InterstitialAdsPlacement>{InterstitialAdsPlacement::win});
            EXPECT_EQ(g.game.Model().Level(), 4);
        } else {
            EXPECT_THAT(g.events, ElementsAre("coins", "pause:0"));
            EXPECT_TRUE(g.interstitials.empty());
            EXPECT_EQ(g.game.Model().Level(), 3);
        }
    }
}

// A video that is not watched to its end, or none at all: no doubling, and the claim still pays.
TEST(ChestPopup, WithoutAWatchedVideoTheDoublingIsWithdrawnAndTheClaimPaysOnce) {
    for (const bool videoReady : {true, false}) {
        SCOPED_TRACE(videoReady ? "video closed early" : "no video ready");
        ChestGame g;
        if (videoReady) g.sdk.FinishRewardedLoad(true);
        g.Open(ChestType::LEVEL_CHEST);
        const std::int32_t before = g.game.Model().GetCoins();

        g.game.Advance(ChestPopup::kButtonsAt + 0.05f);
        // Without a loaded video the doubling is not offered at all, so that case goes straight on
        // to the claim.
        EXPECT_EQ(g.Visible("x2Btn"), videoReady);
        EXPECT_FALSE(g.Visible("ReceiveBtn"));
        if (videoReady) {
            ASSERT_TRUE(g.Press("x2Btn"));
            g.sdk.PlayRewarded(/*clicked=*/false, /*rewarded=*/false);
            EXPECT_FALSE(g.Visible("x2Btn"));
            // The claim button must be usable again after the failed video, even though it is not
            // on screen yet.
            EXPECT_TRUE(g.Node("ReceiveBtn").GetComponent<engine::Button>()->interactable);
        }
        // This stops 0.15 seconds before the claim button is due, and the next step ends 0.1
        // seconds after. The same timing holds with and without a video, so one closed early must
        // not restart the wait.
        g.game.Advance(ChestPopup::kReceiveDelay - 0.2f);
        EXPECT_FALSE(g.Visible("ReceiveBtn"));
        g.game.Advance(0.25f);
        ASSERT_TRUE(g.Press("ReceiveBtn"));
        // The chest is the first of this game and a level chest, so the prize is its first award
        // of 50 coins, paid once.
        EXPECT_EQ(g.game.Model().GetCoins(), before + 50);
        EXPECT_EQ(g.game.Store().GetInt(GamePrefs::COINS, -99), before + 50);
        EXPECT_EQ(g.Count(), "x50");
        EXPECT_FALSE(g.game.Popups().IsShowed<ChestPopup>());
    }
}

TEST(ChestPopup, ClaimingTheStarsChestEndsTheLevelBeforeThePrizeAndThenResumes) {
    ChestGame g(/*chestGathered=*/true);
    ChestPopup& popup = g.Open(ChestType::STAR_CHEST);
    const std::int32_t starts = static_cast<std::int32_t>(g.game.levelStarts.size());
    // The award is copied before the claim, so the checks below do not depend on what the popup
    // holds afterwards.
    const ChestAward award = popup.ChestAward;
    const std::int32_t before = Stock(g, award.Type);

    g.game.Advance(kUntilReceive);
    ASSERT_TRUE(g.Press("ReceiveBtn"));

    // The prize is drawn at random from the stars list, which holds both hints and coins, so the
    // expected event name has to follow the draw.
    const char* prize = award.Type == ChestAwardType::COINS ? "coins" : "hints";
    EXPECT_THAT(g.events, ElementsAre("LevelComplete", "StartGame", prize, "pause:0"));
    EXPECT_EQ(g.interstitials, std::vector<InterstitialAdsPlacement>{InterstitialAdsPlacement::win});
    EXPECT_EQ(g.game.Model().Level(), 4);
    EXPECT_EQ(g.game.Store().GetInt(GamePrefs::LEVEL, -1), 4);
    // Levels started before the claim are already in the list, so only the growth by one is
    // checked.
    EXPECT_EQ(static_cast<std::int32_t>(g.game.levelStarts.size()), starts + 1);
    EXPECT_EQ(Stock(g, award.Type), before + award.Count);
    EXPECT_TRUE(g.game.Popups().OpenWindows().empty());
}

// The level chest opens over the victory popup, which goes on from the chest's close action.
TEST(ChestPopup, ClaimingTheLevelChestLeavesTheLevelToTheVictoryPopupBeneathIt) {
    ChestGame g(/*chestGathered=*/true);
    // The victory popup is shown first so that it lies under the chest and is on top again once
    // the chest closes.
    ASSERT_NE(g.game.Popups().Show<VictoryPopup>(), nullptr);
    ChestPopup& popup = g.Open(ChestType::LEVEL_CHEST);
    bool continued = false;
    popup.AddOnCloseAction([&] { continued = true; });

    g.game.Advance(kUntilReceive);
    ASSERT_TRUE(g.Press("ReceiveBtn"));

    EXPECT_TRUE(continued);
    EXPECT_TRUE(g.game.Popups().IsTop<VictoryPopup>());
    EXPECT_TRUE(g.interstitials.empty());
    // The events are searched one by one because the prize itself may appear among them. The
    // resume is ruled out as well: the victory popup is still open, so the game has to stay
    // paused.
    for (const std::string& event : g.events) {
        EXPECT_NE(event, "LevelComplete");
        EXPECT_NE(event, "StartGame");
        EXPECT_NE(event, "pause:0");
    }
    EXPECT_EQ(g.game.Model().Level(), 3);
}

}  // namespace
}  // namespace unstack::testing
