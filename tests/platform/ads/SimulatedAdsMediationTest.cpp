/*
 * Drives the simulated ad network through a real engine and checks which events it reports, in
 * what order, when and with which error code, and which nodes it puts into the scene. A test
 * builds a Network from settings, asks for loads and shows, and steps frames, because answers are
 * delivered by frames and not inside the calls. The order load, wait for the answer, show, close
 * matters: a show with nothing loaded fails, and a ready ad blocks further loads until it is used
 * up. Chance is switched off by default, so a test turns on just the randomness it measures.
 */
#include "platform/ads/SimulatedAdsMediation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace unstack::platform {
namespace {

using engine::AdEventInfo;
using engine::InterstitialAdEvent;
using engine::RewardedAdEvent;

// Events can only be noticed at a frame, so the timing checks below allow one or two of these
// steps as tolerance.
constexpr float kFrame = 1.0f / 60.0f;
constexpr const char* kUnit = "0123456789abcdef";

// Settings where nothing happens by chance unless a test says so.
AdsSimulatorSettings Certain() {
    AdsSimulatorSettings s;
    s.interstitialFill = s.rewardedFill = 1.0;
    s.loadFailureRate = s.displayFailureRate = 0.0;
    // Equal bounds make the latency fixed. A quarter of a second is about 15 frames, so the
    // half-second runs that follow a load in the tests are enough for it to be answered.
    s.minLoadLatency = s.maxLoadLatency = 0.25f;
    // With no viewer, an ad stays up until the test closes it, taps its close button or unloads
    // its scene.
    s.simulatedViewer = false;
    s.adLength = 4.0f;
    // Less than adLength, which leaves a stretch from two to four seconds where an interstitial
    // may be closed although it is still playing.
    s.closeAfter = 2.0f;
    return s;
}

const char* Name(InterstitialAdEvent e) {
    // Indexed by the enumerator's value, so the order here must match the enum. An enumerator
    // added without a name here would shift the later names or read past the end.
    static const char* names[] = {"Loaded", "LoadFailed", "Displayed", "Clicked", "Closed", "DisplayFailed"};
    return names[static_cast<int>(e)];
}

const char* Name(RewardedAdEvent e) {
    // Not the interstitial order: RevenuePaid comes before Closed, so index 4 is "RevenuePaid"
    // here and "Closed" in the other table. The two cannot be merged.
    static const char* names[] = {"Loaded",      "LoadFailed", "Displayed",     "Clicked",
                                  "RevenuePaid", "Closed",     "DisplayFailed", "RewardReceived"};
    return names[static_cast<int>(e)];
}

// The network on an engine of its own, every event written down with the real time it came at.
struct Network {
    // Must be declared before sdk, which is constructed with a reference to it. Members are
    // destroyed in reverse, so the engine also outlives the network that uses it.
    engine::Engine engine{1};
    SimulatedAdsMediation sdk;
    // Note appends to events, times and codes together, so equal indexes belong to one event.
    // Tests that clear events but leave codes alone can afterwards rely only on the last entries
    // matching.
    std::vector<std::string> events;
    std::vector<float> times;
    std::vector<int> codes;

