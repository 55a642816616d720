/*
 * Plays the popups that end or extend a timed level: the time-up offer, the revive countdown and
 * the lose popup behind it. Each test starts a TimedLevel with a chosen number of coins, brings a
 * popup up by letting time pass or by asking for it, and presses its buttons through the scene.
 * The scripted SDK decides whether a video is ready and how it ends, and the real ads service
 * turns that into signals. The fixture records those signals, and the tests compare them with the
 * coins, the open windows, the pause states and the level starts and finishes. Prices come from
 * GameMeta, so expectations follow its values.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/ads/AdsService.h"
#include "game/data/GameDataModel.h"
#include "game/data/GameMeta.h"
#include "game/data/GamePrefs.h"
#include "game/hud/TopBar.h"
#include "game/level/GameController.h"
#include "game/popups/LosePopup.h"
#include "game/popups/PopupsManager.h"
#include "game/popups/RevivePopup.h"
#include "game/popups/TimesUpPopup.h"
#include "game/signals/AdsSignals.h"
#include "game/signals/CubeSignals.h"
#include "game/signals/StatisticsSignals.h"
#include "tests/support/FakeAdsMediation.h"
#include "tests/support/GameHarness.h"

namespace unstack::testing {
namespace {

constexpr const char* kTimesUp = "Canvas/Popups/TimesUpPopup/";
constexpr const char* kLose = "Canvas/Popups/LosePopup/";
constexpr const char* kRevive = "Canvas/Popups/RevivePopup/";

// A timed level (level 11) with a chosen purse, over the real ads service and the scripted SDK,
// started and consented; the player has turned the shape once, so its countdown runs. What the
// level flow and the analytics back end hear is recorded.
struct TimedLevel {
    // sdk is declared before game and so is already built when Options hands it to the project
    // container. The fixture must stay where it is, because the handlers below keep its address.
    explicit TimedLevel(std::int32_t coins) : game(Options(coins)) {
        sdk.ReportInitialized();
        game.TurnShape();
        // The subscriptions come after the start-up steps, so signals fired while the level was
        // being built or first turned are not in the counts.
        auto& scene = game.SceneScope().Bus();
        Count<AddTimeSignal>(scene, timeAdded);
        Count<RestartGameSignal>(scene, restarted);
        Count<ReviveGameSignal>(scene, revived);
        auto& project = game.Project().Bus();
        project.Subscribe<ShowRewardedAdsSignal>(std::function<void(const ShowRewardedAdsSignal&)>(
            [this](const ShowRewardedAdsSignal& s) { rewarded.push_back(s.Action.placement); }));
        project.Subscribe<ShowInterstitialAdsSignal>(std::function<void(const ShowInterstitialAdsSignal&)>(
            [this](const ShowInterstitialAdsSignal& s) { interstitials.push_back(s.Action.Placement); }));
        project.Subscribe<StatisticsRewardedAdsAvailable>(
            std::function<void(const StatisticsRewardedAdsAvailable&)>(
                [this](const StatisticsRewardedAdsAvailable& s) { rewardedAvailable.push_back(s.result); }));
        project.Subscribe<StatisticsRewardedAdsWatched>(
            std::function<void(const StatisticsRewardedAdsWatched&)>(
                [this](const StatisticsRewardedAdsWatched& s) { rewardedWatched.push_back(s.result); }));
    }

    // The store is seeded through a callback so that the level and purse are in the saved data the
    // game starts from. coins is captured by value because the callback outlives this call's
    // parameters.
    GameHarness::Options Options(std::int32_t coins) {
        GameHarness::Options options;
        options.prepareStore = [coins](engine::KeyValueStore& store) {
            store.SetInt(GamePrefs::LEVEL, 11);
            store.SetInt(GamePrefs::COINS, coins);
            store.SetInt(AdsService::HAS_CONSENT_KEY, 1);
        };
        // The in-level interstitial would pause the level on its own.
        options.configure = [](GameMeta& meta) { meta.InGameInterstitialEnabled = false; };
        options.installProject = [this](engine::DiContainer& project) {
            project.BindInstance<engine::IAdsMediation>(sdk);
        };
        return options;
    }

    // S has to be named by the caller, as it cannot be deduced from the arguments. The handler
    // holds a reference to the counter, so the counter must live as long as signals may arrive.
    template <class S>
    static void Count(engine::SignalBus& bus, int& counter) {
        bus.Subscribe<S>(std::function<void(const S&)>([&counter](const S&) { ++counter; }));
    }

    // Lets the level's countdown run out, then the popup's entrance finish.
    void RunOutOfTime() {
        const int seconds = game.Model().GetCurrentLevelData()->GetSeconds();
        // Half a second past the limit, in steps of 0.25 s, so that the countdown has surely
        // ended. A failed ASSERT below returns from this helper alone, and the calling test goes
        // on.
        game.Advance(static_cast<float>(seconds) + 0.5f, 0.25f);
        ASSERT_TRUE(game.Popups().IsShowed<TimesUpPopup>());
        game.Advance(0.5f);
    }

    // Opens the revive popup as a caller would.
    RevivePopup& OpenRevive() {
        RevivePopup* revive = game.Popups().Show<RevivePopup>();
        EXPECT_NE(revive, nullptr);
        return *revive;
    }

    // A missing node is recorded as a failure with its path, so a mistyped path cannot pass for a
    // button that is merely hidden.
    engine::Node& NodeAt(const std::string& path) {
        engine::Node* node = game.Scene().Find(path);
        EXPECT_NE(node, nullptr) << path;
        return *node;
    }
    std::string Text(const std::string& path) { return NodeAt(path).GetComponent<engine::Label>()->text; }
    bool Visible(const std::string& path) { return NodeAt(path).ActiveInHierarchy(); }
    engine::Button& ButtonAt(const std::string& path) { return *NodeAt(path).GetComponent<engine::Button>(); }

    FakeAdsMediation sdk;  // before the game, which holds it
    GameHarness game;
    int timeAdded = 0;
    int restarted = 0;
    int revived = 0;
    std::vector<RewardedAdsPlacement> rewarded;
    std::vector<InterstitialAdsPlacement> interstitials;
    std::vector<AdsResult> rewardedAvailable;
    std::vector<AdsResult> rewardedWatched;
};

TEST(TimePopups, TimeIsBoughtWithExactlyItsPriceAndOneCoinShortTheOfferDoesNotRespond) {
    // Copied out of a temporary harness, which is gone by the next statement. The price has to be
    // known before the level under test is built with its purse.
    const GameMeta meta = GameHarness().Meta();
    // The two sides of the limit: with 0 the purse equals the price and is emptied, with 1 it is a
    // single coin short and must stay untouched.
    for (const std::int32_t shortBy : {0, 1}) {
        SCOPED_TRACE("short by " + std::to_string(shortBy));
        TimedLevel level(meta.CostOfTime - shortBy);
        level.RunOutOfTime();
        const std::string p = kTimesUp;
        EXPECT_EQ(level.Text(p + "Description"), "Add " + std::to_string(meta.AddTimeSec) + " sec");
        EXPECT_EQ(level.Text(p + "BuyButton/Label"), std::to_string(meta.CostOfTime));
        EXPECT_EQ(level.Text(p + "CoinsText"), std::to_string(meta.CostOfTime - shortBy));
        // No video has loaded: only the coin offer, in the middle.
        EXPECT_FALSE(level.Visible(p + "WatchButton"));
        EXPECT_FALSE(level.Visible(p + "GetMoneyButton"));
        // Alone, the coin offer stands at x = 0; when the video offers are shown it moves to x =
        // -220, as the next test checks.
        EXPECT_EQ(level.NodeAt(p + "BuyButton").LocalPosition().x, 0.0f);
        EXPECT_EQ(level.NodeAt(p + "BuyButton").LocalPosition().y, -332.0f);
        // Taken before the press, so the sound of the click can be told from sounds made while the
        // popup opened.
        const auto sounds = level.game.sounds.size();

        // Press reports true in both rounds, even though the button is not interactable when a
        // coin is missing. It tells that the press reached the button, not that the button acted
        // on it.
        ASSERT_TRUE(level.game.Press(p + "BuyButton"));
        GameDataModel& model = level.game.Model();
        if (shortBy == 0) {
            EXPECT_EQ(level.game.sounds.size(), sounds + 1);
            EXPECT_EQ(level.timeAdded, 1);
            EXPECT_EQ(model.GetCoins(), 0);
            // The purse must be saved as well as changed in memory. The fallback of -99 cannot be
            // mistaken for the expected 0 if the key is missing.
            EXPECT_EQ(level.game.Store().GetInt(GamePrefs::COINS, -99), 0);
            EXPECT_FALSE(level.game.Popups().IsShowed<TimesUpPopup>());
            // The last recorded pause state is false, so play has resumed.
            EXPECT_FALSE(level.game.pauses.back());
            // The countdown goes on from the seconds bought, and runs out again after them.
            level.game.Advance(static_cast<float>(meta.AddTimeSec) - 1.0f, 0.25f);
            EXPECT_FALSE(level.game.Popups().IsShowed<TimesUpPopup>());
            level.game.Advance(1.5f, 0.25f);
            EXPECT_TRUE(level.game.Popups().IsShowed<TimesUpPopup>());
        } else {
            // Faded and deaf: no click, no purchase, the popup waits for another choice.
            EXPECT_FALSE(level.ButtonAt(p + "BuyButton").interactable);
            EXPECT_LT(level.NodeAt(p + "BuyButton").GetComponent<engine::Image>()->color.a, 1.0f);
            EXPECT_EQ(level.game.sounds.size(), sounds);
            EXPECT_EQ(level.timeAdded + level.restarted, 0);
            EXPECT_EQ(model.GetCoins(), meta.CostOfTime - 1);
            EXPECT_TRUE(level.game.Popups().IsShowed<TimesUpPopup>());
        }
        EXPECT_TRUE(level.rewarded.empty());
    }
}

// How a requested video ends for the player.
enum class Video { watched, closedEarly };

TEST(TimePopups, AnExtraTimeVideoWatchedAddsTimeAndOneClosedEarlyRestartsTheLevel) {
    for (const Video video : {Video::watched, Video::closedEarly}) {
        SCOPED_TRACE(video == Video::watched ? "watched" : "closed early");
        TimedLevel level(0);
        // The video is loaded before the popup opens, so the popup starts with its video offers
        // visible.
        level.sdk.FinishRewardedLoad(true);
        level.RunOutOfTime();
        const std::string p = kTimesUp;
        EXPECT_TRUE(level.Visible(p + "WatchButton"));
        EXPECT_TRUE(level.Visible(p + "GetMoneyButton"));
        EXPECT_EQ(level.NodeAt(p + "BuyButton").LocalPosition().x, -220.0f);
        const int seconds = level.game.Model().GetCurrentLevelData()->GetSeconds();

        ASSERT_TRUE(level.game.Press(p + "WatchButton"));
        // Closed while the video plays; the outcome comes when it ends.
        EXPECT_EQ(level.sdk.rewardedShows, 1);
        EXPECT_FALSE(level.game.Popups().IsShowed<TimesUpPopup>());
        // Neither outcome may be settled at the press: whether the player gets time or a restart
        // is known when the video ends.
        EXPECT_EQ(level.timeAdded + level.restarted, 0);
        level.sdk.PlayRewarded(/*clicked=*/false, /*rewarded=*/video == Video::watched);

        EXPECT_EQ(level.rewarded, std::vector<RewardedAdsPlacement>{RewardedAdsPlacement::add_time});
        EXPECT_EQ(level.rewardedAvailable, std::vector<AdsResult>{AdsResult::success});
        // The watched report carries the outcome, while the available report above is success in
        // both rounds, because a video was there to show.
        EXPECT_EQ(level.rewardedWatched,
                  std::vector<AdsResult>{video == Video::watched ? AdsResult::watched : AdsResult::canceled});
        if (video == Video::watched) {
            EXPECT_EQ(level.timeAdded, 1);
            EXPECT_EQ(level.restarted, 0);
            // Added time continues the same attempt, so no finish is reported and the countdown is
            // running again.
            EXPECT_TRUE(level.game.levelFinishes.empty());
            EXPECT_TRUE(level.game.Bar().IsCounting());
        } else {
            EXPECT_EQ(level.timeAdded, 0);
            EXPECT_EQ(level.restarted, 1);
            ASSERT_EQ(level.game.levelFinishes.size(), 1u);
            EXPECT_EQ(level.game.levelFinishes[0].result, LevelResult::lose);
            // The loss reports the full limit as time played, since the countdown had run out. No
            // time was added, so the continue count stays 0.
            EXPECT_EQ(level.game.levelFinishes[0].time, seconds);
            EXPECT_EQ(level.game.levelFinishes[0].continueValue, 0);
        }
        EXPECT_EQ(level.game.Model().GetCoins(), 0);
    }
}

