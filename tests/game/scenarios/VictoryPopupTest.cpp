#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/ads/AdsService.h"
#include "game/data/ChestType.h"
#include "game/data/GameDataModel.h"
#include "game/data/GameMeta.h"
#include "game/data/GamePrefs.h"
#include "game/data/StarsChestModel.h"
#include "game/data/StarsChestSettings.h"
#include "game/level/GameController.h"
#include "game/popups/ChestPopup.h"
#include "game/popups/LevelChestContainer.h"
#include "game/popups/MultiplyContainer.h"
#include "game/popups/PausePopup.h"
#include "game/popups/PopupsManager.h"
#include "game/popups/VictoryPopup.h"
#include "game/signals/AdsSignals.h"
#include "game/signals/CubeSignals.h"
#include "tests/support/FakeAdsMediation.h"
#include "tests/support/GameHarness.h"

namespace unstack::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr const char* kPath = "Canvas/Popups/VictoryPopup/";

// The state a test starts from. By default the stars chest is empty and holds 20, no level-chest
// bar is full, no video is ready and the pause popup stands in for the chest popup.
struct Start {
    std::int32_t stored = 0;  // stars in the chest
    std::int32_t chestSize = 20;
    // The bars are Bar0 to Bar4, so this is also the index of the bar the next win fills: 1 fills
    // Bar1, and 4 fills the last one and completes the level chest.
    std::int32_t gift = 0;   // full level-chest bars
    // Decides the way on: with a video the popup ends on NextLevel and the multiply button,
    // without one on SecondNextLevel alone.
    bool video = false;      // a rewarded video is loaded
    bool realChest = false;  // the scene's own chest popup, not the stand-in
};

// The game at level 3 with one stars chest of a known size, the real ads service over the
// scripted SDK, and the chest popup stood in for by the pause popup unless the real one is asked for
// (the victory popup only needs a popup that opens above it and closes). Recorded in order: level signals,
// video requests, chests opened, the unpause.
struct Win {
    // Options runs while the game member is being built, so it may touch only its argument and
    // sdk, which is already constructed. The subscriptions have to wait for the body, when the
    // scene's bus and the event lists exist.
    explicit Win(Start start) : game(Options(start)) {
        sdk.ReportInitialized();
        if (start.video) sdk.FinishRewardedLoad(true);
        engine::SignalBus& bus = game.SceneScope().Bus();
        bus.Subscribe<LevelCompleteSignal>(std::function<void(const LevelCompleteSignal&)>(
            [this](const LevelCompleteSignal&) { events.push_back("LevelComplete"); }));
        bus.Subscribe<StartGameSignal>(std::function<void(const StartGameSignal&)>(
            [this](const StartGameSignal&) { events.push_back("StartGame"); }));
        bus.Subscribe<ChangePauseSignal>(
            std::function<void(const ChangePauseSignal&)>([this](const ChangePauseSignal& s) {
                // Only the unpause is recorded; a signal that sets the pause leaves no entry.
                if (!s.value) events.push_back("pause:0");
            }));
        bus.Subscribe<ShowInterstitialAdsSignal>(std::function<void(const ShowInterstitialAdsSignal&)>(
            [this](const ShowInterstitialAdsSignal& s) { interstitials.push_back(s.Action.Placement); }));
        bus.Subscribe<ShowRewardedAdsSignal>(
            std::function<void(const ShowRewardedAdsSignal&)>([this](const ShowRewardedAdsSignal& s) {
                events.push_back("video:" + std::string(ToString(s.Action.placement)));
            }));
        victory = game.Scene().FindComponent<VictoryPopup>();
        if (!start.realChest) {
            // The replacement records which chest was asked for and returns the popup it opened.
            // Hiding that popup is then how a test closes the chest.
            victory->OpenChest = [this](ChestType type) -> Popup* {
                events.push_back("chest:" + std::string(ToString(type)));
                return game.Popups().Show<PausePopup>();
            };
        }
    }

