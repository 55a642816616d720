/*
 * Checks the analytics events that the game reports through AppMetricsService: their names,
 * parameters, parameter order and whether they are sent at once. Each event test boots a
 * GameHarness, makes something happen by playing or by firing a signal on the project's bus, then
 * reads what the recorded analytics hold. Level events are expected to be sent at once, ad and
 * rating events not. Starting the game already records events, so tests either pick events by name
 * or look only at those added later. LevelOf supplies levels whose difficulty can be worked out by
 * hand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "game/core/GameLevel.h"
#include "game/data/GameDataModel.h"
#include "game/data/GameMeta.h"
#include "game/data/GamePrefs.h"
#include "game/services/AppMetricsService.h"
#include "game/signals/AdsSignals.h"
#include "game/signals/StatisticsSignals.h"
#include "tests/support/GameHarness.h"
#include "tests/support/RowLevel.h"

namespace unstack::testing {
namespace {

using engine::AnalyticsParameters;
using engine::AnalyticsValue;
// The two ends that Hundredths must stop at when the scaled value does not fit in 32 bits.
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

// The game started on `level` with a plain authored shape of `voxels` cubes in a row, counted as
// `objects` for its difficulty.
GameHarness::Options LevelOf(int level, int voxels, int objects) {
    GameHarness::Options options;
    // Captures by value, since the callback runs after LevelOf has returned and its arguments are
    // gone.
    options.configure = [=](GameMeta& meta) {
        std::string list;
        for (int i = 0; i < voxels; ++i) {
            if (i > 0) list += ",";
            // Each voxel's id is also its x, so three voxels stand at x = 0, 1 and 2 with y and z
            // at 0.
            list += "{\"id\":" + std::to_string(i) + ",\"x\":" + std::to_string(i) + ",\"y\":0,\"z\":0}";
        }
        auto row = std::make_shared<GameLevel>();
        row->Seconds = 60;
        // Set apart from the voxel count, because the difficulty depends on both and the tests
        // vary them separately.
        row->ObjectsCount = objects;
        row->LevelShape = {"row", "{\"dimension\":[{\"width\":" + std::to_string(voxels) +
                                      ",\"height\":1,\"depth\":0}],\"voxels\":[" + list + "]}"};
        // Levels are numbered from 1 and the list from 0, so level 3 replaces entry 2. A level
        // beyond the configured list makes at() throw.
        meta.GameLevels.at(static_cast<std::size_t>(level - 1)) = row;
        meta.TimedLevels = false;
    };
    options.prepareStore = [level](engine::KeyValueStore& store) { store.SetInt(GamePrefs::LEVEL, level); };
    return options;
}

TEST(AppMetricsHundredths, TruncatesTowardZeroAndSaturatesWithoutOverflow) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float value;
        std::int32_t expected;
    };
    // 0.456 becomes 45.6 and is cut to 45; -0.999 is cut to -99, not rounded down to -100.
    // 21474836 × 100 is 2147483600, which would fit, but the nearest float is 2147483648, one past
    // the largest value, so it saturates. NaN has no sensible integer and gives 0.
    const std::vector<Case> cases = {
        {0.456f, 45},        {0.999f, 99}, {1.0f, 100},   {0.0f, 0},   {-0.999f, -99}, {1e7f, 1000000000},
        {21474836.0f, kMax}, {3e7f, kMax}, {-3e7f, kMin}, {inf, kMax}, {-inf, kMin},   {nan, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AppMetricsService::Hundredths(c.value), c.expected) << "for " << c.value;
    }
}

TEST(AppMetricsEvents, LevelStartCarriesTheLevelTheGamesPlayedAndTheDifficultyAndIsSentAtOnce) {
    // 7 objects over 6 voxels: 7 / (6 / 3) = 3.5.
    GameHarness game(LevelOf(3, 6, 7));
    const auto starts = game.Analytics().Named("level_start");
    // Asserted rather than expected, because the lines below index the first event.
    ASSERT_EQ(starts.size(), 1u);
    const AnalyticsParameters expected = {{"level_number", 3},
                                          {"level_count", game.Model().GamesPlayed()},
                                          {"level_random", false},
                                          {"level_diff", 350}};
    // A difficulty of 3.5 is reported in hundredths, hence 350.
    EXPECT_EQ(starts[0]->parameters, expected);
    // Types are checked apart from the values: the count has to go out as an integer and the
    // random flag as a boolean.
    EXPECT_EQ(starts[0]->parameters[1].value.GetType(), AnalyticsValue::Type::Int);
    EXPECT_EQ(starts[0]->parameters[2].value.GetType(), AnalyticsValue::Type::Bool);
    EXPECT_TRUE(starts[0]->sentAtOnce);
    EXPECT_TRUE(game.Log().Contains("AppMetricsService::OnLevelStart"));
}

// The voxel count is divided by 3 as an integer, so 2 voxels give 0 and the difficulty 2 / 0 is
// infinite. Hundredths turns that into the largest int32. A fractional division would have given 2
// / (2 / 3) = 3, reported as 300.
TEST(AppMetricsEvents, AShapeOfFewerThanThreeVoxelsReportsASaturatedDifficulty) {
    GameHarness game(LevelOf(3, 2, 2));
    const auto starts = game.Analytics().Named("level_start");
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0]->Find("level_diff"), AnalyticsValue(kMax));
}

TEST(AppMetricsEvents, AWonLevelReportsLevelFinishWithEveryFieldInOrderAndSendsAtOnce) {
    GameHarness game(RowLevel({0, 1, 2, 3, 4}, 2));
    game.Solve(/*patient=*/true);
    const auto finishes = game.Analytics().Named("level_finish");
    ASSERT_EQ(finishes.size(), 1u);
    const auto& params = finishes[0]->parameters;
    std::vector<std::string> names;
    for (const auto& p : params) names.push_back(p.name);
    // The order is part of what is checked, and the numbered lookups below depend on it.
    EXPECT_EQ(names, (std::vector<std::string>{"level_number", "level_count", "result", "time", "continue",
                                               "level_random", "level_diff", "progress"}));
    EXPECT_EQ(params[0].value, AnalyticsValue(2));
    EXPECT_EQ(params[1].value, AnalyticsValue(game.Model().GamesPlayed()));
    EXPECT_EQ(params[2].value, AnalyticsValue("win"));
    // Only the type is checked, as the seconds depend on how long the solving took.
    EXPECT_EQ(params[3].value.GetType(), AnalyticsValue::Type::Int);
    EXPECT_EQ(params[4].value, AnalyticsValue(0));
    EXPECT_EQ(params[5].value, AnalyticsValue(false));
    // Progress is in hundredths too, so a won level reports 100.
    EXPECT_EQ(params[7].value, AnalyticsValue(100));
    EXPECT_TRUE(finishes[0]->sentAtOnce);
    EXPECT_TRUE(game.Log().Contains("AppMetricsService::OnLevelFinish"));
}