TEST(TimePopups, AnExtraTimeVideoWithNoneReadyRestartsBeforeThePopupCloses) {
    TimedLevel level(0);
    level.RunOutOfTime();
    bool openAtRestart = false;
    // Looks at the popup from inside the restart signal. Checking after the press could not show
    // the order, because by then the popup is closed either way.
    level.game.SceneScope().Bus().Subscribe<RestartGameSignal>(std::function<void(const RestartGameSignal&)>(
        [&](const RestartGameSignal&) { openAtRestart = level.game.Popups().IsShowed<TimesUpPopup>(); }));
    // The button is hidden without a video; a press that reaches the handler anyway fails at once.
    level.game.Scene().FindComponent<TimesUpPopup>()->OnWatchPressed();
    EXPECT_EQ(level.rewardedAvailable, std::vector<AdsResult>{AdsResult::not_available});
    EXPECT_EQ(level.restarted, 1);
    EXPECT_TRUE(openAtRestart);
    EXPECT_FALSE(level.game.Popups().IsShowed<TimesUpPopup>());
    EXPECT_FALSE(level.game.pauses.back());
}

TEST(TimePopups, CoinsEarnedFromAVideoShowAndUnlockTheBuyButtonWhileThePopupStaysOpen) {
    const GameMeta meta = GameHarness().Meta();
    // Keeps the starting purse above zero and below the price. With a price of 100 and a reward of
    // 30, for example, it would be 70, and one video would bring it to exactly 100.
    ASSERT_GT(meta.CostOfTime, meta.CoinsByAds);
    TimedLevel level(meta.CostOfTime - meta.CoinsByAds);
    level.sdk.FinishRewardedLoad(true);
    level.RunOutOfTime();
    const std::string p = kTimesUp;
    EXPECT_FALSE(level.ButtonAt(p + "BuyButton").interactable);

    ASSERT_TRUE(level.game.Press(p + "GetMoneyButton"));
    // Unlike the extra-time video, this one leaves the popup open, because the coins it earns are
    // to be spent here.
    EXPECT_TRUE(level.game.Popups().IsShowed<TimesUpPopup>());
    // The video is in use, so the video offers go until another loads.
    EXPECT_FALSE(level.Visible(p + "WatchButton"));
    level.sdk.PlayRewarded(/*clicked=*/false, /*rewarded=*/true);

    EXPECT_EQ(level.rewarded, std::vector<RewardedAdsPlacement>{RewardedAdsPlacement::add_coins});
    EXPECT_EQ(level.game.Model().GetCoins(), meta.CostOfTime);
    // The open popup has to follow the purse: its coin text and the state of its buy button change
    // without it being opened again.
    EXPECT_EQ(level.Text(p + "CoinsText"), std::to_string(meta.CostOfTime));
    EXPECT_TRUE(level.ButtonAt(p + "BuyButton").interactable);
    // The one loaded video has been used, so the coin offer is back in the middle.
    EXPECT_EQ(level.NodeAt(p + "BuyButton").LocalPosition().x, 0.0f);
    ASSERT_TRUE(level.game.Press(p + "BuyButton"));
    EXPECT_EQ(level.timeAdded, 1);
    EXPECT_EQ(level.game.Model().GetCoins(), 0);
}