    GameHarness::Options Options(Start start) {
        GameHarness::Options options;
        options.installProject = [this](engine::DiContainer& project) {
            project.BindInstance<engine::IAdsMediation>(sdk);
        };
        options.prepareStore = [start](engine::KeyValueStore& store) {
            store.SetInt(GamePrefs::LEVEL, 3);
            store.SetInt(GamePrefs::GIFT_PROGRESS, start.gift);
            store.SetInt(StarsChestModel::STARS_CHEST_VALUE, start.stored);
            store.SetInt(StarsChestModel::STARS_CHEST_SETTINGS_ID, 1);
            store.SetInt(AdsService::HAS_CONSENT_KEY, 1);
        };
        options.configure = [start](GameMeta& meta) {
            meta.StarsChests = {std::make_shared<StarsChestSettings>(1, start.chestSize),
                                std::make_shared<StarsChestSettings>(2, 30)};
            meta.TimedLevels = false;
            meta.InGameInterstitialEnabled = false;
        };
        return options;
    }

    // The level is won with `stars`, as the level flow opens the popup.
    void WinWith(std::int32_t stars) {
        // Setup must follow Show, and the times in the tests count from Setup. A failed ASSERT
        // here leaves only this method, not the calling test. Events are cleared at the end so
        // that a test sees only what the win itself brings about.
        events.clear();
        ASSERT_EQ(game.Popups().Show<VictoryPopup>(), victory);
        victory->Setup(stars);
        events.clear();  // the pause
    }

    engine::Node* At(const std::string& path) { return game.Scene().Find(kPath + path); }
    bool Shown(const std::string& path) {
        engine::Node* node = At(path);
        return node != nullptr && node->ActiveInHierarchy();
    }
    std::string Text(const std::string& path) {
        engine::Node* node = At(path);
        auto* label = node != nullptr ? node->GetComponent<engine::Label>() : nullptr;
        return label != nullptr ? label->text : "<none>";
    }
    // The -1 for a missing bar lies outside the 0 to 1 the tests expect, so it can't pass for an
    // empty bar.
    float Fill(const std::string& path) {
        engine::Node* node = At(path + "/Fill");
        auto* image = node != nullptr ? node->GetComponent<engine::Image>() : nullptr;
        return image != nullptr ? image->fillAmount : -1.0f;
    }
    StarsChestModel& Chest() { return game.Project().Resolve<StarsChestModel>(); }
    // Reads the saved value, not the model's, so the tests can tell when a change was written. The
    // -99 shows that the key was never stored.
    std::int32_t StoredStars() { return game.Store().GetInt(StarsChestModel::STARS_CHEST_VALUE, -99); }
    std::int32_t StoredGift() { return game.Store().GetInt(GamePrefs::GIFT_PROGRESS, -99); }

    FakeAdsMediation sdk;  // before the game, which holds it
    GameHarness game;
    VictoryPopup* victory = nullptr;
    std::vector<std::string> events;
    // Recorded apart: the ads service, subscribed first, completes an interstitial it may not show
    // before this record sees the request.
    std::vector<InterstitialAdsPlacement> interstitials;
};

constexpr float kFrame = 1.0f / 60.0f;

// Plays frames up to `seconds` after Setup; `frames` counts the frames played so far.
void PlayTo(Win& w, int& frames, float seconds) {
    // The count carries over between calls, so seconds is measured from Setup and not from the
    // last call. The tolerance keeps rounding from adding a frame: for 0.65 it stops at frame 39,
    // which is exactly 39/60, even if the product comes out slightly low. For 0.28 it stops at
    // frame 17, about 0.283 seconds.
    while (static_cast<float>(frames) * kFrame < seconds - 1e-4f) {
        w.game.Frame(kFrame);
        ++frames;
    }
}

