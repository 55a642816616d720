/*
 * Plays the booster popup through a running game: it is opened from an empty booster button, its
 * own buttons are pressed, and the results are read from the labels, the model, the store and the
 * recorded signals. Each test builds a BoosterShop, which seeds the saved data before the game
 * starts and puts a scripted ads SDK beneath the ads service. A test makes a video available by
 * finishing a rewarded load and later ends that video itself, so it can look at the state before,
 * during and after it. Time moves only when a test advances it, and every opening already uses up
 * half a second.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/AdsService.h"
#include "game/data/GameDataModel.h"
#include "game/data/GameMeta.h"
#include "game/data/GamePrefs.h"
#include "game/level/GameController.h"
#include "game/popups/AddHintPopup.h"
#include "game/popups/PopupsManager.h"
#include "game/signals/AdsSignals.h"
#include "game/signals/CubeSignals.h"
#include "game/signals/RewardedAdsAction.h"
#include "tests/support/FakeAdsMediation.h"
#include "tests/support/GameHarness.h"

namespace unstack::testing {
namespace {

// Ends in a slash so the helpers can append a node name or a deeper path: "BuyButton/Price"
// becomes "Canvas/Popups/AddHintPopup/BuyButton/Price".
const std::string kPopup = "Canvas/Popups/AddHintPopup/";

// Level 7 (no tutorial, no rating) with a chosen purse, no boosters, and the real ads service over
// the scripted SDK, started and consented. Rewarded requests are recorded by placement.
struct BoosterShop {
    // The options are built while the game member is being initialised, when the SDK already
    // exists but the placements list does not. Requests are therefore subscribed to in the body,
    // once every member is constructed.
    explicit BoosterShop(std::int32_t coins) : game(Options(coins)) {
        sdk.ReportInitialized();
        game.Project().Bus().Subscribe<ShowRewardedAdsSignal>(
            std::function<void(const ShowRewardedAdsSignal&)>(
                [this](const ShowRewardedAdsSignal& s) { placements.push_back(s.Action.placement); }));
    }

    // Runs before the game exists, so it may touch only its argument and the SDK. Both boosters
    // are stored as zero because the popup is reached by pressing a booster button that has none
    // left.
    GameHarness::Options Options(std::int32_t coins) {
        GameHarness::Options options;
        options.prepareStore = [coins](engine::KeyValueStore& store) {
            store.SetInt(GamePrefs::LEVEL, 7);
            store.SetInt(GamePrefs::COINS, coins);
            store.SetInt(GamePrefs::HINTS, 0);
            store.SetInt(GamePrefs::UNDOS, 0);
            store.SetInt(AdsService::HAS_CONSENT_KEY, 1);
        };
        // The level's countdown runs, as it does for a player.
        options.configure = [](GameMeta& meta) {
            meta.TimedLevels = true;
            meta.InGameInterstitialEnabled = false;
        };
        // The SDK is bound as an existing instance, so the test scripts the same object that the
        // game's ads service talks to.
        options.installProject = [this](engine::DiContainer& project) {
            project.BindInstance<engine::IAdsMediation>(sdk);
        };
        return options;
    }

    // The way a player gets here: a booster button with none of its boosters left. The entrance is
    // let finish.
    AddHintPopup& OpenFromButton(HintType type = HintType::HINT) {
        // The expectation covers the press itself: the button has to respond even though its
        // booster count is zero.
        EXPECT_TRUE(
            game.Press(type == HintType::HINT ? "Canvas/Boosters/HintButton" : "Canvas/Boosters/UndoButton"));
        // Compares the whole list, so exactly one click may have been recorded since the last
        // clearing. On a second opening this also proves that closing the popup before it added no
        // sound.
        EXPECT_EQ(game.sounds, std::vector<std::string>{"click"});
        game.sounds.clear();  // the button's own click: what follows is the popup's
        return Opened();
    }
    // The half second let pass here counts towards the two seconds before the close button
    // appears, so tests that time that button have to include it.
    AddHintPopup& Opened() {
        auto* popup = game.Scene().FindComponent<AddHintPopup>();
        EXPECT_TRUE(game.Popups().IsShowed<AddHintPopup>());
        game.Advance(0.5f);
        return *popup;
    }

    // Has to find hidden nodes as well, since Visible asks it for buttons that are switched off at
    // that moment.
    engine::Node& NodeAt(const std::string& name) {
        engine::Node* node = game.Scene().Find(kPopup + name);
        EXPECT_NE(node, nullptr) << name;
        return *node;
    }
    std::string Text(const std::string& name) { return NodeAt(name).GetComponent<engine::Label>()->text; }
    bool Visible(const std::string& name) { return NodeAt(name).ActiveInHierarchy(); }
    engine::Button& ButtonAt(const std::string& name) { return *NodeAt(name).GetComponent<engine::Button>(); }
    engine::Vec2 PositionOf(const std::string& name) {
        return NodeAt(name).GetComponent<engine::RectTransform>()->anchoredPosition;
    }
    std::string SpriteOf(const std::string& name) {
        return NodeAt(name).GetComponent<engine::Image>()->sprite.name;
    }
    // Tells whether the button took the tap, not whether the tap had an effect: a hidden button
    // gives false, while the grey buy button gives true and changes nothing.
    bool Press(const std::string& name) { return game.Press(kPopup + name); }
    bool IsOpen() { return game.Popups().IsShowed<AddHintPopup>(); }

    FakeAdsMediation sdk;  // before the game, which holds it
    GameHarness game;
    std::vector<RewardedAdsPlacement> placements;
};

// Covers four cases, each booster type with a purse of exactly the price and of one coin less,
// which puts the boundary itself under test. Each case starts a fresh game, so no purchase carries
// over.
TEST(BoosterPopup, APackIsSoldForExactlyItsPriceAndShownOutOfReachWithOneCoinLess) {
    // Copied by value because the temporary harness is gone after this statement. The shop changes
    // only the countdown and interstitial settings, so the price and pack size read here hold for
    // its game too.
    const GameMeta meta = GameHarness().Meta();
    for (const HintType type : {HintType::HINT, HintType::UNDO}) {
        for (const std::int32_t short_ : {0, 1}) {
            SCOPED_TRACE(std::string(ToString(type)) + " short by " + std::to_string(short_));
            const std::int32_t coins = meta.CostOfBuyingHints - short_;
            BoosterShop shop(coins);
            shop.OpenFromButton(type);
            const bool affordable = short_ == 0;
            // The pack the model should hold afterwards: the full count when the purse covers the
            // price, otherwise nothing. The type that was not opened must stay at zero in both
            // cases.
            const std::int32_t pack = affordable ? meta.CountOfBuyingHints : 0;
            GameDataModel& model = shop.game.Model();

            // The offer, as the configuration sets it.
            EXPECT_EQ(shop.Text("HintCount"), "x" + std::to_string(meta.CountOfBuyingHints));
            EXPECT_EQ(shop.Text("BuyButton/Price"), std::to_string(meta.CostOfBuyingHints));
            EXPECT_EQ(shop.Text("CoinsBadge/Coins"), std::to_string(coins));
            EXPECT_EQ(shop.ButtonAt("BuyButton").interactable, affordable);
            EXPECT_EQ(shop.SpriteOf("BuyButton"), affordable ? "button_green" : "button_grey");

            // A tap lands on the button either way; only a payable one does anything.
            EXPECT_TRUE(shop.Press("BuyButton"));
            // A purchase closes the popup and a refused tap leaves it open. That is why the pause
            // list below ends in false only for the payable case.
            EXPECT_EQ(shop.IsOpen(), !affordable);
            EXPECT_EQ(model.GetCoins(), affordable ? 0 : coins);
            EXPECT_EQ(model.Hints(), type == HintType::HINT ? pack : 0);
            EXPECT_EQ(model.Undos(), type == HintType::UNDO ? pack : 0);
            // The fallback of -99 is a balance no case expects, so a key missing from the store
            // fails here instead of passing for a zero.
            EXPECT_EQ(shop.game.Store().GetInt(GamePrefs::COINS, -99), model.GetCoins());
            EXPECT_EQ(shop.game.Store().GetInt(GamePrefs::HINTS, -99), model.Hints());
            EXPECT_EQ(shop.game.Store().GetInt(GamePrefs::UNDOS, -99), model.Undos());
            const std::vector<bool> pauses =
                affordable ? std::vector<bool>{true, false} : std::vector<bool>{true};
            EXPECT_EQ(shop.game.pauses, pauses);
            EXPECT_TRUE(shop.placements.empty());
            EXPECT_TRUE(shop.game.sounds.empty());
        }
    }
}

// The purse is empty because only the look of the offer matters: the icons and title depend on the
// booster type, the pack size does not.
TEST(BoosterPopup, UndosShowTheirOwnIconsAndTheSamePackSizeAsHints) {
    BoosterShop shop(0);
    const std::string count = "x" + std::to_string(shop.game.Meta().CountOfBuyingHints);
    AddHintPopup& popup = shop.OpenFromButton(HintType::UNDO);
    EXPECT_EQ(popup.Type, HintType::UNDO);
    EXPECT_EQ(shop.SpriteOf("HintIcon"), popup.UndoSprite.name);
    EXPECT_EQ(shop.SpriteOf("WatchButton/WatchHintIcon"), popup.WatchUndoSprite.name);
    EXPECT_EQ(shop.NodeAt("WatchButton/WatchHintIcon").GetComponent<engine::RectTransform>()->sizeDelta,
              popup.WatchUndoSpriteSize);
    EXPECT_EQ(shop.Text("HintCount"), count);
    EXPECT_EQ(shop.Text("Title"), "More undos");

    // Switches the type on the popup that is already open, so the icons and title must be
    // refreshed by Setup itself and not only by a new opening.
    popup.Setup(HintType::HINT);
    EXPECT_EQ(shop.SpriteOf("HintIcon"), popup.HintSprite.name);
    EXPECT_EQ(shop.SpriteOf("WatchButton/WatchHintIcon"), popup.WatchHintSprite.name);
    EXPECT_EQ(shop.Text("HintCount"), count);
    EXPECT_EQ(shop.Text("Title"), "More hints");
    // Guards the checks above: if both types shared one sprite, the icon comparisons would hold
    // even when Setup ignored the type.
    EXPECT_NE(popup.HintSprite.name, popup.UndoSprite.name);
}

// Starts with no video because the shop never finishes a rewarded load by itself; the test does
// that between two openings of the same game.
TEST(BoosterPopup, VideoOffersShowOnlyWhileAVideoIsReadyAndTheBuyButtonMakesRoomForThem) {
    BoosterShop shop(0);
    shop.OpenFromButton();
    EXPECT_FALSE(shop.Visible("WatchButton"));
    EXPECT_FALSE(shop.Visible("GetMoneyButton"));
    EXPECT_EQ(shop.PositionOf("BuyButton"), AddHintPopup::kBuyAlone);
    // Pins the constant to its coordinates. The comparison before it only shows that the popup
    // uses the constant, and would still pass if the constant moved.
    EXPECT_EQ(AddHintPopup::kBuyAlone, engine::Vec2(0.0f, -305.0f));
    EXPECT_FALSE(shop.Press("WatchButton"));
    EXPECT_EQ(shop.Text("Offer"), "Buy a pack with coins");
    // With the half second from opening this makes 2.5 seconds, past the delay that keeps the
    // close button hidden.
    shop.game.Advance(2.0f);
    ASSERT_TRUE(shop.Press("CloseButton"));

    // A video loads while the popup is closed: the next opening offers it.
    shop.sdk.FinishRewardedLoad(true);
    shop.OpenFromButton();
    EXPECT_TRUE(shop.Visible("WatchButton"));
    EXPECT_TRUE(shop.Visible("GetMoneyButton"));
    EXPECT_EQ(shop.PositionOf("BuyButton"), AddHintPopup::kBuyBesideWatch);
    EXPECT_EQ(AddHintPopup::kBuyBesideWatch, engine::Vec2(-220.0f, -305.0f));
    EXPECT_EQ(shop.Text("Offer"), "Buy a pack or watch a video");
}

// How the player ends the video the watch button asked for.
TEST(BoosterPopup, TheWatchButtonClosesAtOnceAndTheBoosterComesOnlyWithAWatchedVideo) {
    // One way a requested video can end: the booster asked for, whether the reward was earned, the
    // placement the request must carry, and the log line expected only when it was not earned.
    struct Case {
        HintType type;
        bool rewarded;
        RewardedAdsPlacement placement;
        const char* failLine;
    };
    const std::vector<Case> cases = {
        {HintType::HINT, true, RewardedAdsPlacement::add_hint, "Fail to add Hint"},
        {HintType::HINT, false, RewardedAdsPlacement::add_hint, "Fail to add Hint"},
        {HintType::UNDO, true, RewardedAdsPlacement::add_undo, "Fail to add Undo"},
        {HintType::UNDO, false, RewardedAdsPlacement::add_undo, "Fail to add Undo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(ToString(c.type)) + (c.rewarded ? " watched" : " closed early"));
        BoosterShop shop(40);
        // Finished before the popup opens, since the watch button is hidden while no video is
        // ready and the press below would fail.
        shop.sdk.FinishRewardedLoad(true);
        shop.OpenFromButton(c.type);
        ASSERT_TRUE(shop.Press("WatchButton"));

        // Closed before the video ends; the video holds the game until it ends.
        EXPECT_FALSE(shop.IsOpen());
        // The recorded pauses already end in false while the controller is still paused: the video
        // holds the game without adding an entry to this list.
        EXPECT_EQ(shop.game.pauses, (std::vector<bool>{true, false}));
        EXPECT_TRUE(shop.game.Controller().isPause);
        EXPECT_EQ(shop.placements, std::vector<RewardedAdsPlacement>{c.placement});
        // Asserted because the steps below end a running video and mean nothing if none was shown.
        ASSERT_EQ(shop.sdk.rewardedShows, 1);
        GameDataModel& model = shop.game.Model();
        EXPECT_EQ(model.Hints() + model.Undos(), 0);

        shop.sdk.PlayRewarded(/*clicked=*/false, /*rewarded=*/c.rewarded);
        EXPECT_FALSE(shop.game.Controller().isPause);
        // A video grants a single booster, not the pack that coins buy, and the purse of 40 stays
        // untouched either way.
        const std::int32_t granted = c.rewarded ? 1 : 0;
        EXPECT_EQ(model.Hints(), c.type == HintType::HINT ? granted : 0);
        EXPECT_EQ(model.Undos(), c.type == HintType::UNDO ? granted : 0);
        EXPECT_EQ(shop.game.Store().GetInt(GamePrefs::HINTS, -99), model.Hints());
        EXPECT_EQ(shop.game.Store().GetInt(GamePrefs::UNDOS, -99), model.Undos());
        EXPECT_EQ(model.GetCoins(), 40);
        EXPECT_EQ(shop.game.Log().Contains(c.failLine), !c.rewarded);
        EXPECT_TRUE(shop.game.sounds.empty());
    }
}