TEST(TimePopups, GivingUpOnTimeAppearsAfterTwoSecondsAndRestartsTheLevelAsALoss) {
    TimedLevel level(0);
    const int seconds = level.game.Model().GetCurrentLevelData()->GetSeconds();
    // Coarse steps to one second before the limit, then fine ones, so the opening is caught to
    // within one 0.05 s frame.
    level.game.Advance(static_cast<float>(seconds) - 1.0f, 0.25f);
    // Frame by frame up to the moment the popup opens, to time its close button from there.
    for (int i = 0; i < 120 && !level.game.Popups().IsShowed<TimesUpPopup>(); ++i) level.game.Frame(0.05f);
    ASSERT_TRUE(level.game.Popups().IsShowed<TimesUpPopup>());
    const std::string close = std::string(kTimesUp) + "CloseButton";
    // 1.9 s and then 0.2 s more put the two checks on either side of the two-second mark. While
    // hidden, the button cannot be pressed either.
    level.game.Advance(1.9f, 0.05f);
    EXPECT_FALSE(level.Visible(close));
    EXPECT_FALSE(level.game.Press(close));
    level.game.Advance(0.2f, 0.05f);
    EXPECT_TRUE(level.Visible(close));
    EXPECT_EQ(level.Text(close + "/Label"), "Try again");
    // Cleared so that the list compared below holds nothing but what this press plays.
    level.game.sounds.clear();

    ASSERT_TRUE(level.game.Press(close));
    EXPECT_EQ(level.game.sounds, std::vector<std::string>{"click"});
    EXPECT_EQ(level.interstitials, std::vector<InterstitialAdsPlacement>{InterstitialAdsPlacement::restart});
    EXPECT_EQ(level.restarted, 1);
    ASSERT_EQ(level.game.levelFinishes.size(), 1u);
    EXPECT_EQ(level.game.levelFinishes[0].result, LevelResult::lose);
    EXPECT_EQ(level.game.levelFinishes[0].level, 11);
    EXPECT_EQ(level.game.levelFinishes[0].time, seconds);
    EXPECT_EQ(level.game.levelStarts.size(), 2u);  // the level was built again
    EXPECT_FALSE(level.game.Popups().IsShowed<TimesUpPopup>());
    EXPECT_FALSE(level.game.pauses.back());
    // The new attempt has its full time again and counts it down from the player's next move.
    EXPECT_EQ(level.game.Bar().AllTime(), 0);
    // Five idle seconds leave the count at 0; after the turn, 1.1 s gives 1, as the count is in
    // whole seconds.
    level.game.Advance(5.0f, 0.25f);
    EXPECT_EQ(level.game.Bar().AllTime(), 0);
    level.game.TurnShape();
    level.game.Advance(1.1f, 0.25f);
    EXPECT_EQ(level.game.Bar().AllTime(), 1);

    // Shown once, the close button stays for the next time-up.
    level.game.Advance(static_cast<float>(seconds), 0.25f);
    ASSERT_TRUE(level.game.Popups().IsShowed<TimesUpPopup>());
    EXPECT_TRUE(level.Visible(close));
}

