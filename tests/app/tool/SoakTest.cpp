// The soak's rules, each shown to catch a fault made behind the game's back, and the tool's runs.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <regex>
#include <string>

#include "RunTool.h"
#include "app/player/CountingAdsMediation.h"
#include "app/player/HeadlessGame.h"
#include "app/player/Soak.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/sdk/Notifications.h"
#include "engine/store/KeyValueStore.h"
#include "game/boot/GameApplication.h"
#include "game/cubes/CubeObject.h"
#include "game/data/GameDataModel.h"
#include "game/data/GamePrefs.h"
#include "game/level/GameController.h"
#include "game/popups/PopupsManager.h"
#include "game/signals/StatisticsSignals.h"
#include "tests/support/FakeAdsMediation.h"

using ::testing::HasSubstr;
using unstack::test::RunTool;

namespace unstack {
namespace {

namespace fs = std::filesystem;

// Damages a game in play on purpose and checks that the soak names the rule that broke. The
// SoakRules fixture starts a Soak in its own folder, plays 30 events and makes sure that Check
// finds nothing. A test then changes the grid, the store, the clock, a popup, the level or the ads
// directly, and expects a fault with the right rule and detail. Tests with several breaks call
// SetUp again for a new game on the same folder. The remaining tests cover the bookkeeping around
// the ads network and the tool's own soak runs.
struct Folder {
    fs::path path;
    explicit Folder(const std::string& name)
        : path(fs::temp_directory_path() / ("unstack-soak-test-" + name + "-" + std::to_string(::getpid()))) {
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~Folder() { fs::remove_all(path); }
};

// The log sink is replaced while the fixture is constructed, so it is already quiet when SetUp
// starts the game. The folder lives as long as the fixture and is not emptied between SetUp calls,
// so what one game stored is there for the next.
class SoakRules : public ::testing::Test {
protected:
    void SetUp() override {
        soak.reset();  // one game at a time: a case starts again from the folder as it was left
        std::string error;
        soak = Soak::Start({folder.path, UNSTACK_CONTENT_DIR, 7}, error);
        // Start reports failure by returning null and filling in the error text.
        ASSERT_NE(soak, nullptr) << error;
        // A few events first, so the rules are seen to hold on a game in play.
        for (int i = 0; i < 30; ++i) ASSERT_FALSE(soak->Step()) << "event " << i;
        ASSERT_FALSE(soak->Check());
    }

    // Looks the game up through the soak on each call, because SetUp replaces the game. A
    // reference kept from before a SetUp call points into the destroyed one, so tests must fetch
    // theirs again.
    GameApplication& App() { return soak->Game().App(); }
    GameController& Controller() { return *App().GameScene().FindComponent<GameController>(); }
    void Frames(int n) {
        // Drives the engine directly, with no soak event in between. At 1/60 second a frame, 30
        // frames are half a second.
        for (int i = 0; i < n; ++i) soak->Game().Engine().Frame(1.0f / 60.0f);
    }
    // Shows a popup and lets it come in; the rules hold with it open.
    void OpenPopup() {
        ASSERT_NE(PopupsManager::Instance->ShowNamed("PausePopup"), nullptr);
        Frames(30);
        ASSERT_FALSE(soak->Check());
    }
    // Runs a new Check, so the break must already be in place. The rule must match exactly, the
    // detail only in part. A failed ASSERT here leaves this helper, not the test that called it.
    void ExpectBroken(const std::string& rule, const std::string& detail) {
        const auto fault = soak->Check();
        ASSERT_TRUE(fault.has_value());
        EXPECT_EQ(fault->rule, rule);
        EXPECT_THAT(fault->detail, HasSubstr(detail));
    }

    void TearDown() override {
        // The game goes first, so anything it logs while closing still reaches the quiet sink.
        soak.reset();
        engine::Log::SetSink(previousSink);
    }