TEST(VictoryPopup, AWinWithNoChestFillsABarThenFliesTheStarsThenOffersTheWayOnOnTime) {
    Win w({.stored = 0, .chestSize = 20, .gift = 1});
    w.WinWith(5);
    EXPECT_EQ(w.Text("StarsText"), "5");
    EXPECT_EQ(w.Text("StarChestContainer/Value"), "0/20");
    EXPECT_FLOAT_EQ(w.Fill("LevelChestContainer/Bar0"), 1.0f);
    EXPECT_FLOAT_EQ(w.Fill("LevelChestContainer/Bar1"), 0.0f);
    EXPECT_FALSE(w.Shown("MultiplyContainer"));  // no video
    EXPECT_FALSE(w.Shown("PrizeDescription"));
    EXPECT_FALSE(w.Shown("NextLevel"));
    EXPECT_FALSE(w.Shown("SecondNextLevel"));

    int t = 0;
    PlayTo(w, t, 0.28f);
    EXPECT_FLOAT_EQ(w.Fill("LevelChestContainer/Bar1"), 0.0f);
    PlayTo(w, t, 0.65f);
    EXPECT_GT(w.Fill("LevelChestContainer/Bar1"), 0.2f);
    EXPECT_LT(w.Fill("LevelChestContainer/Bar1"), 0.95f);
    // The win was stored as it came, all of it: the bar fills and the stars fly to show it.
    EXPECT_EQ(w.StoredGift(), 2);
    EXPECT_EQ(w.StoredStars(), 5);
    EXPECT_EQ(w.game.Store().GetInt(GamePrefs::LEVEL, -99), 4);
    EXPECT_EQ(w.game.Model().Level(), 3);  // still the won level until the player moves on
    PlayTo(w, t, 1.04f);
    EXPECT_FLOAT_EQ(w.Fill("LevelChestContainer/Bar1"), 1.0f);
    EXPECT_EQ(w.StoredGift(), 2);
    EXPECT_EQ(w.StoredStars(), 5);
    EXPECT_TRUE(w.game.Log().Contains("ProcessLevelChest complete"));

    PlayTo(w, t, 1.6f);
    EXPECT_NE(w.Text("StarChestContainer/Value"), "0/20");
    EXPECT_NE(w.Text("StarChestContainer/Value"), "5/20");  // still counting
    PlayTo(w, t, 2.77f);
    EXPECT_EQ(w.Text("StarChestContainer/Value"), "5/20");
    EXPECT_FLOAT_EQ(w.Fill("StarChestContainer/Bar"), 0.25f);
    EXPECT_FALSE(w.Shown("SecondNextLevel"));
    EXPECT_FALSE(w.game.Log().Contains("Animation complete!"));
    PlayTo(w, t, 2.84f);
    EXPECT_TRUE(w.game.Log().Contains("Animation complete!"));
    EXPECT_TRUE(w.Shown("SecondNextLevel"));
    EXPECT_FALSE(w.Shown("NextLevel"));
    EXPECT_FALSE(w.Shown("MultiplyContainer"));
    EXPECT_EQ(w.At("FlyingStars")->ChildCount(), 0u);  // every copy is gone
    EXPECT_THAT(w.events, IsEmpty());

    ASSERT_TRUE(w.game.Press(std::string(kPath) + "SecondNextLevel"));
    EXPECT_THAT(w.events, ElementsAre("LevelComplete", "StartGame", "pause:0"));
    EXPECT_THAT(w.interstitials, ElementsAre(InterstitialAdsPlacement::win));
    EXPECT_FALSE(w.game.Popups().IsShowed<VictoryPopup>());
    EXPECT_EQ(w.game.Model().Level(), 4);
    EXPECT_EQ(w.StoredStars(), 5);
}