TEST(TimePopups, TheReviveCountdownShowsEachSecondThenGivesWayToTheLosePopup) {
    TimedLevel level(0);
    RevivePopup& revive = level.OpenRevive();
    // The counts expected below rest on this start value, so the test stops here if it differs.
    ASSERT_EQ(revive.Time, 5);
    const std::string counter = std::string(kRevive) + "Counter";
    // The first text is read before any time passes; four steps of one second then give 4, 3, 2
    // and 1.
    std::vector<std::string> shown{level.Text(counter)};
    for (int i = 0; i < 4; ++i) {
        level.game.Advance(1.0f, 0.05f);
        shown.push_back(level.Text(counter));
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"5", "4", "3", "2", "1"}));
    EXPECT_TRUE(level.game.Popups().IsShowed<RevivePopup>());
    // Dropping the earlier states leaves just the change of popups: false when the revive popup
    // closes, true when the lose popup opens.
    level.game.pauses.clear();
    level.game.Advance(1.0f, 0.05f);

    EXPECT_FALSE(level.game.Popups().IsShowed<RevivePopup>());
    EXPECT_TRUE(level.game.Popups().IsTop<LosePopup>());
    // The stack is empty for a moment between the two.
    EXPECT_EQ(level.game.pauses, (std::vector<bool>{false, true}));
    EXPECT_EQ(level.Text(std::string(kLose) + "BuyButton/Label"),
              std::to_string(level.game.Meta().CostOfRevive));
    // Running out of the count decides nothing yet; the player still has the lose popup's choices.
    EXPECT_EQ(level.revived + level.restarted, 0);

    // A new opening counts from the start again.
    level.game.Popups().Hide<LosePopup>();
    level.OpenRevive();
    EXPECT_EQ(level.Text(counter), "5");
}