TEST(BoosterPopup, CoinsFromAVideoReachTheBadgeAndUnlockThePackWhileThePopupStaysOpen) {
    const GameMeta meta = GameHarness().Meta();
    // With a reward of zero the starting purse would already equal the price, and the test could
    // not show the pack being unlocked.
    ASSERT_GT(meta.CoinsByAds, 0);
    // Short by exactly one video's reward, so that a single video lands on the price and the
    // purchase at the end leaves zero coins.
    const std::int32_t coins = meta.CostOfBuyingHints - meta.CoinsByAds;
    BoosterShop shop(coins);
    shop.sdk.FinishRewardedLoad(true);
    shop.OpenFromButton();
    ASSERT_FALSE(shop.ButtonAt("BuyButton").interactable);
    EXPECT_EQ(shop.Text("GetMoneyButton/Amount"), "+" + std::to_string(meta.CoinsByAds));

    ASSERT_TRUE(shop.Press("GetMoneyButton"));
    EXPECT_TRUE(shop.IsOpen());
    EXPECT_EQ(shop.placements, std::vector<RewardedAdsPlacement>{RewardedAdsPlacement::add_coins});
    // The one video is playing: no second offer of one.
    EXPECT_FALSE(shop.Visible("WatchButton"));
    EXPECT_FALSE(shop.Visible("GetMoneyButton"));
    EXPECT_EQ(shop.PositionOf("BuyButton"), AddHintPopup::kBuyAlone);
    // The request alone pays nothing: the badge keeps the old balance until the video ends with
    // its reward.
    EXPECT_EQ(shop.Text("CoinsBadge/Coins"), std::to_string(coins));

    shop.sdk.PlayRewarded(/*clicked=*/false, /*rewarded=*/true);
    EXPECT_EQ(shop.game.Model().GetCoins(), meta.CostOfBuyingHints);
    EXPECT_EQ(shop.Text("CoinsBadge/Coins"), std::to_string(meta.CostOfBuyingHints));
    EXPECT_TRUE(shop.ButtonAt("BuyButton").interactable);
    EXPECT_TRUE(shop.IsOpen());

    // And the coins buy the pack at once.
    ASSERT_TRUE(shop.Press("BuyButton"));
    EXPECT_EQ(shop.game.Model().Hints(), meta.CountOfBuyingHints);
    EXPECT_EQ(shop.game.Model().GetCoins(), 0);
    EXPECT_FALSE(shop.IsOpen());
}