TEST(AppMetricsEvents, LevelFinishTakesLevelRandomnessAndProgressFromTheSignal) {
    GameHarness game;
    // Read before the signal is fired; the event's count comes from the model, as the signal
    // carries none.
    const int played = game.Model().GamesPlayed();
    // Level 9 is authored, but the signal says random: the event believes the signal.
    game.Project().Bus().Fire(StatisticsLevelFinishSignal(9, LevelResult::restart, 41, 2, true, 0.999f));
    const auto finishes = game.Analytics().Named("level_finish");
    ASSERT_EQ(finishes.size(), 1u);
    const AnalyticsParameters expected = {
        {"level_number", 9},
        {"level_count", played},
        {"result", "restart"},
        {"time", 41},
        {"continue", 2},
        {"level_random", true},
        {"level_diff", AppMetricsService::Hundredths(game.Model().GetLevel(9)->GetDifficulty())},
        {"progress", 99}};
    EXPECT_EQ(finishes[0]->parameters, expected);
}

TEST(AppMetricsEvents, AdEventsCarryTypePlacementResultAndConnectionAndAreNotSentAtOnce) {
    GameHarness game;
    auto& bus = game.Project().Bus();
    // The connection is read as each event is made: only the first signal is fired while the
    // network is unreachable, and only its event says false.
    game.Device().networkReachable = false;
    bus.Fire(StatisticsRewardedAdsAvailable(RewardedAdsPlacement::add_hint, AdsResult::not_available));
    game.Device().networkReachable = true;
    bus.Fire(StatisticsInterstitialAdsStarted(InterstitialAdsPlacement::in_game, AdsResult::fail));
    bus.Fire(StatisticsRewardedAdsStarted(RewardedAdsPlacement::add_coins, AdsResult::start));
    bus.Fire(StatisticsInterstitialAdsAvailable(InterstitialAdsPlacement::win, AdsResult::success));

    struct Expected {
        std::string name;
        AnalyticsParameters parameters;
    };
    const std::vector<Expected> expected = {
        {"video_ads_available",
         {{"ad_type", "rewarded"},
          {"placement", "add_hint"},
          {"result", "not_available"},
          {"connection", false}}},
        {"video_ads_started",
         {{"ad_type", "interstitial"}, {"placement", "in_game"}, {"result", "fail"}, {"connection", true}}},
        {"video_ads_started",
         {{"ad_type", "rewarded"}, {"placement", "add_coins"}, {"result", "start"}, {"connection", true}}},
        {"video_ads_available",
         {{"ad_type", "interstitial"}, {"placement", "win"}, {"result", "success"}, {"connection", true}}},
    };
    const auto& events = game.Analytics().events;
    ASSERT_GE(events.size(), expected.size());
    // Compares the last four events, since start-up has already recorded others. The size check
    // above keeps this unsigned subtraction from wrapping round.
    const std::size_t first = events.size() - expected.size();
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(events[first + i].name, expected[i].name) << i;
        EXPECT_EQ(events[first + i].parameters, expected[i].parameters) << i;
        EXPECT_FALSE(events[first + i].sentAtOnce) << i;
    }
}