TEST(TimePopups, NoThanksOnTheReviveGoesToTheLosePopupAtOnceAndTheCountNeverComesBack) {
    TimedLevel level(0);
    level.OpenRevive();
    // One second of the five is used before the press, so four remain that would still run if the
    // count were not stopped.
    level.game.Advance(1.0f, 0.05f);
    const std::string noThanks = std::string(kRevive) + "NoThanksButton";
    EXPECT_EQ(level.Text(noThanks + "/Label"), "No thanks");
    level.game.sounds.clear();
    ASSERT_TRUE(level.game.Press(noThanks));
    EXPECT_EQ(level.game.sounds, std::vector<std::string>{"click"});
    EXPECT_FALSE(level.game.Popups().IsShowed<RevivePopup>());
    EXPECT_TRUE(level.game.Popups().IsTop<LosePopup>());
    EXPECT_TRUE(level.rewarded.empty());

    // The count that was stopped does not open a second lose popup later.
    level.game.Advance(6.0f, 0.05f);
    EXPECT_EQ(level.game.Popups().OpenWindows().size(), 1u);
    EXPECT_EQ(level.revived + level.restarted, 0);
}

TEST(TimePopups, ReviveByVideoFreezesTheCountAndEitherRevivesOrOpensTheLosePopup) {
    // Both rounds press the same button at the same count. The request is sent in each, and the
    // SDK's stock decides between a revive and the lose popup.
    for (const bool ready : {true, false}) {
        SCOPED_TRACE(ready ? "a video ready" : "no video ready");
        TimedLevel level(0);
        if (ready) level.sdk.FinishRewardedLoad(true);
        level.OpenRevive();
        level.game.Advance(2.0f, 0.05f);
        const std::string counter = std::string(kRevive) + "Counter";
        ASSERT_EQ(level.Text(counter), "3");

        ASSERT_TRUE(level.game.Press(std::string(kRevive) + "ReviveButton"));
        EXPECT_EQ(level.rewarded, std::vector<RewardedAdsPlacement>{RewardedAdsPlacement::revive});
        if (ready) {
            // The count stands still while the video plays.
            level.game.Advance(5.0f, 0.25f);
            EXPECT_EQ(level.Text(counter), "3");
            EXPECT_TRUE(level.game.Popups().IsShowed<RevivePopup>());
            level.sdk.PlayRewarded(/*clicked=*/false, /*rewarded=*/true);
            EXPECT_EQ(level.revived, 1);
            EXPECT_TRUE(level.game.Popups().OpenWindows().empty());
            EXPECT_FALSE(level.game.pauses.back());
        } else {
            EXPECT_EQ(level.rewardedAvailable, std::vector<AdsResult>{AdsResult::not_available});
            // With no video the answer comes within the press: nothing is revived, and the lose
            // popup is already on top.
            EXPECT_EQ(level.revived, 0);
            EXPECT_TRUE(level.game.Popups().IsTop<LosePopup>());
            // The stopped count never comes back to open a second lose popup or close this one.
            level.game.Advance(5.0f, 0.25f);
            EXPECT_TRUE(level.game.Popups().IsTop<LosePopup>());
            EXPECT_EQ(level.game.Popups().OpenWindows().size(), 1u);
        }
        EXPECT_EQ(level.restarted, 0);
    }
}