TEST(VictoryPopup, ACompleteChestOpensItsChestPopupAndTheWinGoesOnOnlyAfterALevelChestCloses) {
    struct Case {
        const char* name;
        Start start;
        bool levelChest;
        bool starChest;
    };
    const std::vector<Case> cases = {
        {"fifth level-chest bar", {.stored = 0, .chestSize = 20, .gift = 4, .video = true}, true, false},
        {"full stars chest", {.stored = 18, .chestSize = 20, .gift = 2, .video = true}, false, true},
        {"both chests", {.stored = 18, .chestSize = 20, .gift = 4, .video = true}, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Win w(c.start);
        w.WinWith(5);
        // A win that fills the stars chest offers its prize, not the multiplier.
        EXPECT_EQ(w.Shown("PrizeDescription"), c.starChest);
        EXPECT_EQ(w.Shown("MultiplyContainer"), !c.starChest);
        w.game.Advance(1.05f, kFrame);

        if (c.levelChest) {
            EXPECT_THAT(w.events, ElementsAre("chest:LEVEL_CHEST"));
            EXPECT_EQ(w.StoredGift(), 0);
            ASSERT_TRUE(w.game.Popups().IsTop<PausePopup>());
            // Under the chest popup the win waits: no star flies until it closes (they were
            // stored with the win).
            w.game.Advance(4.0f, kFrame);
            EXPECT_EQ(w.Text("StarChestContainer/Value"), std::to_string(c.start.stored) + "/20");
            EXPECT_FLOAT_EQ(w.Fill("LevelChestContainer/Bar4"), 1.0f);
            w.events.clear();
            w.game.Popups().Hide<PausePopup>();
            for (int i = 0; i < 5; ++i)
                EXPECT_FLOAT_EQ(w.Fill("LevelChestContainer/Bar" + std::to_string(i)), 0.0f);
        } else {
            EXPECT_EQ(w.StoredGift(), c.start.gift + 1);
        }
        EXPECT_EQ(w.StoredStars(), c.start.stored + 5);
        w.game.Advance(1.85f, kFrame);

        if (c.starChest) {
            EXPECT_THAT(w.events, ElementsAre("chest:STAR_CHEST"));
            EXPECT_EQ(w.StoredStars(), 0);  // a new chest
            EXPECT_EQ(w.Chest().GetValue(), 0);
            EXPECT_FALSE(w.game.Popups().IsShowed<VictoryPopup>());
            EXPECT_TRUE(w.game.Popups().IsTop<PausePopup>());
            EXPECT_EQ(w.game.Model().Level(), 3);  // the chest popup ends the level
        } else {
            EXPECT_THAT(w.events, IsEmpty());
            EXPECT_TRUE(w.game.Popups().IsTop<VictoryPopup>());
            EXPECT_TRUE(w.Shown("NextLevel"));  // a video is ready
            EXPECT_FALSE(w.Shown("SecondNextLevel"));
            EXPECT_TRUE(w.Shown("MultiplyContainer/MultiplyButton"));
        }
    }
}

// Uses the scene's own chest popup to check that both chests go through it in turn. The starting
// numbers complete both: the fifth bar, and 18 + 5 stars against 20.
TEST(VictoryPopup, BothChestsOpenInTheRealChestPopupTheLevelChestFirstAndTheStarsChestEndsTheLevel) {
    Win w({.stored = 18, .chestSize = 20, .gift = 4, .realChest = true});
    w.WinWith(5);
    w.game.Advance(1.05f, kFrame);
    ASSERT_TRUE(w.game.Popups().IsTop<ChestPopup>());
    auto* chest = w.game.Scene().FindComponent<ChestPopup>();
    ASSERT_NE(chest->CurrentChestSettings, nullptr);
    EXPECT_EQ(chest->CurrentChestSettings->Type, ChestType::LEVEL_CHEST);

    // The receive button answers only after the popup's own delays, so the wait is built from its
    // constants with a small margin.
    w.game.Advance(ChestPopup::kButtonsAt + ChestPopup::kReceiveDelay + 0.1f, kFrame);
    ASSERT_TRUE(w.game.Press("Canvas/Popups/ChestPopup/ReceiveBtn"));
    // A level chest does not end the level: the win goes on under the victory popup.
    EXPECT_THAT(w.events, IsEmpty());
    ASSERT_TRUE(w.game.Popups().IsTop<VictoryPopup>());
    EXPECT_FLOAT_EQ(w.Fill("LevelChestContainer/Bar4"), 0.0f);
    EXPECT_EQ(w.StoredStars(), 23);

    w.game.Advance(1.85f, kFrame);
    ASSERT_TRUE(w.game.Popups().IsTop<ChestPopup>());
    EXPECT_FALSE(w.game.Popups().IsShowed<VictoryPopup>());
    // The same popup object serves both chests, so the pointer found earlier now shows the
    // settings of the second one.
    EXPECT_EQ(chest->CurrentChestSettings->Type, ChestType::STAR_CHEST);
    EXPECT_EQ(w.StoredStars(), 0);

    w.game.Advance(ChestPopup::kButtonsAt + ChestPopup::kReceiveDelay + 0.1f, kFrame);
    ASSERT_TRUE(w.game.Press("Canvas/Popups/ChestPopup/ReceiveBtn"));
    // Receiving the stars chest is what ends the level here, with the same signals in the same
    // order as a press on the next-level button.
    EXPECT_THAT(w.events, ElementsAre("LevelComplete", "StartGame", "pause:0"));
    EXPECT_EQ(w.game.Model().Level(), 4);
}

// Runs until the arrow stands over the zone worth `multiplier`.
bool SwingTo(Win& w, std::int32_t multiplier) {
    // The multiplier is read before a frame is played, so an arrow already over the zone counts at
    // once. The limit of 600 frames is ten seconds, or about five full swings, after which the
    // caller's ASSERT fails instead of the loop running for ever.
    for (int i = 0; i < 600; ++i) {
        if (w.victory->MultiplyContainer->CurrentMultiplier == multiplier) return true;
        w.game.Frame(kFrame);
    }
    return false;
}

// The win alone must leave the chest short, as 10 + 4 = 14 of 20 does, or the multiplier would not
// be offered. Zone 3 then adds 4 x 3 = 12 for a total of 26, which fills it.
TEST(VictoryPopup, TheMultiplierPaysStarsTimesItsZoneOnTopOfTheWinAndFillsTheChest) {
    Win w({.stored = 10, .chestSize = 20, .gift = 0, .video = true});
    w.WinWith(4);
    EXPECT_TRUE(w.Shown("MultiplyContainer"));
    EXPECT_FALSE(w.Shown("MultiplyContainer/MultiplyButton"));
    w.game.Advance(2.85f, kFrame);
    EXPECT_EQ(w.StoredStars(), 14);
    EXPECT_EQ(w.Text("StarChestContainer/Value"), "14/20");
    ASSERT_TRUE(w.Shown("NextLevel"));
    ASSERT_TRUE(w.Shown("MultiplyContainer/MultiplyButton"));

    ASSERT_TRUE(SwingTo(w, 3));
    ASSERT_TRUE(w.game.Press(std::string(kPath) + "MultiplyContainer/MultiplyButton"));
    EXPECT_THAT(w.events, ElementsAre("video:multiply_stars"));
    EXPECT_FALSE(w.Shown("NextLevel"));
    // The arrow has stopped and the button no longer answers.
    const float x = w.victory->MultiplyContainer->Arrow->LocalPosition().x;
    w.game.Advance(0.5f, kFrame);
    EXPECT_FLOAT_EQ(w.victory->MultiplyContainer->Arrow->LocalPosition().x, x);
    // The result of this press is left unchecked; what counts is that no second video request is
    // recorded.
    w.game.Press(std::string(kPath) + "MultiplyContainer/MultiplyButton");
    EXPECT_THAT(w.events, ElementsAre("video:multiply_stars"));  // asked once

    w.sdk.PlayRewarded(/*clicked=*/true, /*rewarded=*/true);
    EXPECT_EQ(w.StoredStars(), 26);  // 14 + 4 x 3, stored before they fly
    // Caught while the count is still running from 14 to 26. The two waits add up to the 1.85
    // seconds the flight and count are given.
    w.game.Advance(1.0f, kFrame);
    EXPECT_NE(w.Text("StarChestContainer/Value"), "14/20");
    EXPECT_NE(w.Text("StarChestContainer/Value"), "26/20");
    // Cleared late, so the check below also shows that the chest opens in the last part of the
    // wait and that no level signal comes with it.
    w.events.clear();
    w.game.Advance(0.85f, kFrame);
    EXPECT_EQ(w.Text("StarChestContainer/Value"), "26/20");
    // Over the size: the chest opens and a new one starts.
    EXPECT_THAT(w.events, ElementsAre("chest:STAR_CHEST"));
    EXPECT_EQ(w.StoredStars(), 0);
    EXPECT_FALSE(w.game.Popups().IsShowed<VictoryPopup>());
    EXPECT_EQ(w.game.Model().Level(), 3);
}

// The win stores 4 stars and zone 5 adds 4 x 5 = 20, which makes 24 of 100. No chest opens, so the
// level ends by itself once the stars have landed, with no further press.
TEST(VictoryPopup, MultipliedStarsShortOfTheChestEndTheLevelAfterTheInterstitial) {
    Win w({.stored = 0, .chestSize = 100, .gift = 0, .video = true});
    w.WinWith(4);
    w.game.Advance(2.85f, kFrame);
    ASSERT_TRUE(SwingTo(w, 5));
    ASSERT_TRUE(w.game.Press(std::string(kPath) + "MultiplyContainer/MultiplyButton"));
    w.sdk.PlayRewarded(/*clicked=*/false, /*rewarded=*/true);
    EXPECT_EQ(w.StoredStars(), 24);
    w.game.Advance(1.85f, kFrame);
    EXPECT_THAT(w.events, ElementsAre("video:multiply_stars", "LevelComplete", "StartGame", "pause:0"));
    EXPECT_THAT(w.interstitials, ElementsAre(InterstitialAdsPlacement::win));
    EXPECT_EQ(w.Text("StarChestContainer/Value"), "24/100");
    EXPECT_EQ(w.game.Model().Level(), 4);
}

TEST(VictoryPopup, AFailedMultiplierVideoEndsTheLevelWithoutAnInterstitial) {
    Win w({.stored = 10, .chestSize = 20, .gift = 0, .video = true});
    w.WinWith(4);
    w.game.Advance(2.85f, kFrame);
    // The arrow may stand over any zone, since a video without a reward pays nothing. The 14 are
    // the 10 stored and the 4 from the win, which the failure does not take back.
    ASSERT_TRUE(w.game.Press(std::string(kPath) + "MultiplyContainer/MultiplyButton"));
    w.sdk.PlayRewarded(/*clicked=*/false, /*rewarded=*/false);  // closed early
    EXPECT_THAT(w.events, ElementsAre("video:multiply_stars", "LevelComplete", "StartGame", "pause:0"));
    EXPECT_THAT(w.interstitials, IsEmpty());
    EXPECT_FALSE(w.game.Popups().IsShowed<VictoryPopup>());
    EXPECT_FALSE(w.game.Controller().isPause);
    EXPECT_EQ(w.StoredStars(), 14);
    EXPECT_EQ(w.game.Model().Level(), 4);
}

TEST(VictoryPopup, TheArrowSwingsOverEveryZoneAndAClosedPopupStartsNothingLater) {
    Win w({.stored = 0, .chestSize = 50, .gift = 0, .video = true});
    w.WinWith(3);
    w.game.Advance(2.85f, kFrame);
    MultiplyContainer& multiply = *w.victory->MultiplyContainer;
    std::vector<bool> seen(6, false);
    float widest = 0.0f;
    for (int i = 0; i < 240; ++i) {  // two full swings
        w.game.Frame(kFrame);
        seen[static_cast<std::size_t>(multiply.CurrentMultiplier)] = true;
        widest = std::max(widest, std::abs(multiply.Arrow->LocalPosition().x));
        EXPECT_FLOAT_EQ(multiply.Arrow->LocalPosition().y, MultiplyContainer::kArrowY);
    }
    EXPECT_THAT(seen, ElementsAre(false, false, true, true, true, true));
    EXPECT_NEAR(widest, static_cast<float>(multiply.Amplitude), 2.0f);

    // Setup again (a second win, stored at once) and close at once: the pending level-chest step
    // must not run, and nothing more is paid.
    w.victory->Setup(3);
    w.game.Popups().Hide<VictoryPopup>();
    EXPECT_EQ(w.StoredGift(), 2);
    EXPECT_EQ(w.StoredStars(), 6);
    w.game.Advance(3.0f, kFrame);
    EXPECT_EQ(w.StoredGift(), 2);
    EXPECT_EQ(w.StoredStars(), 6);
}

}  // namespace
}  // namespace unstack::testing