    Folder folder{"rules"};
    // The game's own lines are noise here.
    engine::Log::Sink previousSink = engine::Log::SetSink([](const engine::LogLine&) {});
    std::unique_ptr<Soak> soak;
};

TEST_F(SoakRules, TheGridRuleCatchesACellOrACubeChangedBehindTheGame) {
    struct Case {
        const char* what;
        std::function<void(GameController&)> breakIt;
        const char* detail;
    };
    const Case cases[] = {
        {"a cell emptied",
         [](GameController& c) {
             // Clears the cell but leaves the cube in the list with its Position unchanged, so the
             // list and the grid disagree.
             const auto p = c.allCubes.front()->Position;
             c.objectsMatrix.Set(p.x, p.y, p.z, nullptr);
         },
         "is not in the grid there"},
        {"a cube off its cell with nothing moving it",
         [](GameController& c) {
             engine::Node& node = c.allCubes.front()->GetNode();
             // Moves only the node, half a unit up. The cube's Position and its cell in the grid
             // stay as they were.
             node.SetLocalPosition(node.LocalPosition() + engine::Vec3(0.0f, 0.5f, 0.0f));
         },
         "away from its cell"},
        {"a cube in a second cell",
         [](GameController& c) {
             // Finds the first empty cell and puts the front cube there as well, so that one cube
             // fills two cells. FAIL is reached only when the grid has no empty cell.
             const CubeGrid& g = c.objectsMatrix;
             for (std::int32_t x = 0; x < g.Width(); ++x)
                 for (std::int32_t y = 0; y < g.Height(); ++y)
                     for (std::int32_t z = 0; z < g.Depth(); ++z)
                         if (g.At(x, y, z) == nullptr) {
                             c.objectsMatrix.Set(x, y, z, c.allCubes.front());
                             return;
                         }
             FAIL() << "no empty cell";
         },
         "holds the cube of"},
        {"a cube dropped from the list", [](GameController& c) { c.allCubes.erase(c.allCubes.begin()); },
         "holds a cube not in the list"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs an unbroken game, otherwise Check could report the damage of the case
        // before.
        SetUp();
        ASSERT_FALSE(Controller().allCubes.empty());
        c.breakIt(Controller());
        ExpectBroken("grid", c.detail);
    }
}

TEST_F(SoakRules, TheStockRuleCatchesAStoreThatDisagreesWithTheGame) {
    auto& store = App().Project().Resolve<engine::KeyValueStore>();
    // Writes past GameDataModel, which keeps its own count, so the store and the game differ.
    store.SetInt(GamePrefs::COINS, -5);
    ExpectBroken("stock", "coins: the store holds -5");
    // Puts the model's figure back and checks that the rule holds again, so the next fault can
    // come only from the hints.
    store.SetInt(GamePrefs::COINS, App().Project().Resolve<GameDataModel>().GetCoins());
    EXPECT_FALSE(soak->Check());
    // One more than the model's count differs from it whatever that count is.
    store.SetInt(GamePrefs::HINTS, App().Project().Resolve<GameDataModel>().Hints() + 1);
    ExpectBroken("stock", "hints: the store holds");
}

TEST_F(SoakRules, ThePauseRuleCatchesAGameRunningUnderAPopupOrPausedWithout) {
    OpenPopup();
    // The open popup has left the game paused with a time scale of 0. The pause flag and the time
    // scale are broken one at a time, with the flag put back in between, because the rule covers
    // both.
    Controller().isPause = false;
    ExpectBroken("pause", "running with 1 popups open");
    Controller().isPause = true;
    soak->Game().Engine().GetClock().SetTimeScale(1.0f);
    ExpectBroken("pause", "game time scale 1");
    soak->Game().Engine().GetClock().SetTimeScale(0.0f);
    EXPECT_FALSE(soak->Check());
    PopupsManager::Instance->Hide(PopupsManager::Instance->OpenWindows().back());
    // Gives the popup time to close and the game time to resume. Only then does setting the flag
    // alone make a game paused with no popup.
    Frames(30);
    EXPECT_FALSE(soak->Check());
    Controller().isPause = true;
    ExpectBroken("pause", "paused with 0 popups open");
}

TEST_F(SoakRules, ThePopupInputRuleCatchesAControlUnderThePopupThatTakesTaps) {
    OpenPopup();
    // Without the dimming backdrop and the popup's own panel, the top bar's buttons are bare.
    PopupsManager::Instance->PopupDivider->SetActive(false);
    // The popup stays in OpenWindows although its node is inactive, so the rule still treats the
    // buttons behind it as covered.
    PopupsManager::Instance->OpenWindows().back()->GetNode().SetActive(false);
    ExpectBroken("popup input", "takes taps under PausePopup");
}

TEST_F(SoakRules, TheLevelRuleCatchesALevelMovedWithoutAWinOrWonTwice) {
    auto& model = App().Project().Resolve<GameDataModel>();
    // Moves the level on with no finish signal, so the soak has counted no win to explain it.
    model.TurnNextLevel();
    ExpectBroken("level", "on 0 wins");

    SetUp();
    auto& again = App().Project().Resolve<GameDataModel>();
    again.TurnNextLevel();
    again.TurnNextLevel();
    auto& bus = App().GameScope().Bus();
    for (int i = 0; i < 2; ++i) {
        // Both signals name the same level, the one reached after two moves. Two wins for two
        // moves would balance as a total, so what is left to catch is one level won twice.
        bus.Fire(StatisticsLevelFinishSignal(again.Level(), LevelResult::win, 10, 0, false, 1.0f));
    }
    ExpectBroken("level", "was won 2 times");

    SetUp();
    auto& back = App().Project().Resolve<GameDataModel>();
    ASSERT_GT(back.Level(), 1);  // the steps above were stored
    // The new game began at the stored level, so a single step back is already below its start.
    back.TurnPrevLevel();
    ExpectBroken("level", "went back");
}

TEST_F(SoakRules, TheAdsRuleCatchesAnAnswerNobodyAskedFor) {
    ASSERT_NE(soak->Ads(), nullptr);
    // Past the books: the network answers a show the game never asked for.
    soak->Ads()->Inner().ShowInterstitial("unasked");
    // Lets the network's answer come through. The books have no show on record to match it with.
    Frames(5);
    ExpectBroken("ads", "interstitial: a display failure with no show owed");
}

TEST_F(SoakRules, TheRemindersRuleCatchesAReminderLeftInThePast) {
    // Losing focus is what makes the game schedule its reminders, so they are checked while it is
    // away.
    App().SetFocus(false);
    EXPECT_FALSE(soak->CheckReminders());  // what the game schedules holds
    App().SetFocus(true);
    // The game's own, then behind its back a reminder for a moment already gone. (One left from
    // before is replaced by the game's next schedule.)
    App().SetFocus(false);
    engine::LocalNotification stale;
    stale.FireTime = engine::LocalTime(std::chrono::local_days(std::chrono::year(2020) / 1 / 1));
    // Goes into the same service the game uses, next to the reminders it has just scheduled.
    App().Project().Resolve<engine::ILocalNotifications>().SendNotification(stale, "default_chanel");
    const auto fault = soak->CheckReminders();
    ASSERT_TRUE(fault.has_value());
    EXPECT_EQ(fault->rule, "reminders");
    EXPECT_THAT(fault->detail, HasSubstr("a reminder at 2020-01-01T00:00:00 scheduled at"));
    App().SetFocus(true);
}

TEST(CountingAdsMediation, KeepsOneAnswerOwedForEachRequest) {
    auto fake = std::make_unique<unstack::testing::FakeAdsMediation>();
    // Taken before the move: the books own the fake from then on, and this reference still reaches
    // it.
    unstack::testing::FakeAdsMediation& network = *fake;
    double now = 0.0;
    // The clock reads now by reference, so the test sets the time by assigning to it.
    CountingAdsMediation books(std::move(fake), [&now] { return now; });
    using F = CountingAdsMediation::Format;

    books.LoadRewardedAd("r");
    now = 1.0;
    books.LoadRewardedAd("r");  // one on its way: the same request
    EXPECT_EQ(books.Of(F::Rewarded).loadsOwed, 1);
    // The second request came at 1.0, but the time kept is that of the first, still unanswered
    // one.
    EXPECT_EQ(books.Of(F::Rewarded).loadAskedAt, 0.0);
    EXPECT_EQ(network.rewardedLoads, 2);  // every call still reaches the network
    network.FinishRewardedLoad(true);
    EXPECT_EQ(books.Of(F::Rewarded).loadsOwed, 0);
    EXPECT_TRUE(books.Fault().empty());

    books.ShowRewardedAd("r");
    EXPECT_EQ(books.Of(F::Rewarded).showsOwed, 1);
    network.Fire(engine::RewardedAdEvent::Displayed);
    // An ad on screen does not settle the show. The close does, taking the count from 1 to 0.
    EXPECT_EQ(books.Of(F::Rewarded).showsOwed, 1);
    network.Fire(engine::RewardedAdEvent::Closed);
    EXPECT_EQ(books.Of(F::Rewarded).showsOwed, 0);
    EXPECT_TRUE(books.Fault().empty());

    network.Fire(engine::RewardedAdEvent::Closed);  // closed twice
    EXPECT_EQ(books.Fault(), "rewarded: a close with no show owed");
}

// The run without its folder and its speed, which differ from run to run.
std::string Repeatable(const std::string& out) {
    // Both patterns stop at the end of their line, so the figures on the other lines are still
    // compared.
    std::string text = std::regex_replace(out, std::regex("data in [^\n]*"), "data in D");
    return std::regex_replace(text, std::regex("speed: [^\n]*\n"), "");
}

TEST(SoakCommand, HoldsEveryRuleAndRepeatsItsRunForASeed) {
    const auto first = RunTool({"soak", "--events", "1500", "--seed", "11"});
    ASSERT_EQ(first.exitCode, 0) << first.out << first.err;
    EXPECT_THAT(first.out, HasSubstr("every rule held"));
    EXPECT_THAT(first.out, HasSubstr("events per second"));
    const auto again = RunTool({"soak", "--events", "1500", "--seed", "11"});
    EXPECT_EQ(Repeatable(again.out), Repeatable(first.out));
    const auto other = RunTool({"soak", "--events", "1500", "--seed", "12"});
    ASSERT_EQ(other.exitCode, 0) << other.out << other.err;
    // A different seed must change the report. Without this, a report that ignored the seed would
    // pass the comparison above.
    EXPECT_NE(Repeatable(other.out), Repeatable(first.out));
}

TEST(SoakCommand, RefusesARunWithoutItsLength) {
    const auto run = RunTool({"soak", "--seed", "3"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_THAT(run.err, HasSubstr("--events is required"));
}

}  // namespace
}  // namespace unstack