// The lose popup, reached through the revive countdown.
void OpenLose(TimedLevel& level) {
    level.OpenRevive();
    // A tenth of a second past the five-second count. With the half second below, the lose popup
    // has been open for about 0.6 s when the test takes over.
    level.game.Advance(5.1f, 0.05f);
    ASSERT_TRUE(level.game.Popups().IsTop<LosePopup>());
    level.game.Advance(0.5f);
}

TEST(TimePopups, AReviveIsPaidInCoinsAndWithoutThemTheLevelRestarts) {
    const std::int32_t price = GameHarness().Meta().CostOfRevive;
    {
        // Seven coins over the price, so the remainder shows that exactly the price was taken and
        // the purse was not simply emptied.
        TimedLevel level(price + 7);
        OpenLose(level);
        EXPECT_EQ(level.Text(std::string(kLose) + "CoinsText"), std::to_string(price + 7));
        ASSERT_TRUE(level.game.Press(std::string(kLose) + "BuyButton"));
        EXPECT_EQ(level.revived, 1);
        EXPECT_EQ(level.restarted, 0);
        EXPECT_EQ(level.game.Model().GetCoins(), 7);
        EXPECT_EQ(level.game.Store().GetInt(GamePrefs::COINS, -99), 7);
        EXPECT_TRUE(level.game.Popups().OpenWindows().empty());
        EXPECT_TRUE(level.game.levelFinishes.empty());
    }
    {
        // One coin short. Each purse has its own scope, so the first level is gone before this one
        // is built.
        TimedLevel level(price - 1);
        OpenLose(level);
        const std::string buy = std::string(kLose) + "BuyButton";
        EXPECT_FALSE(level.ButtonAt(buy).interactable);
        // The press arrives but a button that is not interactable ignores it: no signal is fired
        // and the popup stays.
        ASSERT_TRUE(level.game.Press(buy));
        EXPECT_EQ(level.revived + level.restarted, 0);
        EXPECT_TRUE(level.game.Popups().IsTop<LosePopup>());

        // A buy that gets past the button: the command cannot take the coins and restarts.
        level.game.Scene().FindComponent<LosePopup>()->OnBuyPressed();
        EXPECT_EQ(level.revived, 0);
        EXPECT_EQ(level.restarted, 1);
        // The refused purchase must leave the purse whole, both in the model and in the store;
        // there is no partial payment.
        EXPECT_EQ(level.game.Model().GetCoins(), price - 1);
        EXPECT_EQ(level.game.Store().GetInt(GamePrefs::COINS, -99), price - 1);
        ASSERT_EQ(level.game.levelFinishes.size(), 1u);
        EXPECT_EQ(level.game.levelFinishes[0].result, LevelResult::lose);
        // The first start is the level as built by the fixture, the second is the restart.
        EXPECT_EQ(level.game.levelStarts.size(), 2u);
        EXPECT_TRUE(level.game.Popups().OpenWindows().empty());
        EXPECT_FALSE(level.game.pauses.back());
    }
}