TEST(AppMetricsEvents, WatchEventsReadTheLevelFromTheProgressWhenTheAdCloses) {
    GameHarness game(LevelOf(4, 6, 3));  // 3 / 2 = 1.5
    auto& bus = game.Project().Bus();
    bus.Fire(StatisticsRewardedAdsWatched(RewardedAdsPlacement::multiply_stars, AdsResult::canceled));
    // Moves on between the two signals, so the first event must say level 4 and the second level
    // 5. Had the level been fixed at start-up, both would say 4.
    game.Model().TurnNextLevel();
    bus.Fire(StatisticsInterstitialAdsWatched(InterstitialAdsPlacement::restart, AdsResult::watched));

    const auto watches = game.Analytics().Named("video_ads_watch");
    ASSERT_EQ(watches.size(), 2u);
    // Read after the level change yet expected in the first event, so moving to the next level
    // must not alter the number of games played.
    const int played = game.Model().GamesPlayed();
    const AnalyticsParameters rewarded = {{"ad_type", "rewarded"}, {"placement", "multiply_stars"},
                                          {"result", "canceled"},  {"connection", true},
                                          {"level_number", 4},     {"level_count", played},
                                          {"level_random", false}, {"level_diff", 150}};
    EXPECT_EQ(watches[0]->parameters, rewarded);
    // All eight parameters must be there before the ones at 0 and 4 are read.
    ASSERT_EQ(watches[1]->parameters.size(), 8u);
    EXPECT_EQ(watches[1]->parameters[0].value, AnalyticsValue("interstitial"));
    EXPECT_EQ(watches[1]->parameters[4].value, AnalyticsValue(5));
    EXPECT_FALSE(watches[0]->sentAtOnce);
    EXPECT_FALSE(watches[1]->sentAtOnce);
}

TEST(AppMetricsEvents, TwoRewardedRequestsWithNoVideoGiveTwoNotAvailableEventsAndNothingElse) {
    GameHarness::Options options;
    options.prepareStore = [](engine::KeyValueStore& store) { store.SetInt("has_consent_key", 1); };
    GameHarness game(options);  // no ad SDK: no video is ever ready
    // Marks where the start-up events end, so the loop below sees only what the two requests
    // caused.
    const std::size_t before = game.Analytics().events.size();
    for (int i = 0; i < 2; ++i) {
        // The callbacks are empty because only the events matter here.
        game.Project().Bus().Fire(ShowRewardedAdsSignal(RewardedAdsAction(
            RewardedAdsPlacement::add_undo, [] {}, [] {})));
    }
    std::vector<std::string> names;
    for (std::size_t i = before; i < game.Analytics().events.size(); ++i) {
        const auto& e = game.Analytics().events[i];
        names.push_back(e.name);
        EXPECT_EQ(e.Find("result"), AnalyticsValue("not_available"));
        EXPECT_EQ(e.Find("placement"), AnalyticsValue("add_undo"));
    }
    // Exactly two names: each request reports once, with no started or watched event following and
    // no merging of the repeated request.
    EXPECT_EQ(names, (std::vector<std::string>{"video_ads_available", "video_ads_available"}));
}

TEST(AppMetricsEvents, RateUsAlwaysSaysNewPlayerWithTheStarsChosen) {
    GameHarness game;
    game.Model().DoRate();  // a player who rated before is still reported as new
    // 0 and 5 are sent in this order, which the two lookups below rely on. A rating of 0 must be
    // reported as it is, not dropped as if nothing had been chosen.
    for (int stars : {0, 5}) game.Project().Bus().Fire(StatisticsRateUsSignal(stars));
    const auto rates = game.Analytics().Named("rate_us");
    ASSERT_EQ(rates.size(), 2u);
    EXPECT_EQ(rates[0]->parameters, (AnalyticsParameters{{"show_reason", "new_player"}, {"rate_result", 0}}));
    EXPECT_EQ(rates[1]->parameters, (AnalyticsParameters{{"show_reason", "new_player"}, {"rate_result", 5}}));
    EXPECT_FALSE(rates[1]->sentAtOnce);
    EXPECT_TRUE(game.Log().Contains("AppMetricsService::OnRateUs"));
}

}  // namespace
}  // namespace unstack::testing