    // Subscribes to every event of both ad kinds, so an unexpected event shows up in the log and
    // fails an exact comparison. The handlers keep a pointer to this object, so a Network must
    // stay where it was built and not be copied or moved.
    explicit Network(AdsSimulatorSettings settings) : sdk(engine, std::move(settings)) {
        engine.SetScreen({540.0f, 960.0f}, 160.0f);
        // Relies on the enumerators running from 0 without gaps and on DisplayFailed being the
        // last one.
        for (int e = 0; e <= static_cast<int>(InterstitialAdEvent::DisplayFailed); ++e) {
            const auto event = static_cast<InterstitialAdEvent>(e);
            // The event is captured by value because the loop variable is gone by the time the
            // handler runs.
            sdk.AddInterstitialHandler(event, [this, event](const AdEventInfo& info) {
                Note(std::string("i.") + Name(event), info);
            });
        }
        for (int e = 0; e <= static_cast<int>(RewardedAdEvent::RewardReceived); ++e) {
            const auto event = static_cast<RewardedAdEvent>(e);
            sdk.AddRewardedHandler(event, [this, event](const AdEventInfo& info) {
                Note(std::string("r.") + Name(event), info);
            });
        }
    }
    void Note(std::string name, const AdEventInfo& info) {
        events.push_back(std::move(name));
        // Unscaled time keeps advancing when the time scale is 0, so latencies can be measured in
        // a paused game too.
        times.push_back(engine.GetClock().UnscaledTime());
        codes.push_back(info.errorCode);
    }
    void Run(float seconds) {
        // The small margin absorbs the rounding of repeated addition. Run(0.5f) should be 30
        // frames; without it, a sum that lands just under 0.5 would add a 31st.
        for (float t = 0.0f; t < seconds - 1e-4f; t += kFrame) engine.Frame(kFrame);
    }
    // Frames until `count` events have come (at most a minute).
    void RunUntil(std::size_t count) {
        // The count is the total since the last clear, so callers pass events.size() + 1 to wait
        // for one more. The cap of 3600 frames keeps a missing event from hanging the test; the
        // loop then ends quietly and the caller's own check has to catch it.
        for (int i = 0; i < 3600 && events.size() < count; ++i) engine.Frame(kFrame);
    }
};

TEST(SimulatedAdsMediation, LoadsFillAndFailAtTheirRatesAndRepeatForASeed) {
    // Plays 2000 loads with one seed and returns a letter for each: L for loaded, n for no fill, x
    // for another failure. Comparing two such strings compares whole runs, not just their totals.
    const auto run = [](std::uint64_t seed) -> std::string {
        AdsSimulatorSettings s = Certain();
        s.seed = seed;
        s.interstitialFill = 0.7;
        s.loadFailureRate = 0.1;
        s.minLoadLatency = 0.0f;
        s.maxLoadLatency = 0.05f;
        // Lets CloseAd succeed straight after the show, with no frames spent waiting for the ad to
        // play.
        s.closeAfter = 0.0f;
        Network net(s);
        std::string outcomes;
        for (int i = 0; i < 2000; ++i) {
            net.sdk.LoadInterstitial(kUnit);
            // One load gives exactly one answer, so after this wait the last event and the last
            // code both belong to this load.
            net.RunUntil(net.events.size() + 1);
            const bool loaded = net.events.back() == "i.Loaded";
            EXPECT_EQ(net.sdk.IsInterstitialReady(kUnit), loaded);
            outcomes += loaded ? 'L' : net.codes.back() == SimulatedAdsMediation::kNoFill ? 'n' : 'x';
            // Only showing uses a ready ad up and lets the next load run.
            if (loaded) {
                net.sdk.ShowInterstitial(kUnit);
                EXPECT_TRUE(net.sdk.CloseAd());
                // Displayed and Closed are still to be delivered. Left pending, they would be
                // taken for the answer to the next load.
                net.RunUntil(net.events.size() + 2);
            }
        }
        return outcomes;
    };
    const std::string first = run(42);
    const auto share = [&first](char c) {
        return static_cast<double>(std::count(first.begin(), first.end(), c)) /
               static_cast<double>(first.size());
    };
    // 2000 draws: three standard deviations are under 3 points for each share.
    EXPECT_NEAR(share('x'), 0.10, 0.03);
    // A load can miss its fill only if it did not fail first, so the shares multiply: 0.9 * 0.3 =
    // 0.27 for no fill and 0.9 * 0.7 = 0.63 for loaded.
    EXPECT_NEAR(share('n'), 0.90 * 0.30, 0.03);
    // At a share of 0.63 one standard deviation over 2000 draws is about 0.0108, so three are
    // about 0.032, hence the slightly wider bound.
    EXPECT_NEAR(share('L'), 0.90 * 0.70, 0.035);
    EXPECT_EQ(run(42), first) << "the same seed gives the same run";
    EXPECT_NE(run(43), first);
}

TEST(SimulatedAdsMediation, RatesOfNoneAndAllAreExact) {
    struct Case {
        double fill, loadFailure;
        const char* expected;  // every one of many loads ends so
    } cases[] = {
        {1.0, 0.0, "r.Loaded"},
        {0.0, 0.0, "r.LoadFailed"},
        {1.0, 1.0, "r.LoadFailed"},
    };
    for (const Case& c : cases) {
        AdsSimulatorSettings s = Certain();
        s.rewardedFill = c.fill;
        s.loadFailureRate = c.loadFailure;
        s.minLoadLatency = s.maxLoadLatency = 0.0f;
        s.closeAfter = 0.0f;
        Network net(s);
        // With rates of exactly 0 or 1 no tolerance applies: a single different outcome among the
        // 200 loads ends the test.
        for (int i = 0; i < 200; ++i) {
            net.sdk.LoadRewardedAd(kUnit);
            net.RunUntil(net.events.size() + 1);
            ASSERT_EQ(net.events.back(), c.expected) << "fill " << c.fill << ", failure " << c.loadFailure;
            if (net.events.back() == "r.Loaded") {
                net.sdk.ShowRewardedAd(kUnit);
                ASSERT_TRUE(net.sdk.CloseAd());
                net.RunUntil(net.events.size() + 2);
            }
        }
        // The case that fails has a fill rate of 1, so this code also shows that a load failure
        // wins over a certain fill.
        if (c.loadFailure > 0.0) {
            EXPECT_EQ(net.codes.back(), SimulatedAdsMediation::kNetworkError);
        } else if (c.fill == 0.0) {
            EXPECT_EQ(net.codes.back(), SimulatedAdsMediation::kNoFill);
        }
    }
}

// What pictures run with: the game may ask, but nothing ever shows.
TEST(SimulatedAdsMediation, QuietSettingsNeverShowAnAdOrABanner) {
    Network net(AdsSimulatorSettings::Quiet());
    engine::Scene& scene = net.engine.LoadScene("Game");
    net.sdk.CreateBanner("b", engine::BannerPosition::BottomCenter);
    net.sdk.ShowBanner("b");
    for (int i = 0; i < 50; ++i) {
        net.sdk.LoadInterstitial(kUnit);
        net.sdk.LoadRewardedAd(kUnit);
        // Waits for both answers, so the shows below are refused after their loads have ended and
        // not while they are under way.
        net.RunUntil(net.events.size() + 2);
        net.sdk.ShowInterstitial(kUnit);
        net.sdk.ShowRewardedAd(kUnit);
        net.RunUntil(net.events.size() + 2);
    }
    for (const std::string& event : net.events) {
        ASSERT_TRUE(event == "i.LoadFailed" || event == "r.LoadFailed" || event == "i.DisplayFailed" ||
                    event == "r.DisplayFailed")
            << event;
    }
    // Each round gives two failed loads and two failed displays, so 50 rounds make 200 events. A
    // silent request would lower the count.
    EXPECT_EQ(net.events.size(), 200u);
    // The banner was created and shown above, yet not even the network's root node may appear in
    // the scene.
    EXPECT_EQ(scene.Find("AdNetwork"), nullptr);
}

TEST(SimulatedAdsMediation, AnswersComeOnTheEnginesRealClockAndNeverInsideTheCall) {
    AdsSimulatorSettings s = Certain();
    s.minLoadLatency = s.maxLoadLatency = 1.5f;
    Network net(s);
    int started = 0;
    net.sdk.AddSdkInitializedHandler([&] { ++started; });
    net.sdk.InitializeSdk();
    net.sdk.LoadInterstitial(kUnit);
    EXPECT_EQ(started, 0);
    EXPECT_TRUE(net.events.empty());

    net.engine.GetClock().SetTimeScale(0.0f);  // a paused game: ads go on loading
    // A frame of zero length is enough for the start to be answered: it needs a frame to run, not
    // time to pass.
    net.engine.Frame(0.0f);
    EXPECT_EQ(started, 1);
    // 84 frames bring the clock to 1.4 seconds, just short of the 1.5 second latency. The 9 frames
    // further down take it to 1.55, past it.
    net.Run(1.4f);
    EXPECT_TRUE(net.events.empty());
    EXPECT_FALSE(net.sdk.IsInterstitialReady(kUnit));
    net.Run(0.15f);
    ASSERT_EQ(net.events, std::vector<std::string>{"i.Loaded"});
    EXPECT_NEAR(net.times.back(), 1.5f, 2 * kFrame);
    EXPECT_TRUE(net.sdk.IsInterstitialReady(kUnit));
    EXPECT_FALSE(net.sdk.IsInterstitialReady("another unit"));

    // A load while the ad waits changes nothing.
    net.sdk.LoadInterstitial(kUnit);
    // Longer than the latency, so a second load, had one been started, would have reported by now.
    net.Run(2.0f);
    EXPECT_EQ(net.events.size(), 1u);
}

TEST(SimulatedAdsMediation, LoadLatencyStaysWithinItsRange) {
    AdsSimulatorSettings s = Certain();
    s.minLoadLatency = 0.5f;
    s.maxLoadLatency = 2.0f;
    Network net(s);
    // Both start outside the possible range, so the first measurement replaces them.
    float shortest = 100.0f, longest = 0.0f;
    for (int i = 0; i < 40; ++i) {
        const float asked = net.engine.GetClock().UnscaledTime();
        net.sdk.LoadRewardedAd(kUnit);
        net.RunUntil(net.events.size() + 1);
        const float latency = net.times.back() - asked;
        shortest = std::min(shortest, latency);
        longest = std::max(longest, latency);
        net.sdk.ShowRewardedAd(kUnit);
        // Runs past the four-second ad, so closing is allowed and the events of playing it are
        // already in the log.
        net.Run(4.1f);
        ASSERT_TRUE(net.sdk.CloseAd());
        // Waits for Closed before the lists are cleared; otherwise it would arrive in the next
        // round and be timed as that round's load.
        net.RunUntil(net.events.size() + 1);
        net.events.clear();
        net.times.clear();
    }
    EXPECT_GE(shortest, 0.5f - kFrame);
    EXPECT_LE(longest, 2.0f + 2 * kFrame);
    // A constant latency would give a spread near zero, while the settings span 1.5 seconds.
    EXPECT_GT(longest - shortest, 0.5f) << "latencies are drawn, not fixed";
}

// What a shown ad reports, by what the simulated viewer does with it.
TEST(SimulatedAdsMediation, TheViewerWatchesClosesEarlyOrClicks) {
    struct Case {
        AdViewerAction action;
        bool rewarded;
        // Compared as a whole, so order counts and extra events fail. Only the rewarded ad that is
        // watched to its end earns RewardReceived; closing early or clicking gives none.
        std::vector<std::string> expected;
    } cases[] = {
        {AdViewerAction::Watch, false, {"i.Displayed", "i.Closed"}},
        {AdViewerAction::Watch, true, {"r.Displayed", "r.RewardReceived", "r.Closed"}},
        {AdViewerAction::CloseEarly, false, {"i.Displayed", "i.Closed"}},
        {AdViewerAction::CloseEarly, true, {"r.Displayed", "r.Closed"}},
        {AdViewerAction::Click, false, {"i.Displayed", "i.Clicked", "i.Closed"}},
        {AdViewerAction::Click, true, {"r.Displayed", "r.Clicked", "r.Closed"}},
    };
    for (const Case& c : cases) {
        // When the viewer acts is checked as a range, so each action is tried with several seeds
        // and not on one lucky run.
        for (std::uint64_t seed = 1; seed <= 5; ++seed) {
            AdsSimulatorSettings s = Certain();
            s.seed = seed;
            s.simulatedViewer = true;
            s.viewer = AdViewerOdds::Always(c.action);
            Network net(s);
            c.rewarded ? net.sdk.LoadRewardedAd(kUnit) : net.sdk.LoadInterstitial(kUnit);
            net.Run(0.5f);
            // Drops the Loaded event, so that the expected lists can begin with Displayed.
            net.events.clear();
            net.times.clear();
            const float shown = net.engine.GetClock().UnscaledTime();
            c.rewarded ? net.sdk.ShowRewardedAd(kUnit) : net.sdk.ShowInterstitial(kUnit);
            // Twice the length of the ad, which leaves room for the viewer to have closed it in
            // each case.
            net.Run(8.0f);
            SCOPED_TRACE(::testing::Message() << "action " << static_cast<int>(c.action) << ", rewarded "
                                              << c.rewarded << ", seed " << seed);
            EXPECT_EQ(net.events, c.expected);
            EXPECT_FALSE(net.sdk.IsShowingAd());
            // The last event is Closed in all the expected lists, so its time is the closing time.
            const float closedAfter = net.times.back() - shown;
            switch (c.action) {
                case AdViewerAction::Watch:
                    EXPECT_GE(closedAfter, s.adLength);
                    break;
                case AdViewerAction::CloseEarly:
                    EXPECT_GE(closedAfter, s.closeAfter - kFrame);
                    EXPECT_LT(closedAfter, s.adLength + kFrame);
                    break;
                case AdViewerAction::Click:
                    // Only an upper bound is asked for here; a click has no earliest time to
                    // respect in this test.
                    EXPECT_LT(closedAfter, s.adLength + kFrame);
                    break;
            }
        }
    }
}

TEST(SimulatedAdsMediation, AShowThatCannotPlayFailsItsDisplay) {
    AdsSimulatorSettings s = Certain();
    s.displayFailureRate = 1.0;
    Network net(s);
    net.sdk.ShowInterstitial(kUnit);  // nothing loaded
    net.engine.Frame(kFrame);
    ASSERT_EQ(net.events, std::vector<std::string>{"i.DisplayFailed"});
    // Display failures are certain in these settings, yet the code is kNotReady: a missing ad is
    // found before the chance of a display failure is considered.
    EXPECT_EQ(net.codes.back(), SimulatedAdsMediation::kNotReady);

    engine::Scene& scene = net.engine.LoadScene("Game");
    net.sdk.LoadRewardedAd(kUnit);
    net.Run(0.5f);
    net.sdk.ShowRewardedAd(kUnit);
    net.engine.Frame(kFrame);
    EXPECT_EQ(net.events.back(), "r.DisplayFailed");
    EXPECT_EQ(net.codes.back(), SimulatedAdsMediation::kDisplayError);
    EXPECT_FALSE(net.sdk.IsShowingAd());
    EXPECT_FALSE(net.sdk.IsRewardedAdReady(kUnit)) << "the failed ad is used up";
    EXPECT_EQ(scene.Find("AdNetwork/RewardedAd"), nullptr);
}

TEST(SimulatedAdsMediation, OneFullScreenAdAtATime) {
    Network net(Certain());
    net.engine.LoadScene("Game");
    net.sdk.LoadInterstitial(kUnit);
    net.sdk.LoadRewardedAd(kUnit);
    net.Run(0.5f);
    net.events.clear();
    net.sdk.ShowInterstitial(kUnit);
    // No frame runs between the two shows, so the interstitial has to claim the screen within its
    // own call, although its Displayed event comes later.
    net.sdk.ShowRewardedAd(kUnit);
    net.engine.Frame(kFrame);
    EXPECT_EQ(net.events, (std::vector<std::string>{"i.Displayed", "r.DisplayFailed"}));
    EXPECT_EQ(net.codes.back(), SimulatedAdsMediation::kAnotherAdShowing);
    EXPECT_FALSE(net.sdk.IsShowingRewarded());
    // Unlike a display failure, which uses the ad up, being turned away keeps the ad, and the
    // caller can show it later without a new load.
    EXPECT_TRUE(net.sdk.IsRewardedAdReady(kUnit)) << "turned away before it played, the video still waits";
}

// The banner, asked for before any scene runs, as the game does at start when consent is stored.
TEST(SimulatedAdsMediation, TheBannerShowsAtTheBottomOfTheRunningSceneWhenAskedFor) {
    // The second round repeats the same calls with a banner that does not fill and expects no node
    // at all.
    for (const bool fills : {true, false}) {
        AdsSimulatorSettings s = Certain();
        s.banner = fills;
        Network net(s);
        engine::LogCapture log;
        net.sdk.ShowBanner("b");  // not created yet
        EXPECT_TRUE(log.Contains("Ad network: show banner 'b' before creating it"));
        net.sdk.CreateBanner("b", engine::BannerPosition::BottomCenter);
        net.sdk.SetBannerBackgroundColor("b", 1.0f, 1.0f, 1.0f, 0.3f);
        net.engine.Frame(kFrame);
        // The show that came before the creation was only logged and is not remembered; a new
        // ShowBanner is needed.
        EXPECT_EQ(net.sdk.BannerNode(), nullptr) << "created, not shown";
        net.sdk.ShowBanner("b");
        net.engine.Frame(kFrame);
        // This request, made after creation, is remembered: the banner appears once a scene is
        // loaded, without another call.
        EXPECT_EQ(net.sdk.BannerNode(), nullptr) << "no scene to show it in";

        engine::Scene& scene = net.engine.LoadScene("Game");
        scene.CreateNode("Canvas").AddComponent<engine::Canvas>();
        net.engine.Frame(kFrame);
        // Good only while this scene holds the banner. After the next scene takes over, the node
        // has to be fetched again, as is done below.
        engine::Node* banner = net.sdk.BannerNode();
        EXPECT_EQ(net.sdk.BannerShown(), fills);
        if (!fills) {
            EXPECT_EQ(banner, nullptr);
            EXPECT_EQ(scene.Find("AdNetwork"), nullptr);
            continue;
        }
        ASSERT_NE(banner, nullptr);
        EXPECT_EQ(&banner->GetScene(), &scene);
        // A higher sort order than the game's canvas keeps the banner drawn above it.
        EXPECT_GT(engine::Canvas::Of(*banner)->sortOrder,
                  scene.Find("Canvas")->GetComponent<engine::Canvas>()->sortOrder);
        const engine::Rect rect = banner->GetComponent<engine::RectTransform>()->WorldRect();
        const engine::Rect screen = engine::Canvas::Of(*banner)->CanvasRect();
        EXPECT_FLOAT_EQ(rect.min.y, screen.min.y);
        EXPECT_FLOAT_EQ(rect.Width(), screen.Width());
        EXPECT_EQ(banner->GetComponent<engine::Image>()->color, engine::Vec4(1.0f, 1.0f, 1.0f, 0.3f));

        // A scene that takes over gets the banner too; the network keeps one.
        engine::Scene& next = net.engine.LoadScene("Next");
        // The banner moves during a frame, not inside LoadScene, so one has to run before looking
        // for it.
        net.engine.Frame(kFrame);
        ASSERT_NE(net.sdk.BannerNode(), nullptr);
        EXPECT_EQ(&net.sdk.BannerNode()->GetScene(), &next);
        EXPECT_EQ(scene.Find("AdNetwork/Banner"), nullptr);
    }
}

// Gives the centre of a node in screen coordinates, which pointer input takes, converting from the
// node's canvas space. The node must have a RectTransform and sit under a Canvas, since neither is
// checked.
engine::Vec2 ScreenPoint(const engine::Node& node) {
    const auto* canvas = engine::Canvas::Of(node);
    const engine::Vec2 centre = node.GetComponent<engine::RectTransform>()->WorldRect().Center();
    return canvas->CanvasToScreen(centre, canvas->ScreenSize());
}

TEST(SimulatedAdsMediation, ATapOnTheCloseButtonEndsTheAdOnceClosingIsAllowed) {
    Network net(Certain());
    engine::Scene& scene = net.engine.LoadScene("Game");
    // The game's own button right under where the ad's close button will be.
    engine::Node& canvas = scene.CreateNode("Canvas");
    canvas.AddComponent<engine::Canvas>();
    canvas.AddComponent<engine::RectTransform>().Stretch();
    engine::Node& gameButton = canvas.CreateChild("Pause");
    auto& rect = gameButton.AddComponent<engine::RectTransform>();
    // Covers the whole canvas, so a tap at any point reaches this button unless the ad takes it.
    // That makes gameTaps a detector for taps leaking through.
    rect.Stretch();
    gameButton.AddComponent<engine::Image>();
    int gameTaps = 0;
    gameButton.AddComponent<engine::Button>().AddListener([&] { ++gameTaps; });

    net.sdk.LoadInterstitial(kUnit);
    net.Run(0.5f);
    net.events.clear();
    net.sdk.ShowInterstitial(kUnit);
    net.Run(0.5f);
    engine::Node* view = net.sdk.AdViewNode();
    ASSERT_NE(view, nullptr);
    engine::Node& close = *view->Find("Close");
    // Measured while the button is still hidden, and kept as a plain point, so the last tap can
    // use it after the view is gone.
    const engine::Vec2 at = ScreenPoint(close);
    const auto tap = [&] {
        // Press and release are both queued before the frame that handles them, so one call is one
        // complete tap.
        net.engine.Input().PointerDown(0, at);
        net.engine.Input().PointerUp(0, at);
        net.engine.Frame(kFrame);
    };

    tap();  // the close button is not there yet: the backdrop takes the tap
    EXPECT_FALSE(close.ActiveSelf());
    engine::Node& wait = *view->Find("Wait");
    EXPECT_TRUE(wait.ActiveSelf());
    // 30 frames and the tap's own frame make about 0.52 seconds, leaving 1.48 of the two; the
    // label rounds up to 2.
    EXPECT_EQ(wait.Find("Seconds")->GetComponent<engine::Label>()->text, "2");
    EXPECT_TRUE(net.sdk.IsShowingAd());
    EXPECT_EQ(gameTaps, 0) << "nothing beneath the ad hears a tap";
    EXPECT_FALSE(net.sdk.CloseAd());

    // About 0.52 + 1.6 = 2.12 seconds have been played after this, so closing is allowed while the
    // four-second ad still runs.
    net.Run(1.6f);  // past two seconds
    ASSERT_TRUE(close.ActiveSelf());
    EXPECT_FALSE(wait.ActiveSelf());
    // Ends the ad and takes its view away, so view, close and wait must not be used after this.
    tap();
    EXPECT_EQ(net.events, (std::vector<std::string>{"i.Displayed", "i.Closed"}));
    EXPECT_FALSE(net.sdk.IsShowingAd());
    EXPECT_EQ(net.sdk.AdViewNode(), nullptr);
    EXPECT_EQ(gameTaps, 0);
    tap();
    EXPECT_EQ(gameTaps, 1) << "with the ad gone the game takes taps again";
}

TEST(SimulatedAdsMediation, TheViewShowsTheAdPlaying) {
    Network net(Certain());
    engine::Scene& scene = net.engine.LoadScene("Game");
    net.sdk.LoadRewardedAd(kUnit);
    net.Run(0.5f);
    net.sdk.ShowRewardedAd(kUnit);
    net.Run(1.0f);
    engine::Node* view = scene.Find("AdNetwork/RewardedAd");
    ASSERT_NE(view, nullptr);
    // These pointers are read again after more frames, so the view has to update its nodes in
    // place and not rebuild them.
    const auto* bar = view->Find("Card/Progress")->GetComponent<engine::Image>();
    const auto* countdown = view->Find("Card/Countdown")->GetComponent<engine::Label>();
    // One second of a four-second ad is a quarter of the bar, with three seconds left to count
    // down. The tolerance of 0.02 is 0.08 seconds, about five frames.
    EXPECT_NEAR(bar->fillAmount, 0.25f, 0.02f);
    EXPECT_EQ(countdown->text, "Reward in 3");
    // The total is now 4.1 seconds, past the end of the ad; the bar has to stop at 1 and not grow
    // to 1.025.
    net.Run(3.1f);
    EXPECT_NEAR(bar->fillAmount, 1.0f, 1e-6f);
    EXPECT_EQ(countdown->text, "Reward earned");
    EXPECT_TRUE(view->Find("Close")->ActiveSelf());

    // The player taps the ad itself: the click is reported and the ad plays on.
    net.events.clear();
    EXPECT_TRUE(net.sdk.ClickAd());
    net.engine.Frame(kFrame);
    EXPECT_EQ(net.events, std::vector<std::string>{"r.Clicked"});
    EXPECT_TRUE(net.sdk.IsShowingAd());
}

TEST(SimulatedAdsMediation, AnAdWhoseSceneGoesAwayCloses) {
    Network net(Certain());
    engine::Scene& scene = net.engine.LoadScene("Game");
    net.sdk.LoadInterstitial(kUnit);
    net.Run(0.5f);
    net.events.clear();
    net.sdk.ShowInterstitial(kUnit);
    net.engine.Frame(kFrame);
    // Nobody closes the ad and only about a tenth of a second passes, far less than the two
    // seconds closing needs. Closed can therefore only come from the loss of the scene, and a
    // caller waiting for that event still gets it.
    net.engine.UnloadScene(scene);
    net.Run(0.1f);
    EXPECT_EQ(net.events, (std::vector<std::string>{"i.Displayed", "i.Closed"}));
    EXPECT_FALSE(net.sdk.IsShowingAd());
}

}  // namespace
}  // namespace unstack::platform