// The purse of 70 is below the price, so the buy button starts out locked and has to stay locked
// once the video ends without a reward.
TEST(BoosterPopup, AFailedCoinVideoLeavesThePurseAndThePopupAsTheyWere) {
    BoosterShop shop(70);
    shop.sdk.FinishRewardedLoad(true);
    shop.OpenFromButton();
    ASSERT_TRUE(shop.Press("GetMoneyButton"));
    shop.sdk.PlayRewarded(/*clicked=*/false, /*rewarded=*/false);
    EXPECT_EQ(shop.game.Model().GetCoins(), 70);
    EXPECT_EQ(shop.game.Store().GetInt(GamePrefs::COINS, -99), 70);
    EXPECT_EQ(shop.Text("CoinsBadge/Coins"), "70");
    EXPECT_TRUE(shop.game.Log().Contains("Fail to add Coins"));
    EXPECT_TRUE(shop.IsOpen());
    EXPECT_FALSE(shop.ButtonAt("BuyButton").interactable);
}

// Follows one purse through 120 + 2000 = 2120, then 2120 - 2100 = 20, then 20 + 5 = 25. The first
// two changes must reach the open popup without a new Setup; the last happens while it is closed
// and must show on reopening.
TEST(BoosterPopup, TheBadgeFollowsTheBalanceWhileOpenAndShowsTheCurrentOneWhenOpenedAgain) {
    BoosterShop shop(120);
    shop.OpenFromButton();
    EXPECT_EQ(shop.Text("CoinsBadge/Coins"), "120");
    shop.game.Model().AddCoins(2000);
    EXPECT_EQ(shop.Text("CoinsBadge/Coins"), "2120");
    EXPECT_TRUE(shop.ButtonAt("BuyButton").interactable);
    // Spends directly on the model rather than through the popup, which therefore stays open and
    // has to lock the buy button again.
    ASSERT_TRUE(shop.game.Model().UseCoins(2100));
    EXPECT_EQ(shop.Text("CoinsBadge/Coins"), "20");
    EXPECT_FALSE(shop.ButtonAt("BuyButton").interactable);

    shop.game.Advance(2.0f);
    ASSERT_TRUE(shop.Press("CloseButton"));
    shop.game.Model().AddCoins(5);  // while closed
    shop.OpenFromButton();
    EXPECT_EQ(shop.Text("CoinsBadge/Coins"), "25");
}