namespace unstack::testing {
namespace {

// The zone under the arrow, read from where it stands, as the player sees it.
std::int32_t ZoneUnder(const MultiplyContainer& multiply) {
    const float distance = std::abs(multiply.Arrow->LocalPosition().x);
    for (std::size_t i = 0; i < multiply.MultiplyStates.size(); ++i) {
        if (distance <= static_cast<float>(multiply.MultiplyStates[i]))
            return 5 - static_cast<std::int32_t>(i);
    }
    return 0;
}

// A press on the very frame the offer comes up, on the first win and on a later one, pays the zone
// the arrow stands over.
TEST(VictoryPopup, TheMultiplierPressedOnItsFirstFramePaysTheZoneItShows) {
    Win w({.stored = 0, .chestSize = 1000, .gift = 0, .video = true});
    for (int win = 0; win < 2; ++win) {
        SCOPED_TRACE(win == 0 ? "first win" : "second win");
        const std::int32_t before = w.StoredStars();
        w.WinWith(4);
        int frames = 0;
        while (!w.Shown("MultiplyContainer/MultiplyButton") && frames < 600) {
            w.game.Frame(kFrame);
            ++frames;
        }
        const std::int32_t zone = ZoneUnder(*w.victory->MultiplyContainer);
        ASSERT_GT(zone, 0);
        ASSERT_TRUE(w.game.Press(std::string(kPath) + "MultiplyContainer/MultiplyButton"));
        w.sdk.PlayRewarded(/*clicked=*/false, /*rewarded=*/true);
        w.sdk.FinishRewardedLoad(true);
        EXPECT_EQ(w.StoredStars(), before + 4 + 4 * zone);
        w.game.Advance(2.0f, kFrame);
        ASSERT_FALSE(w.game.Popups().IsShowed<VictoryPopup>());
    }
}

}  // namespace
}  // namespace unstack::testing
