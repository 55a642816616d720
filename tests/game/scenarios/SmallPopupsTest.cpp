/*
 * Checks the rating, consent, developer and new tiles popups by pressing their buttons in a
 * running game and reading the signals, store, log and fake device afterwards. Game wraps a
 * GameHarness at a chosen level and records the rating and consent signals; its Open() shows a
 * popup and waits out the entrance. The rating prompt comes up by itself on level 6, and the
 * consent question on a first run from the loading scene, so those tests wait with Advance()
 * instead. The tables of cases build a new game for each row, so no state passes from one row to
 * the next.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/ads/AdsService.h"
#include "game/core/CubeSpritesSet.h"
#include "game/data/AppSettings.h"
#include "game/data/GameDataModel.h"
#include "game/data/GamePrefs.h"
#include "game/popups/DeveloperPopup.h"
#include "game/popups/GDPRPopup.h"
#include "game/popups/NewTilesPopup.h"
#include "game/popups/PopupsManager.h"
#include "game/popups/RateUsPopup.h"
#include "game/popups/VictoryPopup.h"
#include "game/signals/AdsSignals.h"
#include "game/signals/StatisticsSignals.h"
#include "game/text/Texts.h"
#include "tests/support/GameHarness.h"
#include "tests/support/OverlayContent.h"

namespace unstack::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// These prefixes end in a slash and take a node name directly. They are wrapped in std::string
// where used because two C strings cannot be joined with a plus.
constexpr const char* kRateUs = "Canvas/Popups/RateUsPopup/";
constexpr const char* kConsent = "Canvas/Popups/GDPRPopup/";
constexpr const char* kDeveloper = "Canvas/Popups/DeveloperPopup/";
constexpr const char* kNewTiles = "Canvas/Popups/NewTilesPopup/";

// Leaves the player unrated, which lets the rating prompt appear on the levels that ask for it.
GameHarness::Options AtLevel(int level) {
    GameHarness::Options options;
    options.prepareStore = [level](engine::KeyValueStore& store) {
        store.SetInt(GamePrefs::LEVEL, level);
        store.SetInt(GamePrefs::RATED, 0);
    };
    // The in-level interstitial would pause the level on its own.
    options.configure = [](GameMeta& meta) { meta.InGameInterstitialEnabled = false; };
    return options;
}

// The game at a level, with the project signals these popups fire recorded.
struct Game {
    // The handlers are added once the harness is built, so signals fired while the game starts up
    // are not recorded. They capture this, so a Game must not move.
    explicit Game(int level) : game(AtLevel(level)) {
        auto& project = game.Project().Bus();
        project.Subscribe<StatisticsRateUsSignal>(std::function<void(const StatisticsRateUsSignal&)>(
            [this](const StatisticsRateUsSignal& s) { ratings.push_back(s.onRate); }));
        project.Subscribe<GDPRAcceptSignal>(std::function<void(const GDPRAcceptSignal&)>(
            [this](const GDPRAcceptSignal& s) { consents.push_back(s.Accepted); }));
    }

    // Opens T as a caller would and lets its entrance finish, so its buttons can be tapped.
    template <class T>
    T& Open() {
        // An EXPECT, because the ASSERT macros return without a value and cannot be used in a
        // function that returns one.
        T* popup = game.Popups().Show<T>();
        EXPECT_NE(popup, nullptr);
        game.Advance(0.5f);
        return *popup;
    }

    std::string StarLook(int i) {
        return game.Scene()
            .Find(std::string(kRateUs) + "Star" + std::to_string(i))
            ->GetComponent<engine::Image>()
            ->sprite.name;
    }
    // Gives the looks of Star0 to Star4 in that order, for checks on the whole row.
    std::vector<std::string> StarLooks() {
        std::vector<std::string> looks;
        for (int i = 0; i < 5; ++i) looks.push_back(StarLook(i));
        return looks;
    }

    GameHarness game;
    std::vector<std::int32_t> ratings;
    std::vector<bool> consents;
};

// ---- Rate us --------------------------------------------------------------------------------

TEST(RateUsPopup, RatingWithNoStarShowsTheTipAndKeepsThePopupWithoutReportingAnything) {
    // Level 6 brings the prompt up during the start, so the test does not open it.
    Game g(6);
    ASSERT_TRUE(g.game.Popups().IsShowed<RateUsPopup>());
    g.game.Advance(0.5f);
    // The tip has to be hidden first, or finding it after the press would prove nothing.
    EXPECT_FALSE(g.game.Scene().Find(std::string(kRateUs) + "Tip")->ActiveSelf());

    ASSERT_TRUE(g.game.Press(std::string(kRateUs) + "RateButton"));
    EXPECT_TRUE(g.game.Scene().Find(std::string(kRateUs) + "Tip")->ActiveInHierarchy());
    EXPECT_TRUE(g.game.Popups().IsShowed<RateUsPopup>());
    // The press without a star leaves no trace outside the popup: no signal, no stored rating and
    // no page.
    EXPECT_THAT(g.ratings, IsEmpty());
    EXPECT_FALSE(g.game.Model().GetRated());
    EXPECT_THAT(g.game.Device().openedUrls, IsEmpty());
}

TEST(RateUsPopup, ARatingIsReportedAndStoredAndOnlyFiveStarsOpenTheStorePage) {
    struct Case {
        int star;  // the index of the star tapped last
        std::int32_t rating;
        std::vector<std::string> urls;
    };
    // The reported rating is the star's index plus one, so index 3 reports 4 and stays below the
    // five that open the store page.
    const Case cases[] = {
        {0, 1, {}},
        {2, 3, {}},
        {3, 4, {}},
        {4, 5, {"market://details?id=org.example.stacks"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("star " + std::to_string(c.star));
        Game g(6);
        // The store address is built from this identifier, so it has to be set before the rating
        // is sent.
        g.game.Device().applicationIdentifier = "org.example.stacks";
        g.game.Advance(0.5f);
        // A change of mind first: the last star tapped counts.
        ASSERT_TRUE(g.game.Press(std::string(kRateUs) + "Star" + std::to_string(4 - c.star)));
        // The earlier tap was on the mirrored star. For star 0 that was Star4, so four lit stars
        // must go out again; for star 4 it was Star0, so four more must light up. For star 2 both
        // taps hit Star2, which must stay chosen.
        ASSERT_TRUE(g.game.Press(std::string(kRateUs) + "Star" + std::to_string(c.star)));
        // Stars up to and including the chosen one are lit: with index 2, Star0 to Star2 are full
        // and Star3 and Star4 empty.
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(g.StarLook(i), i <= c.star ? "icon_star" : "icon_star_empty") << "star " << i;
        }

        ASSERT_TRUE(g.game.Press(std::string(kRateUs) + "RateButton"));
        EXPECT_THAT(g.ratings, ElementsAre(c.rating));
        EXPECT_TRUE(g.game.Model().GetRated());
        EXPECT_EQ(g.game.Store().GetInt(GamePrefs::RATED), 1);
        EXPECT_EQ(g.game.Device().openedUrls, c.urls);
        EXPECT_FALSE(g.game.Popups().IsShowed<RateUsPopup>());
        EXPECT_FALSE(g.game.pauses.back()) << "the game runs again";
    }
}

TEST(RateUsPopup, ClosingReportsNoRatingAndThePromptComesBackOnLevelTenWithNoStarChosen) {
    Game g(6);
    g.game.Advance(0.5f);
    ASSERT_TRUE(g.game.Press(std::string(kRateUs) + "Star1"));
    ASSERT_TRUE(g.game.Press(std::string(kRateUs) + "CloseButton"));
    // Closing reports 0 even though Star1 was tapped, and the player stays unrated, so the prompt
    // can return.
    EXPECT_THAT(g.ratings, ElementsAre(0));
    EXPECT_FALSE(g.game.Model().GetRated());
    EXPECT_FALSE(g.game.Popups().IsShowed<RateUsPopup>());
    EXPECT_THAT(g.game.Device().openedUrls, IsEmpty());

    while (g.game.Model().Level() < 10) g.game.Model().TurnNextLevel();
    // The level start, now at level 10, is the point at which the prompt is due again.
    g.game.SceneScope().Bus().Fire<StartGameSignal>();
    ASSERT_TRUE(g.game.Popups().IsShowed<RateUsPopup>());
    EXPECT_THAT(g.StarLooks(), ::testing::Each("icon_star_empty"));
    // The earlier choice is gone: rating at once asks for a star.
    g.game.Advance(0.5f);
    ASSERT_TRUE(g.game.Press(std::string(kRateUs) + "RateButton"));
    EXPECT_TRUE(g.game.Scene().Find(std::string(kRateUs) + "Tip")->ActiveSelf());
    // Still just the 0 from the first closing: the second press on the rate button reported
    // nothing.
    EXPECT_THAT(g.ratings, ElementsAre(0));
}

// ---- Consent --------------------------------------------------------------------------------

// A first run: the loading scene asks for consent.
TEST(GDPRPopup, AcceptingGivesConsentThroughTheAdsServiceThenCloses) {
    // Built without AtLevel(), so the store holds no prepared level and the run goes through the
    // loading scene like a first one.
    GameHarness::Options options;
    options.startAtLoading = true;
    GameHarness game(options);
    std::vector<bool> consents;
    bool openDuringAccept = false;
    // The consent is stored while the signal is delivered, with the popup still open.
    game.Project().Bus().Subscribe<GDPRAcceptSignal>(
        std::function<void(const GDPRAcceptSignal&)>([&](const GDPRAcceptSignal& s) {
            consents.push_back(s.Accepted);
            // Has to be read inside the handler, since the popup is already closed when the button
            // press returns.
            openDuringAccept = game.Popups().IsShowed<GDPRPopup>();
        }));
    game.Frame();
    // The key holds 0 before the player has answered. The default of -1 shows that it was really
    // written, and accepting is what turns it into 1.
    ASSERT_EQ(game.Store().GetInt(AdsService::HAS_CONSENT_KEY, -1), 0);
    ASSERT_TRUE(game.Popups().IsShowed<GDPRPopup>());
    game.Advance(0.5f);

    ASSERT_TRUE(game.Press(std::string(kConsent) + "AcceptButton"));
    EXPECT_THAT(consents, ElementsAre(true));
    EXPECT_TRUE(openDuringAccept);
    EXPECT_EQ(game.Store().GetInt(AdsService::HAS_CONSENT_KEY), 1);
    EXPECT_TRUE(game.Project().Resolve<AdsService>().HasConsent());
    EXPECT_FALSE(game.Popups().IsShowed<GDPRPopup>());
}

TEST(GDPRPopup, TheLinksOpenTheShippedTermsAndPrivacyPagesAndLeaveThePopupOpen) {
    Game g(3);
    g.Open<GDPRPopup>();
    ASSERT_TRUE(g.game.Press(std::string(kConsent) + "TermsButton"));
    ASSERT_TRUE(g.game.Press(std::string(kConsent) + "PrivacyButton"));
    // Where the machine keeps the content's pages (the fake device names them plainly).
    EXPECT_THAT(g.game.Device().openedUrls, ElementsAre("shipped:legal/terms.html", "shipped:legal/privacy.html"));
    // In Chinese, the pages in Chinese.
    g.game.Project().Resolve<Texts>().SetLanguage(Language::zh);
    // The popup stayed open while the language changed, so the page must be chosen at the press
    // and not when the popup opened.
    ASSERT_TRUE(g.game.Press(std::string(kConsent) + "PrivacyButton"));
    EXPECT_EQ(g.game.Device().openedUrls.back(), "shipped:legal/privacy.zh.html");
    EXPECT_TRUE(g.game.Popups().IsShowed<GDPRPopup>());
    // Reading the pages is no answer: no consent signal goes out.
    EXPECT_THAT(g.consents, IsEmpty());
}

// Every way a link of the settings can go: a web address, a shipped page, none, and a machine
// that takes nothing. Each failure is one line; the popup stays.
TEST(GDPRPopup, ALinkThatGoesNowhereSaysSoInOneLine) {
    struct Case {
        const char* what;
        const char* settings;  // settings.json
        bool canOpen;
        std::vector<std::string> opened;
        const char* log;  // the popup's one line, or empty
    };
    // The fake device records an address even when it refuses to open it, so the third case
    // expects both the attempt and the log line. Without an address the device is not asked at
    // all.
    const std::vector<Case> cases = {
        {"a web address", R"({"privacy_policy_url": "https://unstack.example/privacy?from=consent"})", true,
         {"https://unstack.example/privacy?from=consent"}, ""},
        {"a shipped page", R"({"privacy_policy_url": "legal/privacy.html"})", true, {"shipped:legal/privacy.html"},
         ""},
        {"nothing takes it", R"({"privacy_policy_url": "https://unstack.example/p"})", false,
         {"https://unstack.example/p"}, "GDPRPopup: privacy policy: could not open https://unstack.example/p"},
        {"no address", "{}", true, {}, "GDPRPopup: privacy policy: no address is configured"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto content = OverlayContent::Make();
        // The settings have to be in the content before the game is built from it below.
        content->With("settings.json", c.settings);
        GameHarness::Options options = AtLevel(3);
        options.content = content;
        GameHarness game(options);
        game.Device().canOpenUrls = c.canOpen;
        ASSERT_NE(game.Popups().Show<GDPRPopup>(), nullptr);
        game.Advance(0.5f);
        // Drops what was logged while starting and opening, so that the lines counted below come
        // from the press.
        game.Log().Clear();
        ASSERT_TRUE(game.Press(std::string(kConsent) + "PrivacyButton"));
        EXPECT_EQ(game.Device().openedUrls, c.opened);
        std::vector<std::string> lines;
        for (const auto& line : game.Log().Lines()) {
            // rfind with position 0 matches at the start of the text only, so lines that mention
            // the popup further on are not counted.
            if (line.text.rfind("GDPRPopup:", 0) == 0) lines.push_back(line.text);
        }
        // Compares the full list, so a failure reported twice fails as well as one not reported.
        EXPECT_EQ(lines, c.log[0] != '\0' ? std::vector<std::string>{c.log} : std::vector<std::string>{});
        EXPECT_TRUE(game.Popups().IsShowed<GDPRPopup>());
    }
}

// ---- Developer tools ------------------------------------------------------------------------

TEST(DeveloperPopup, LevelButtonsMoveTheLevelAndRestartItAsARestart) {
    struct Case {
        int level;
        const char* button;
        int expected;
    };
    // Level 1 is the lowest: going back from it keeps level 1 but still restarts the level.
    const Case cases[] = {
        {3, "NextLevelButton", 4},
        {3, "PrevLevelButton", 2},
        {1, "PrevLevelButton", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + " " + c.button);
        Game g(c.level);
        g.Open<DeveloperPopup>();
        // Removes the start recorded when the game was built, so the sizes below count what the
        // button caused.
        g.game.levelStarts.clear();
        g.game.levelFinishes.clear();

        ASSERT_TRUE(g.game.Press(std::string(kDeveloper) + c.button));
        EXPECT_EQ(g.game.Model().Level(), c.expected);
        EXPECT_EQ(g.game.Store().GetInt(GamePrefs::LEVEL), c.expected);
        ASSERT_EQ(g.game.levelFinishes.size(), 1u);
        // Moving to another level is reported as a restart, never as a win, in both directions.
        EXPECT_EQ(g.game.levelFinishes[0].result, LevelResult::restart);
        ASSERT_EQ(g.game.levelStarts.size(), 1u);
        EXPECT_EQ(g.game.levelStarts[0].level, c.expected);
        EXPECT_TRUE(g.game.Log().Contains("Restart game from menu!"));
        EXPECT_FALSE(g.game.Popups().IsShowed<DeveloperPopup>());
        EXPECT_FALSE(g.game.pauses.back());
    }
}

TEST(DeveloperPopup, HidingTheInterfaceFadesTheTopBarAndComboAreaButKeepsThemWorking) {
    Game g(3);
    g.Open<DeveloperPopup>();
    // The references are kept through hiding and showing, so the same nodes are compared in both
    // states.
    engine::Node& title = *g.game.Scene().Find("Canvas/TopBar/LevelText");
    engine::Node& combo = *g.game.Scene().Find("Canvas/ComboBar/Title");
    engine::Node& hint = *g.game.Scene().Find("Canvas/Boosters/HintButton");
    engine::Node& pause = *g.game.Scene().Find("Canvas/TopBar/PauseButton");

    ASSERT_TRUE(g.game.Press(std::string(kDeveloper) + "HideUIButton"));
    EXPECT_EQ(engine::CanvasGroup::AlphaAt(title), 0.0f);
    EXPECT_EQ(engine::CanvasGroup::AlphaAt(combo), 0.0f);
    EXPECT_EQ(engine::CanvasGroup::AlphaAt(hint), 0.0f);
    // Invisible must not mean switched off: the buttons still take taps at an alpha of 0, and the
    // pause button still stops raycasts.
    EXPECT_TRUE(engine::CanvasGroup::InteractableAt(pause));
    EXPECT_TRUE(engine::CanvasGroup::InteractableAt(hint));
    EXPECT_TRUE(engine::CanvasGroup::BlocksRaycastsAt(pause));
    EXPECT_TRUE(g.game.Popups().IsShowed<DeveloperPopup>());

    ASSERT_TRUE(g.game.Press(std::string(kDeveloper) + "ShowUIButton"));
    EXPECT_EQ(engine::CanvasGroup::AlphaAt(title), 1.0f);
    EXPECT_EQ(engine::CanvasGroup::AlphaAt(combo), 1.0f);
    EXPECT_EQ(engine::CanvasGroup::AlphaAt(hint), 1.0f);

    ASSERT_TRUE(g.game.Press(std::string(kDeveloper) + "CloseButton"));
    EXPECT_FALSE(g.game.Popups().IsShowed<DeveloperPopup>());
    EXPECT_TRUE(g.game.levelFinishes.empty()) << "closing restarts nothing";
}

TEST(DeveloperPopup, FiveQuickTapsOnTheLevelTitleOpenItOnlyInADevelopmentBuild) {
    for (bool development : {true, false}) {
        SCOPED_TRACE(development ? "development build" : "release build");
        Game g(3);
        // Set after the game is built, so the kind of build has to be looked up when the taps
        // arrive.
        g.game.Device().developmentBuild = development;
        // With one frame between taps, the five fall well within the time allowed for a quick
        // series.
        for (int tap = 0; tap < 5; ++tap) {
            ASSERT_TRUE(g.game.Press("Canvas/TopBar/LevelText"));
            g.game.Frame();
        }
        g.game.Frame();
        // The series is recognised in both builds; whether the popup opens is what depends on the
        // build.
        EXPECT_TRUE(g.game.Log().Contains("Multiple tap!"));
        EXPECT_EQ(g.game.Popups().IsShowed<DeveloperPopup>(), development);
    }
}

TEST(DeveloperPopup, FourTapsOrFiveSlowOnesOpenNothing) {
    struct Case {
        const char* name;
        int taps;
        float gap;  // seconds between taps
    };
    // Each case misses one condition. Four taps 0.05 s apart are quick but too few; five taps 0.15
    // s apart are enough, but the four gaps between the first and the last add up to 0.6 s, which
    // is too slow.
    const Case cases[] = {{"four quick taps", 4, 0.05f}, {"five taps over 0.6 s", 5, 0.15f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game g(3);
        for (int tap = 0; tap < c.taps; ++tap) {
            ASSERT_TRUE(g.game.Press("Canvas/TopBar/LevelText"));
            g.game.Advance(c.gap);
        }
        // Waits on after the last tap so that a popup opening late would be caught too.
        g.game.Advance(1.5f);
        EXPECT_FALSE(g.game.Popups().IsShowed<DeveloperPopup>());
    }
}

// ---- New tiles ------------------------------------------------------------------------------

std::vector<std::string> ToysIn(GameHarness& game, int slot) {
    std::vector<std::string> names;
    engine::Node* container =
        game.Scene().Find(std::string(kNewTiles) + "ToyContainer" + std::to_string(slot));
    // A missing slot returns a marker name, so it cannot pass for a slot that is there but empty.
    if (container == nullptr) return {"<no slot " + std::to_string(slot) + ">"};
    for (engine::Node* child : container->Children()) names.push_back(child->Name());
    return names;
}

TEST(NewTilesPopup, EachPictureGoesToItsOwnSlotAndANewSetReplacesTheOldOne) {
    Game g(3);
    auto& popup = g.Open<NewTilesPopup>();
    // Builds a set called "toys" from plain names. The name matters because the warning checked at
    // the end quotes it.
    const auto sprites = [](std::vector<std::string> names) {
        CubeSpritesSet set{"toys", {}};
        for (auto& n : names) set.Sprites.push_back(engine::Sprite{n});
        return set;
    };
    popup.SetupData(sprites({"apple", "pear", "plum"}));
    EXPECT_THAT(ToysIn(g.game, 0), ElementsAre("apple"));
    EXPECT_THAT(ToysIn(g.game, 2), ElementsAre("plum"));
    EXPECT_THAT(ToysIn(g.game, 3), IsEmpty());

    // Two pictures after three: slots 0 and 1 must hold just the new picture, and slot 2 must be
    // emptied although nothing new goes into it.
    popup.SetupData(sprites({"fig", "kiwi"}));
    EXPECT_THAT(ToysIn(g.game, 0), ElementsAre("fig"));
    EXPECT_THAT(ToysIn(g.game, 1), ElementsAre("kiwi"));
    EXPECT_THAT(ToysIn(g.game, 2), IsEmpty());

    // More pictures than slots: the slots fill and the rest is reported.
    popup.SetupData(sprites({"a", "b", "c", "d", "e"}));
    // Five pictures fill slots 0 to 3 with "a" to "d"; "e" has no slot and shows up in the
    // warning's count alone.
    EXPECT_THAT(ToysIn(g.game, 3), ElementsAre("d"));
    EXPECT_TRUE(g.game.Log().Contains("NewTilesPopup: set \"toys\" has 5 pictures for 4 slots",
                                      engine::LogLevel::Warning));
}

TEST(NewTilesPopup, ClaimingOpensTheVictoryPopupAndTheGameStaysPaused) {
    Game g(3);
    g.Open<NewTilesPopup>();
    ASSERT_TRUE(g.game.Press(std::string(kNewTiles) + "ClaimButton"));
    EXPECT_FALSE(g.game.Popups().IsShowed<NewTilesPopup>());
    EXPECT_TRUE(g.game.Popups().IsTop<VictoryPopup>());
    // The last pause report must still be true: handing over from one popup to the next may not
    // let the level run on in between and stay running.
    EXPECT_TRUE(g.game.pauses.back());
}

}  // namespace
}  // namespace unstack::testing