// The purse holds 5000 coins and a video is ready, so both buying and watching are possible and
// the checks after closing show that neither was set off.
TEST(BoosterPopup, TheCloseButtonAppearsAfterTwoSecondsOfRealTimeAndClosingFiresNothing) {
    BoosterShop shop(5000);
    shop.sdk.FinishRewardedLoad(true);
    shop.OpenFromButton();  // half a second in
    EXPECT_FALSE(shop.Visible("CloseButton"));
    EXPECT_FALSE(shop.Press("CloseButton"));
    // Brings the total to 0.5 + 1.4 = 1.9 seconds, just under the delay; the 0.2 that follows
    // makes 2.1, just over it.
    shop.game.Advance(1.4f);  // the game is paused: only real time moves it
    EXPECT_FALSE(shop.Visible("CloseButton"));
    shop.game.Advance(0.2f);
    ASSERT_TRUE(shop.Visible("CloseButton"));

    ASSERT_TRUE(shop.Press("CloseButton"));
    EXPECT_FALSE(shop.IsOpen());
    EXPECT_EQ(shop.game.pauses, (std::vector<bool>{true, false}));
    EXPECT_EQ(shop.game.Model().GetCoins(), 5000);
    EXPECT_EQ(shop.game.Model().Hints() + shop.game.Model().Undos(), 0);
    EXPECT_TRUE(shop.placements.empty());
    EXPECT_TRUE(shop.game.sounds.empty());

    // It stays shown for the next opening.
    shop.OpenFromButton();
    // Only half a second into this opening, so the button can be visible only because the delay is
    // not counted again.
    EXPECT_TRUE(shop.Visible("CloseButton"));
}

}  // namespace
}  // namespace unstack::testing