TEST(TimePopups, AReviveVideoOnTheLosePopupRevivesWhenWatchedAndRestartsWhenNot) {
    for (const Video video : {Video::watched, Video::closedEarly}) {
        SCOPED_TRACE(video == Video::watched ? "watched" : "closed early");
        TimedLevel level(0);
        level.sdk.FinishRewardedLoad(true);
        OpenLose(level);
        const std::string p = kLose;
        ASSERT_TRUE(level.Visible(p + "WatchButton"));
        EXPECT_EQ(level.NodeAt(p + "BuyButton").LocalPosition().x, -220.0f);
        ASSERT_TRUE(level.game.Press(p + "WatchButton"));
        // The popup closes when the video starts, before its outcome is known, so the result
        // cannot depend on the popup still being open.
        EXPECT_TRUE(level.game.Popups().OpenWindows().empty());
        level.sdk.PlayRewarded(/*clicked=*/false, /*rewarded=*/video == Video::watched);
        EXPECT_EQ(level.rewarded, std::vector<RewardedAdsPlacement>{RewardedAdsPlacement::revive});
        // Exactly one of the two signals follows each video: a revive if it was watched, a restart
        // if it was closed early.
        EXPECT_EQ(level.revived, video == Video::watched ? 1 : 0);
        EXPECT_EQ(level.restarted, video == Video::watched ? 0 : 1);
    }
}

TEST(TimePopups, GivingUpOnTheLosePopupRestartsTheLevel) {
    TimedLevel level(0);
    OpenLose(level);
    const std::string close = std::string(kLose) + "CloseButton";
    // The close button is held back here too: it is hidden about 0.6 s after opening and can be
    // pressed after two more seconds.
    EXPECT_FALSE(level.Visible(close));
    level.game.Advance(2.0f);
    EXPECT_EQ(level.Text(close + "/Label"), "Try again");
    ASSERT_TRUE(level.game.Press(close));
    // Giving up asks for the same restart interstitial as the time-up popup does, and the restart
    // goes ahead without the test ending any ad.
    EXPECT_EQ(level.interstitials, std::vector<InterstitialAdsPlacement>{InterstitialAdsPlacement::restart});
    EXPECT_EQ(level.restarted, 1);
    ASSERT_EQ(level.game.levelFinishes.size(), 1u);
    EXPECT_EQ(level.game.levelFinishes[0].result, LevelResult::lose);
    EXPECT_TRUE(level.game.Popups().OpenWindows().empty());
    EXPECT_FALSE(level.game.pauses.back());
}

}  // namespace
}  // namespace unstack::testing
