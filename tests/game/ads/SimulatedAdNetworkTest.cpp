#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/di/DiContainer.h"
#include "engine/scene/Node.h"
#include "game/ads/AdsService.h"
#include "game/data/GameMeta.h"
#include "game/data/GamePrefs.h"
#include "game/signals/AdsSignals.h"
#include "game/signals/StatisticsSignals.h"
#include "platform/ads/SimulatedAdsMediation.h"
#include "tests/support/GameHarness.h"

// The game's ads service over the simulated network, as the desktop and headless games run it.
namespace unstack::testing {
namespace {

constexpr float kFrame = 1.0f / 30.0f;

GameHarness::Options WithNetwork(const platform::AdsSimulatorSettings& settings) {
    GameHarness::Options options;
    options.prepareStore = [](engine::KeyValueStore& store) {
        store.SetInt(GamePrefs::LEVEL, 7);
        store.SetInt(AdsService::HAS_CONSENT_KEY, 1);
    };
    options.configure = [](GameMeta& meta) {
        meta.TimedLevels = false;
        meta.InGameInterstitialEnabled = false;
        // Only the network decides whether an interstitial shows.
        meta.InterstitialTimeOut = 0;
        meta.RewardedTimeOut = 0;
    };
    options.installProject = [settings](engine::DiContainer& project) {
        project.BindSingle<engine::IAdsMediation>([settings](engine::DiContainer& c) {
            return std::make_unique<platform::SimulatedAdsMediation>(c.Resolve<engine::Engine>(), settings);
        });
    };
    return options;
}

// A few hundred requests of both kinds against a network that fails in every way it can, each
// waited for until it ends. Returns the run as text: each request's callbacks, then every
// statistics signal, so two runs can be compared.
struct Session {
    std::string trace;
    std::vector<int> callbacks;  // by request, how many of its callbacks ran
    std::map<std::string, int> stats;
};

Session PlaySession(std::uint64_t seed, int requests) {
    platform::AdsSimulatorSettings settings;
    settings.seed = seed;
    settings.interstitialFill = 0.7;
    settings.rewardedFill = 0.6;
    settings.minLoadLatency = 0.2f;
    settings.maxLoadLatency = 1.5f;
    settings.loadFailureRate = 0.15;
    settings.displayFailureRate = 0.15;
    settings.viewer = {0.5, 0.3, 0.2};
    settings.adLength = 1.0f;
    settings.closeAfter = 0.4f;
    GameHarness game(WithNetwork(settings));

    Session session;
    session.callbacks.assign(static_cast<std::size_t>(requests), 0);
    auto& bus = game.Project().Bus();
    const auto record = [&](auto tag, const char* name) {
        using S = typename decltype(tag)::type;
        bus.Subscribe<S>(std::function<void(const S&)>([&session, name](const S& s) {
            const std::string line = std::string(name) + " " + std::string(ToString(s.result));
            ++session.stats[line];
            session.trace += line + "\n";
        }));
    };
    record(std::type_identity<StatisticsInterstitialAdsAvailable>{}, "InterstitialAvailable");
    record(std::type_identity<StatisticsInterstitialAdsStarted>{}, "InterstitialStarted");
    record(std::type_identity<StatisticsInterstitialAdsWatched>{}, "InterstitialWatched");
    record(std::type_identity<StatisticsRewardedAdsAvailable>{}, "RewardedAvailable");
    record(std::type_identity<StatisticsRewardedAdsStarted>{}, "RewardedStarted");
    record(std::type_identity<StatisticsRewardedAdsWatched>{}, "RewardedWatched");

    for (int r = 0; r < requests; ++r) {
        int& calls = session.callbacks[static_cast<std::size_t>(r)];
        const auto note = [&session, &calls, r](const char* what) {
            ++calls;
            session.trace += std::to_string(r) + " " + what + "\n";
        };
        if (r % 3 == 0) {
            bus.Fire(ShowInterstitialAdsSignal(
                InterstitialAdsAction(InterstitialAdsPlacement::win, [note] { note("complete"); })));
        } else {
            bus.Fire(ShowRewardedAdsSignal(RewardedAdsAction(
                RewardedAdsPlacement::add_coins, [note] { note("reward"); }, [note] { note("no reward"); })));
        }
        for (int frame = 0; frame < 600 && calls == 0; ++frame) game.Frame(kFrame);
        // Gaps of different lengths between requests, so loads end both before and after them.
        game.Advance(0.3f + 0.4f * static_cast<float>(r % 4), kFrame);
    }
    game.Advance(5.0f, kFrame);  // nothing late may arrive
    return session;
}

TEST(SimulatedAdNetwork, EveryRequestEndsInExactlyOneCallbackAcrossMixedOutcomes) {
    const Session session = PlaySession(5, 300);
    for (std::size_t r = 0; r < session.callbacks.size(); ++r) {
        EXPECT_EQ(session.callbacks[r], 1) << "request " << r;
    }
    // Every way a request can end happened at least once.
    const auto seen = [&session](const std::string& line) {
        const auto it = session.stats.find(line);
        return it == session.stats.end() ? 0 : it->second;
    };
    for (const char* line :
         {"InterstitialAvailable success", "InterstitialStarted start", "InterstitialStarted fail",
          "InterstitialWatched watched", "RewardedAvailable success", "RewardedAvailable not_available",
          "RewardedStarted start", "RewardedStarted fail", "RewardedWatched watched",
          "RewardedWatched clicked", "RewardedWatched canceled"}) {
        EXPECT_GT(seen(line), 0) << line;
    }
    // An interstitial with none ready ends behind the gate, without a statistics signal.
    EXPECT_LT(seen("InterstitialAvailable success"), 100);
    // The service's own account agrees with the network's: every video that started was closed.
    EXPECT_EQ(
        seen("RewardedStarted start"),
        seen("RewardedWatched watched") + seen("RewardedWatched clicked") + seen("RewardedWatched canceled"));
    EXPECT_EQ(seen("InterstitialStarted start"), seen("InterstitialWatched watched"));
}

TEST(SimulatedAdNetwork, TheSameSeedPlaysTheSameRun) {
    const Session first = PlaySession(11, 60);
    EXPECT_EQ(PlaySession(11, 60).trace, first.trace);
    EXPECT_NE(PlaySession(12, 60).trace, first.trace);
}

// Consent stored: the game asks for the banner at start, before its scene exists; it shows once
// the scene runs.
TEST(SimulatedAdNetwork, TheBannerFollowsTheGameSceneAtStart) {
    platform::AdsSimulatorSettings settings;
    GameHarness game(WithNetwork(settings));
    game.Frame();
    auto& network =
        dynamic_cast<platform::SimulatedAdsMediation&>(game.Project().Resolve<engine::IAdsMediation>());
    ASSERT_TRUE(network.BannerShown());
    ASSERT_NE(network.BannerNode(), nullptr);
    EXPECT_EQ(&network.BannerNode()->GetScene(), &game.Scene());
}

}  // namespace
}  // namespace unstack::testing
