/*
 * Boots the game against a scripted ad SDK and checks when ads may show, how requests end, what
 * statistics go out, when loads are retried and how consent sets ads up. A test boots through
 * Start or StartReady, fires request signals on the project's bus, then plays the SDK's side by
 * hand through the fake. Outcomes come back as callback counters, as lines in one list of
 * statistics, and as the fake's own counts and call list. Order matters throughout: the SDK must
 * report its start before loads can be finished, and cool-downs pass only when a test advances the
 * game.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "engine/store/KeyValueStore.h"
#include "game/ads/AdsService.h"
#include "game/data/AppSettings.h"
#include "game/data/GameMeta.h"
#include "game/data/GamePrefs.h"
#include "game/signals/AdsSignals.h"
#include "game/signals/CubeSignals.h"
#include "game/signals/StatisticsSignals.h"
#include "tests/support/FakeAdsMediation.h"
#include "tests/support/GameHarness.h"

namespace unstack::testing {
namespace {

using engine::InterstitialAdEvent;
using engine::RewardedAdEvent;

// Seeded and read straight from the store, 1 for consent given and 0 for not given. Reads pass -1
// as the default, so a key that was never written can't be mistaken for a stored 0.
constexpr std::string_view kConsentKey = "has_consent_key";

// The game booted with the scripted SDK; every ad statistics signal is kept as a line of text.
struct Ads : ::testing::Test {
    // Declared before the game, so members' reverse order of destruction tears the game down while
    // the SDK and settings it was bound to still exist.
    FakeAdsMediation sdk;
    AdsSettings settings;
    // Optional because several tests boot more than once: they reset it, renew the fake and call
    // Start again.
    std::optional<GameHarness> game;
    std::vector<std::string> stats;
    int completions = 0;  // interstitial requests that ended
    // Counted by the callbacks that RequestRewarded hands over. Tests compare both, so a request
    // that ended twice or both ways would show up.
    int successes = 0;
    int failures = 0;

    // What a test wants from the boot. The defaults give a consented player at level 7 with an SDK
    // bound, and a test names only what differs.
    struct Setup {
        int level = 7;  // past the start level, and not a level that asks for a rating
        bool storedConsent = true;
        bool bindSdk = true;
        bool bindSettings = false;  // the fixture's `settings` instead of the defaults
        std::function<void(GameMeta&)> configure;

        // The comma runs the assignment first and then yields the object itself, which lets the
        // setters be chained as in Setup().Level(4).
        Setup& Level(int value) { return level = value, *this; }
        Setup& NoStoredConsent() { return storedConsent = false, *this; }
        Setup& NoSdk() { return bindSdk = false, *this; }
        Setup& WithSettings() { return bindSettings = true, *this; }
        Setup& Configure(std::function<void(GameMeta&)> f) { return configure = std::move(f), *this; }
    };

    // The hooks hold their own copies of the setup, so they don't depend on the caller's object or
    // on when the harness runs them.
    void Start(Setup setup) {
        GameHarness::Options options;
        options.prepareStore = [setup](engine::KeyValueStore& store) {
            store.SetInt(GamePrefs::LEVEL, setup.level);
            // Without stored consent the key is left out instead of written as 0, because a fresh
            // install is one where the key is missing.
            if (setup.storedConsent) store.SetInt(kConsentKey, 1);
        };
        options.configure = [setup](GameMeta& meta) {
            // Nothing else may pause the game or ask for ads on its own.
            meta.StartCountdownOnLevelStart = false;
            meta.InGameInterstitialEnabled = false;
            // Runs last, so a test can override the two switches set just above.
            if (setup.configure) setup.configure(meta);
        };
        options.installProject = [this, setup](engine::DiContainer& project) {
            // Binds the fixture's own fake, so what a test scripts on it reaches the running game.
            // With NoSdk nothing is bound here and the service has to cope without one.
            if (setup.bindSdk) project.BindInstance<engine::IAdsMediation>(sdk);
            if (setup.bindSettings) project.BindInstance<AdsSettings>(settings);
        };
        // A fresh install meets the consent popup in the loading scene.
        options.startAtLoading = !setup.storedConsent;
        // Recording starts after the boot, so statistics fired while the harness is being built
        // would not be in the list.
        game.emplace(options);
        Record<StatisticsInterstitialAdsAvailable>("InterstitialAvailable");
        Record<StatisticsInterstitialAdsStarted>("InterstitialStarted");
        Record<StatisticsInterstitialAdsWatched>("InterstitialWatched");
        Record<StatisticsRewardedAdsAvailable>("RewardedAvailable");
        Record<StatisticsRewardedAdsStarted>("RewardedStarted");
        Record<StatisticsRewardedAdsWatched>("RewardedWatched");
    }
    // Started, consented, and both formats loaded.
    void StartReady() { StartReady(Setup()); }
    // The start has to be reported first, since that is when set-up asks for both loads; finishing
    // them then makes both formats ready. This relies on stored consent, as set-up waits for an
    // answer.
    void StartReady(Setup setup) {
        Start(std::move(setup));
        sdk.ReportInitialized();
        sdk.FinishInterstitialLoad(true);
        sdk.FinishRewardedLoad(true);
    }

    // Works for a signal whose placement and result both have a ToString. A line reads name,
    // placement, result, for example "RewardedWatched revive watched".
    template <class S>
    void Record(std::string name) {
        game->Project().Bus().Subscribe<S>(std::function<void(const S&)>([this, name](const S& s) {
            stats.push_back(name + " " + std::string(ToString(s.placement)) + " " +
                            std::string(ToString(s.result)));
        }));
    }

    AdsService& Service() { return game->Project().Resolve<AdsService>(); }
    engine::SignalBus& Bus() { return game->Project().Bus(); }

    // The callback raises the completion count when the request ends, whether or not an ad was
    // shown.
    void RequestInterstitial(InterstitialAdsPlacement placement = InterstitialAdsPlacement::win) {
        Bus().Fire(ShowInterstitialAdsSignal(InterstitialAdsAction(placement, [this] { ++completions; })));
    }
    void RequestRewarded(RewardedAdsPlacement placement = RewardedAdsPlacement::add_coins) {
        Bus().Fire(ShowRewardedAdsSignal(RewardedAdsAction(
            placement, [this] { ++successes; }, [this] { ++failures; })));
    }
    // Goes to the scene's bus, unlike the ad requests, which are fired on the project's.
    void Pause(bool paused) { game->SceneScope().Bus().Fire(ChangePauseSignal(paused)); }
    float Now() { return game->Engine().GetClock().Time(); }
    // Game clock past both default time-outs.
    void CoolDown() { game->Advance(61.0f, 0.25f); }
};

// ---- Rewarded videos ------------------------------------------------------------------------------

TEST_F(Ads, EveryRewardedRequestWithoutAVideoFailsInsideItsFire) {
    // Each placement is tried because the report has to carry the name of the one that asked.
    const RewardedAdsPlacement placements[] = {
        RewardedAdsPlacement::revive,         RewardedAdsPlacement::add_hint,
        RewardedAdsPlacement::add_shuffle,    RewardedAdsPlacement::add_undo,
        RewardedAdsPlacement::double_gift,    RewardedAdsPlacement::add_time,
        RewardedAdsPlacement::multiply_stars, RewardedAdsPlacement::add_coins,
    };
    // Before the SDK starts, once it has started with nothing loaded, and in a build without an SDK.
    for (const char* when : {"not started", "started, nothing loaded", "no SDK"}) {
        SCOPED_TRACE(when);
        // The old game goes first: it is bound to this same SDK object, which the next line
        // overwrites in place. The fresh fake also starts its counters over.
        game.reset();
        sdk = FakeAdsMediation{};
        stats.clear();
        successes = failures = 0;
        Setup setup;
        if (std::string_view(when) == "no SDK") setup.NoSdk();
        Start(setup);
        if (std::string_view(when) == "started, nothing loaded") sdk.ReportInitialized();
        EXPECT_FALSE(Service().HasRewardedVideo());
        std::vector<std::string> expected;
        for (const RewardedAdsPlacement placement : placements) {
            const int before = failures;
            RequestRewarded(placement);
            // Checked straight after the fire with no time advanced, so the failure callback must
            // have run inside it.
            EXPECT_EQ(failures, before + 1) << ToString(placement);
            expected.push_back("RewardedAvailable " + std::string(ToString(placement)) + " not_available");
        }
        EXPECT_EQ(successes, 0);
        // The exact match also shows that no started or watched line goes out for a video that
        // never played.
        EXPECT_EQ(stats, expected);
        EXPECT_EQ(sdk.rewardedShows, 0);
    }
}

TEST_F(Ads, AClosedVideoPaysByClickThenRewardAndOtherwiseFails) {
    struct Case {
        bool clicked, rewarded;
        bool paid;
        const char* result;
        const char* log;
    };
    // A click outranks a reward in the report: with both, the result is "clicked" and not
    // "watched". The last row logs neither outcome, hence the null.
    const Case cases[] = {
        {true, false, true, "clicked", "rewardedClicked"},  // a click pays though the SDK never rewarded
        {true, true, true, "clicked", "rewardedClicked"},
        {false, true, true, "watched", "rewardedComplete"},
        {false, false, false, "canceled", nullptr},
    };
    StartReady();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.result) + (c.clicked ? " after a click" : ""));
        stats.clear();
        successes = failures = 0;
        game->Log().Clear();
        // Showing a video uses it up, so each case needs a new one made ready.
        sdk.rewardedReady = true;
        sdk.rewardedShows = 0;
        // The load count runs on across the cases, so each compares with its own starting value.
        const int loads = sdk.rewardedLoads;

        RequestRewarded(RewardedAdsPlacement::multiply_stars);
        EXPECT_EQ(sdk.rewardedShows, 1);
        EXPECT_EQ(successes + failures, 0);  // nothing is decided until the video closes
        sdk.PlayRewarded(c.clicked, c.rewarded);

        EXPECT_EQ(successes, c.paid ? 1 : 0);
        EXPECT_EQ(failures, c.paid ? 0 : 1);
        EXPECT_EQ(stats,
                  (std::vector<std::string>{"RewardedAvailable multiply_stars success",
                                            "RewardedStarted multiply_stars start",
                                            "RewardedWatched multiply_stars " + std::string(c.result)}));
        EXPECT_TRUE(game->Log().Contains("OnRewardedAdHiddenEvent"));
        if (c.log != nullptr) {
            EXPECT_TRUE(game->Log().Contains(c.log));
        }
        // This line follows the SDK's reward event, not the payment: the click without a reward
        // pays and yet doesn't log it.
        EXPECT_EQ(game->Log().Contains("Video watched, get reward!"), c.rewarded);
        EXPECT_EQ(sdk.rewardedLoads, loads + 1);  // the next video loads
    }
}

TEST_F(Ads, AVideoThatFailsToDisplayFailsItsRequestAndLoadsAnother) {
    StartReady();
    RequestRewarded(RewardedAdsPlacement::revive);
    // Taken after the request, so the one extra load counted below comes from the failed display.
    const int loads = sdk.rewardedLoads;
    sdk.Fire(RewardedAdEvent::DisplayFailed);
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(successes, 0);
    // The failure is reported as the result of the start, and no watched line follows.
    EXPECT_EQ(stats,
              (std::vector<std::string>{"RewardedAvailable revive success", "RewardedStarted revive fail"}));
    EXPECT_EQ(sdk.rewardedLoads, loads + 1);
}

// ---- Interstitials --------------------------------------------------------------------------------

TEST_F(Ads, InterstitialsWaitForTheStartLevel) {
    // Level 5 is the first that may show one. Level 4 has a loaded ad and has cooled down too, so
    // the level alone keeps its gate closed.
    for (const int level : {4, 5, 7}) {  // 6 asks for a rating, which pauses
        SCOPED_TRACE(level);
        game.reset();
        sdk = FakeAdsMediation{};
        stats.clear();
        completions = 0;
        StartReady(Setup().Level(level));
        CoolDown();
        const bool shown = level >= 5;
        EXPECT_EQ(Service().CanShowInterstitialBanner(), shown);
        RequestInterstitial();
        EXPECT_EQ(sdk.interstitialShows, shown ? 1 : 0);
        EXPECT_EQ(completions, shown ? 0 : 1);  // a request that shows nothing ends inside its Fire
        // When shown, the list stops at the available line because the SDK has not yet reported
        // the display. A closed gate reports nothing at all.
        EXPECT_EQ(stats, shown ? std::vector<std::string>{"InterstitialAvailable win success"}
                               : std::vector<std::string>{});
    }
}

TEST_F(Ads, AShownInterstitialEndsWhenItClosesOrFailsToDisplay) {
    StartReady();
    CoolDown();
    RequestInterstitial(InterstitialAdsPlacement::restart);
    EXPECT_EQ(completions, 0);
    // Both later checks count from here: the close asks for one load, and the failed display
    // further down asks for a second.
    const int loads = sdk.interstitialLoads;
    sdk.PlayInterstitial();
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(stats, (std::vector<std::string>{"InterstitialAvailable restart success",
                                               "InterstitialStarted restart start",
                                               "InterstitialWatched restart watched"}));
    EXPECT_EQ(sdk.interstitialLoads, loads + 1);

    stats.clear();
    // The close above asked for this load; the second request needs it finished, and also a new
    // cool-down, because the first ad restarted the wait.
    sdk.FinishInterstitialLoad(true);
    game->Advance(61.0f, 0.25f);
    RequestInterstitial(InterstitialAdsPlacement::in_game);
    sdk.Fire(InterstitialAdEvent::DisplayFailed);
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(stats, (std::vector<std::string>{"InterstitialAvailable in_game success",
                                               "InterstitialStarted in_game fail"}));
    EXPECT_EQ(sdk.interstitialLoads, loads + 2);
}

// The requester's callback runs before the statistics signal in the no-ad paths.
TEST_F(Ads, AnAdGoneBetweenTheGateAndTheShowEndsTheRequestThenReportsNotAvailable) {
    StartReady();
    CoolDown();
    int queries = 0;
    // Readiness is asked twice, once by the gate and once by the show. Answering yes and then no
    // makes the ad vanish between the two.
    sdk.answerInterstitialReady = [&] { return ++queries == 1; };  // the gate sees it, the show does not
    // The callback writes into the same list as the statistics, so a single comparison proves
    // which came first.
    Bus().Fire(ShowInterstitialAdsSignal(
        InterstitialAdsAction(InterstitialAdsPlacement::restart, [this] { stats.push_back("complete"); })));
    EXPECT_EQ(stats, (std::vector<std::string>{"complete", "InterstitialAvailable restart not_available"}));
    EXPECT_EQ(sdk.interstitialShows, 0);

    stats.clear();
    sdk.rewardedReady = false;
    Bus().Fire(ShowRewardedAdsSignal(RewardedAdsAction(
        RewardedAdsPlacement::add_time, [this] { stats.push_back("success"); },
        [this] { stats.push_back("fail"); })));
    EXPECT_EQ(stats, (std::vector<std::string>{"fail", "RewardedAvailable add_time not_available"}));
}

TEST_F(Ads, ShowVideoAdsShowsAReadyVideoAndOtherwiseSaysSo) {
    StartReady();
    Service().ShowVideoAds();
    EXPECT_EQ(sdk.rewardedShows, 1);
    EXPECT_TRUE(stats.empty());  // no request, no statistics
    // The first call used up the loaded video, so this one finds nothing and must not reach the
    // SDK's show.
    Service().ShowVideoAds();
    EXPECT_EQ(sdk.rewardedShows, 1);
    EXPECT_TRUE(game->Log().Contains("Video ads not ready!"));
}

TEST_F(Ads, CooldownsRunOnTheGameClockAndStopWhilePaused) {
    // Sets both time-outs here, so the seconds used below don't depend on the defaults.
    StartReady(Setup().Configure([](GameMeta& meta) {
        meta.InterstitialTimeOut = 60;
        meta.RewardedTimeOut = 30;
    }));
    // Both display times start at 0: nothing before the game clock passes both time-outs.
    game->Advance(59.0f, 0.25f);
    // 59 s is past the rewarded time-out of 30 s but not the interstitial's 60 s, and both must
    // have passed.
    EXPECT_FALSE(Service().CanShowInterstitialBanner());
    Pause(true);
    game->Advance(100.0f, 0.25f);  // paused time does not count
    EXPECT_FALSE(Service().CanShowInterstitialBanner());
    Pause(false);
    // 59 + 1.5 gives 60.5 s of game clock, just past 60; the 100 paused seconds add nothing.
    game->Advance(1.5f, 0.25f);
    ASSERT_TRUE(Service().CanShowInterstitialBanner());

    // An interstitial blocks the next one for 60 s of game clock.
    RequestInterstitial();
    sdk.PlayInterstitial();
    // A new ad is ready, so the refusals that follow come from the cool-down and not from a
    // missing ad.
    sdk.FinishInterstitialLoad(true);
    game->Advance(30.0f, 0.25f);
    stats.clear();
    completions = 0;
    RequestInterstitial();
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(stats.empty());  // a closed gate reports nothing
    EXPECT_EQ(sdk.interstitialShows, 1);
    Pause(true);
    game->Advance(60.0f, 0.25f);
    Pause(false);
    // If the pause counted, 30 + 60 = 90 s would have opened the gate by now.
    EXPECT_FALSE(Service().CanShowInterstitialBanner());
    // 30 s before the pause and 30.5 s after it make 60.5 s, past the time-out.
    game->Advance(30.5f, 0.25f);
    EXPECT_TRUE(Service().CanShowInterstitialBanner());

    // A rewarded video blocks interstitials for 30 s of game clock after it is shown.
    RequestRewarded();
    sdk.PlayRewarded(false, true);
    game->Advance(10.0f, 0.25f);
    RequestInterstitial();
    // Still the one show from before: an interstitial is loaded and its own 60 s are over, but the
    // video was shown just 10 s ago.
    EXPECT_EQ(sdk.interstitialShows, 1);
    Pause(true);
    game->Advance(60.0f, 0.25f);
    Pause(false);
    EXPECT_FALSE(Service().CanShowInterstitialBanner());
    // 10 + 20.5 gives 30.5 s since the video, past its 30 s.
    game->Advance(20.5f, 0.25f);
    EXPECT_TRUE(Service().CanShowInterstitialBanner());
}

// ---- Loads ----------------------------------------------------------------------------------------

// Real seconds from a failed load to the next load request, in steps of a quarter second.
float SecondsToNextLoad(Ads& t, const std::function<void()>& fail, const std::function<int()>& loads) {
    // Read before the failure, so a retry that came at once would count as a wait of 0.
    const int before = loads();
    fail();
    float waited = 0.0f;
    // The 200 s limit ends the loop if no retry comes, and the result is then far from the longest
    // expected delay of 64 s.
    while (loads() == before && waited < 200.0f) {
        t.game->Advance(0.25f, 0.25f);
        waited += 0.25f;
    }
    return waited;
}

TEST_F(Ads, FailedLoadsRetryAfterDoublingRealTimeDelaysAndALoadResetsThem) {
    StartReady();
    // Lets one loop drive both formats: how to finish a load, how many were asked for, and the
    // retry count the service holds.
    struct Format {
        const char* name;
        std::function<void(bool)> finish;
        std::function<int()> loads;
        std::function<int()> attempts;
    };
    const Format formats[] = {
        {"interstitial", [this](bool ok) { sdk.FinishInterstitialLoad(ok); },
         [this] { return sdk.interstitialLoads; }, [this] { return Service().InterstitialRetryAttempt(); }},
        {"rewarded", [this](bool ok) { sdk.FinishRewardedLoad(ok); }, [this] { return sdk.rewardedLoads; },
         [this] { return Service().RewardedRetryAttempt(); }},
    };
    Pause(true);  // the retries run on real time, under the pause too
    for (const Format& f : formats) {
        SCOPED_TRACE(f.name);
        // The delay is 2 to the power of the failures in a row, held at 64 s: the sixth gives 64,
        // and the seventh would give 128 but stays at 64.
        for (const float expected : {2.0f, 4.0f, 8.0f, 16.0f, 32.0f, 64.0f, 64.0f}) {
            const float waited = SecondsToNextLoad(
                *this, [&] { f.finish(false); }, f.loads);
            // Waits are measured in quarter seconds, so the tolerance allows for one step either
            // way.
            EXPECT_NEAR(waited, expected, 0.3f);
        }
        // The delay is capped but the count is not: all seven failures are in it.
        EXPECT_EQ(f.attempts(), 7);
        f.finish(true);
        EXPECT_EQ(f.attempts(), 0);
        // After the successful load the first failure waits 2 s again, not 64.
        EXPECT_NEAR(SecondsToNextLoad(
                        *this, [&] { f.finish(false); }, f.loads),
                    2.0f, 0.3f);
    }
}

// ---- Consent and set-up ---------------------------------------------------------------------------

TEST_F(Ads, AFreshInstallStoresNoConsentAndLoadsNothingUntilConsentIsGiven) {
    Start(Setup().NoStoredConsent());
    EXPECT_EQ(game->Store().GetInt(kConsentKey, -1), 0);
    EXPECT_FALSE(Service().HasConsent());
    // The SDK is started without waiting for consent; what waits is the banner and the loads.
    EXPECT_EQ(sdk.initializeCalls, 1);
    EXPECT_FALSE(sdk.sdkKey.empty());
    sdk.ReportInitialized();
    EXPECT_TRUE(game->Log().Contains("Ads SDK initialized"));
    EXPECT_TRUE(sdk.calls.empty());
    EXPECT_EQ(sdk.interstitialLoads + sdk.rewardedLoads, 0);
    // An empty optional means the SDK was told nothing, which differs from being told false.
    EXPECT_FALSE(sdk.consent.has_value());

    int updates = 0;
    const auto token = Service().AddConsentUpdated([&] { ++updates; });
    EXPECT_EQ(updates, 1);  // adding runs the callback at once
    Bus().Fire(GDPRAcceptSignal(true));
    EXPECT_EQ(updates, 2);
    EXPECT_TRUE(Service().HasConsent());
    EXPECT_EQ(game->Store().GetInt(kConsentKey, -1), 1);
    EXPECT_EQ(sdk.consent, std::optional<bool>(true));
    // The app's settings give the banner's unit.
    const std::string banner = game->Project().Resolve<AppSettings>().BannerAdUnitId;
    ASSERT_FALSE(banner.empty());
    // The whole list is compared, so the order counts too: the banner is created and styled before
    // it is shown.
    EXPECT_EQ(sdk.calls, (std::vector<std::string>{
                             "CreateBanner " + banner + " bottom-centre",
                             "SetBannerExtraParameter " + banner + " adaptive_banner=true",
                             "SetBannerBackgroundColor " + banner + " 1 1 1 0.3",
                             "ShowBanner " + banner,
                         }));
    EXPECT_EQ(sdk.interstitialLoads, 1);
    EXPECT_EQ(sdk.rewardedLoads, 1);

    Bus().Fire(GDPRAcceptSignal(true));  // no change: no callback
    EXPECT_EQ(updates, 2);
    EXPECT_TRUE(Service().RemoveConsentUpdated(token));
    // The token is spent by the first removal, so a second one finds nothing.
    EXPECT_FALSE(Service().RemoveConsentUpdated(token));
}

TEST_F(Ads, ADeclineIsAnAnswerTooTheGameGoesOnWithAdsThatAreNotPersonalised) {
    Start(Setup().NoStoredConsent());
    sdk.ReportInitialized();
    int updates = 0;
    Service().AddConsentUpdated([&] { ++updates; });
    // The consent key holds 0 both before an answer and after a decline, so whether the player has
    // answered must be tracked apart from it.
    EXPECT_FALSE(Service().HasAnswered());

    Bus().Fire(GDPRAcceptSignal(false));
    EXPECT_TRUE(Service().HasAnswered());
    EXPECT_FALSE(Service().HasConsent());
    // One run came from adding the callback and one from the answer, although consent itself
    // stayed false.
    EXPECT_EQ(updates, 2);  // the waiting loading scene hears the answer
    EXPECT_EQ(sdk.consent, std::optional<bool>(false));
    EXPECT_EQ(game->Store().GetInt(kConsentKey, -1), 0);  // the consent key keeps its meaning
    EXPECT_EQ(game->Store().GetInt(AdsService::CONSENT_ANSWERED_KEY, -1), 1);
    EXPECT_EQ(sdk.calls.size(), 4u);  // the banner: ads come either way
    EXPECT_EQ(sdk.interstitialLoads, 1);
    EXPECT_EQ(sdk.rewardedLoads, 1);

    // Changed later from the pause popup: the new answer is stored and told, ads set up once.
    Bus().Fire(GDPRAcceptSignal(true));
    EXPECT_TRUE(Service().HasConsent());
    EXPECT_EQ(sdk.consent, std::optional<bool>(true));
    EXPECT_EQ(game->Store().GetInt(kConsentKey, -1), 1);
    Bus().Fire(GDPRAcceptSignal(false));
    EXPECT_FALSE(Service().HasConsent());
    EXPECT_EQ(sdk.consent, std::optional<bool>(false));
    EXPECT_EQ(game->Store().GetInt(kConsentKey, -1), 0);
    // Still the first banner's four calls after two changes of mind: a new answer reaches the SDK
    // without setting ads up again.
    EXPECT_EQ(sdk.calls.size(), 4u);
    EXPECT_EQ(sdk.interstitialLoads, 1);
}

TEST_F(Ads, StoredConsentIsToldToTheSdkAndSetsAdsUpOnceItStarts) {
    Start(Setup());
    EXPECT_TRUE(Service().HasConsent());
    // The SDK hears the stored answer before it reports its start, whereas banner and loads wait
    // for that report.
    EXPECT_EQ(sdk.consent, std::optional<bool>(true));
    EXPECT_TRUE(sdk.calls.empty());  // nothing before the SDK reports its start
    sdk.ReportInitialized();
    EXPECT_EQ(sdk.calls.size(), 4u);
    EXPECT_EQ(sdk.interstitialLoads, 1);
    EXPECT_EQ(sdk.rewardedLoads, 1);
}

TEST_F(Ads, ConsentBeforeTheSdkStartsSetsAdsUpOnceAndPaysEachRewardOnce) {
    Start(Setup().NoStoredConsent());
    Bus().Fire(GDPRAcceptSignal(true));
    sdk.ReportInitialized();          // set-up runs again
    EXPECT_EQ(sdk.calls.size(), 4u);  // one banner
    EXPECT_EQ(sdk.interstitialLoads, 1);
    EXPECT_EQ(sdk.rewardedLoads, 1);
    // A second set-up that subscribed again would leave two handlers here, and one video would
    // then pay twice.
    for (const auto event :
         {RewardedAdEvent::Loaded, RewardedAdEvent::Closed, RewardedAdEvent::RewardReceived})
        EXPECT_EQ(sdk.HandlerCount(event), 1);
    EXPECT_EQ(sdk.HandlerCount(InterstitialAdEvent::Closed), 1);

    sdk.FinishRewardedLoad(true);
    RequestRewarded(RewardedAdsPlacement::add_hint);
    sdk.PlayRewarded(false, true);
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(game->Log().Count("Video watched, get reward!"), 1);
    EXPECT_EQ(stats.back(), "RewardedWatched add_hint watched");
    // One line each for available, started and watched, so no report is doubled either.
    EXPECT_EQ(stats.size(), 3u);
}

TEST_F(Ads, OnlyADevelopmentBuildOpensTheDebuggerAfterSetUp) {
    for (const bool development : {false, true}) {
        SCOPED_TRACE(development);
        game.reset();
        sdk = FakeAdsMediation{};
        // Set before Start, so the game boots with the value this round tests.
        settings.DevelopmentBuild = development;
        Start(Setup().WithSettings());
        sdk.ReportInitialized();
        const auto debugger = std::find(sdk.calls.begin(), sdk.calls.end(), "ShowMediationDebugger");
        EXPECT_EQ(debugger != sdk.calls.end(), development);
        if (development) {
            // The four banner calls take positions 0 to 3, so the debugger comes fifth.
            EXPECT_EQ(debugger - sdk.calls.begin(), 4);  // after the banner
        }
        EXPECT_EQ(sdk.sdkKey, settings.SdkKey);
    }
}

// An SDK event about the shown ad when no request is stored is warned about and changes nothing.
TEST_F(Ads, EventsAboutAnAdWithNoStoredRequestAreWarnedAndIgnored) {
    struct Case {
        std::function<void(FakeAdsMediation&)> fire;
        const char* warning;
    };
    const Case cases[] = {
        {[](FakeAdsMediation& s) { s.Fire(InterstitialAdEvent::Displayed); }, "interstitial displayed"},
        {[](FakeAdsMediation& s) { s.Fire(InterstitialAdEvent::DisplayFailed); },
         "interstitial display failed"},
        {[](FakeAdsMediation& s) { s.Fire(InterstitialAdEvent::Closed); }, "interstitial closed"},
        {[](FakeAdsMediation& s) { s.Fire(RewardedAdEvent::Displayed); }, "rewarded displayed"},
        {[](FakeAdsMediation& s) { s.Fire(RewardedAdEvent::DisplayFailed); }, "rewarded display failed"},
        {[](FakeAdsMediation& s) { s.Fire(RewardedAdEvent::Closed); }, "rewarded closed"},
    };
    StartReady();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.warning);
        game->Log().Clear();
        // Both formats' loads are summed, so one number shows that a stray event asked for no new
        // ad of either kind.
        const int loads = sdk.interstitialLoads + sdk.rewardedLoads;
        c.fire(sdk);
        EXPECT_TRUE(
            game->Log().Contains(std::string("Ads: ") + c.warning + " with no ad request stored; ignored",
                                 engine::LogLevel::Warning));
        EXPECT_TRUE(stats.empty());
        EXPECT_EQ(sdk.interstitialLoads + sdk.rewardedLoads, loads);
    }
    // The interstitial's request is cleared when it ends: a second close finds none.
    CoolDown();
    RequestInterstitial();
    sdk.PlayInterstitial();
    // Drops what the real close logged, so the warning found below must come from the second one.
    game->Log().Clear();
    sdk.Fire(InterstitialAdEvent::Closed);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(game->Log().Contains("Ads: interstitial closed with no ad request stored; ignored",
                                     engine::LogLevel::Warning));
}

}  // namespace
}  // namespace unstack::testing
