/*
 * Runs the game through its harness to check what the comfort switches and the coin counter do to
 * the views a player sees. Most tests build a Row, whose store is filled before the game reads it,
 * then press buttons by scene path and read back sprites, tints, scales, font sizes or texts. A
 * setting is followed from the press or stored value, through the store and the engine's flag, to
 * the popups and cubes that obey it. The text size test runs two games one after the other over
 * one shared store, so the second must find what the first saved.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/scene/Node.h"
#include "engine/store/MemoryStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/cubes/CubeObject.h"
#include "game/data/GameDataModel.h"
#include "game/data/GameMeta.h"
#include "game/data/GamePrefs.h"
#include "game/data/GameSettings.h"
#include "game/level/GameController.h"
#include "game/popups/AddHintPopup.h"
#include "game/popups/ConfettiBurst.h"
#include "game/popups/PausePopup.h"
#include "game/popups/PopupsManager.h"
#include "game/popups/VictoryPopup.h"
#include "game/scenes/IdleTurn.h"
#include "tests/support/GameHarness.h"
#include "tests/support/RowLevel.h"

namespace unstack::testing {
namespace {

using D = CubeDirectionType;

// Ends in a slash so that a child's name can be appended directly; wrap it in std::string before
// adding a literal to it.
constexpr const char* kPause = "Canvas/Popups/PausePopup/";
constexpr int kLevel = 7;  // past the lessons: the boosters and the pause are free to use

// The margin leaves room for a fade that stops a rounding error short of 1; alpha is not looked
// at.
bool IsWhite(const engine::Vec4& c) {
    return c.r > 0.999f && c.g > 0.999f && c.b > 0.999f;
}

// A row of cubes on level 7; `stored` is written to the store before the game reads it.
struct Row {
    GameHarness game;
    // Options is static because it runs before any member exists. Pointing every arrow up
    // afterwards gives the tests a common start, from which they turn only the cube they want
    // blocked.
    explicit Row(std::vector<int> xs, std::map<std::string_view, int> stored = {})
        : game(Options(std::move(xs), std::move(stored))) {
        for (CubeObject* cube : game.Controller().allCubes) cube->SetType(D::TOP);
    }
    // The map's keys are views, not copies of the text, so they must name storage that outlives
    // the harness's start, as the GamePrefs constants do.
    static GameHarness::Options Options(std::vector<int> xs, std::map<std::string_view, int> stored) {
        GameHarness::Options options = RowLevel(std::move(xs), kLevel);
        // The level's own preparation is copied out before the member is replaced, otherwise the
        // new function would have nothing left to call. It runs first, so a value in `stored` wins
        // when both write the same key.
        auto prepare = options.prepareStore;
        options.prepareStore = [prepare, stored](engine::KeyValueStore& s) {
            if (prepare) prepare(s);
            for (const auto& [key, value] : stored) s.SetInt(key, value);
        };
        return options;
    }
    // Dereferences the lookup unchecked, so the cell must hold a cube.
    CubeObject& At(int x) { return *game.CubeAt(x, 0, 0); }
    // A failed assertion here returns from this helper only; the calling test carries on and fails
    // at its next step.
    void Pause() {
        game.Advance(1.0f);
        ASSERT_TRUE(game.Press("Canvas/TopBar/PauseButton"));
        game.Advance(0.5f);
    }
    // Reads the sprite on screen, not the setting, so a switch that stores its value but forgets
    // to redraw is caught.
    std::string Switch(const std::string& row) {
        return game.Scene().Find(kPause + row + "/Switch")->GetComponent<engine::Image>()->sprite.name;
    }
    float FontSize(const std::string& path) {
        return game.Scene().Find(path)->GetComponent<engine::Label>()->fontSize;
    }
};

// The switch in the pause popup is stored, and from then on a cube that cannot move blushes and
// fades back instead of punching, and a hint's wait tints the cubes instead of jittering them.
TEST(ReducedMotion, TheSwitchIsStoredAndABlockedCubeBlushesInPlaceOfThePunch) {
    Row row({0, 3, 4});
    row.Pause();
    EXPECT_EQ(row.Switch("ReducedMotionButton"), "switch_off");
    ASSERT_TRUE(row.game.Press(std::string(kPause) + "ReducedMotionButton"));
    // The fallback of -1 tells a key that was never written from a stored 0.
    EXPECT_EQ(row.game.Store().GetInt(GamePrefs::REDUCED_MOTION, -1), 1);
    EXPECT_TRUE(row.game.Engine().ReducedMotion());
    EXPECT_EQ(row.Switch("ReducedMotionButton"), "switch_on");
    ASSERT_TRUE(row.game.Press(std::string(kPause) + "ContinueButton"));
    row.game.Advance(0.5f);

    CubeObject& tapped = row.At(4);
    // The arrow now points from x = 4 to x = 3, which is occupied, so the tap has no free cell to
    // move into.
    tapped.SetType(D::LEFT);
    const engine::Vec3 rest = tapped.GetNode().LocalPosition();
    const engine::Vec3 blockerRest = row.At(3).GetNode().LocalPosition();
    row.game.Click(tapped);
    EXPECT_EQ(row.game.CubeAt(4, 0, 0), &tapped);  // still blocked: nothing moved in the grid
    float reddest = 1.0f;
    // Sixty frames of 0.01 s cover 0.6 s, in which the blush must both appear and fade. Positions
    // are compared exactly on every frame, so even a slight punch of either cube fails.
    for (int frame = 0; frame < 60; ++frame) {
        row.game.Frame(0.01f);
        EXPECT_EQ(tapped.GetNode().LocalPosition(), rest);
        EXPECT_EQ(row.At(3).GetNode().LocalPosition(), blockerRest);
        // Green drops as white turns to red, so the lowest value seen marks the peak of the blush.
        reddest = std::min(reddest, tapped.Tint().g);
    }
    EXPECT_LT(reddest, 0.7f) << "the blocked cube never said so";
    EXPECT_TRUE(IsWhite(tapped.Tint())) << "the blush did not fade";

    // With hints in stock the button starts the wait for a cube; with none it would open the popup
    // that sells them.
    row.game.Model().SetHints(2);
    ASSERT_TRUE(row.game.Press("Canvas/Boosters/HintButton"));
    for (CubeObject* cube : row.game.Controller().allCubes) {
        EXPECT_FALSE(cube->ShakeHintLocked.IsActive());
        EXPECT_EQ(cube->Tint(), CubeObject::kHintTint);
    }
    const engine::Vec3 hintRest = tapped.GetNode().LocalPosition();
    row.game.Advance(0.5f);
    EXPECT_EQ(tapped.GetNode().LocalPosition(), hintRest);
    row.game.Click(tapped);  // the hint turns it round
    EXPECT_EQ(tapped.Type(), D::RIGHT);
    // No frame has run since the click, so the tints must be cleared by the click itself and not
    // by a later fade.
    for (CubeObject* cube : row.game.Controller().allCubes) EXPECT_TRUE(IsWhite(cube->Tint()));
}

// Until the player chooses, the system's wish decides; a stored choice beats it either way.
TEST(ReducedMotion, TheSystemsWishCountsUntilThePlayerHasChosen) {
    struct Case {
        const char* what;
        std::optional<int> stored;
        bool system;
        bool reduced;
    };
    const Case cases[] = {
        {"no choice, the system asks", std::nullopt, true, true},
        {"no choice, the system does not ask", std::nullopt, false, false},
        {"chosen off, the system asks", 0, true, false},
        {"chosen on, the system does not ask", 1, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::map<std::string_view, int> stored;
        // With no choice the key stays absent from the map, which is a different case from a
        // stored 0.
        if (c.stored) stored[GamePrefs::REDUCED_MOTION] = *c.stored;
        Row row({0, 4}, stored);
        // The wish arrives after the game has started, so a stored choice already read must
        // survive it.
        row.game.App().SetSystemReducedMotion(c.system);
        EXPECT_EQ(row.game.Engine().ReducedMotion(), c.reduced);
        EXPECT_EQ(row.game.Project().Resolve<GameSettings>().ReducedMotion(), c.reduced);
        if (!c.stored && c.system) {
            EXPECT_TRUE(row.game.Log().Contains("Reduced motion: on (the system's wish)"));
        }
        // The popup must show the setting in effect: in the first case nothing is stored, yet the
        // switch reads on.
        row.Pause();
        EXPECT_EQ(row.Switch("ReducedMotionButton"), c.reduced ? "switch_on" : "switch_off");
    }
}

// With motion, popups grow in and the victory throws confetti; without, they are simply there.
TEST(ReducedMotion, PopupsOpenAtFullSizeAndTheVictoryThrowsNoConfetti) {
    for (const bool reduced : {false, true}) {
        SCOPED_TRACE(reduced ? "reduced" : "full motion");
        Row row({0, 4}, {{GamePrefs::REDUCED_MOTION, reduced ? 1 : 0}});
        row.game.Advance(1.0f);
        ASSERT_TRUE(row.game.Press("Canvas/TopBar/PauseButton"));
        // A single frame catches the popup while it is still growing; a longer wait would make
        // both cases look alike.
        row.game.Frame();
        const float scale = row.game.Scene().Find("Canvas/Popups/PausePopup")->LocalScale().x;
        if (reduced) {
            EXPECT_FLOAT_EQ(scale, 1.0f);
        } else {
            EXPECT_LT(scale, 0.9f);
        }
        ASSERT_TRUE(row.game.Press(std::string(kPause) + "ContinueButton"));
        row.game.Solve();
        ASSERT_TRUE(row.game.Popups().IsShowed<VictoryPopup>());
        row.game.Frame();
        auto* victory = row.game.Scene().FindComponent<VictoryPopup>();
        EXPECT_EQ(victory->confetti1->PiecesAlive() + victory->confetti2->PiecesAlive() > 0, !reduced);
    }
}

// The loading scene's shape turns while the player waits, unless motion is reduced.
TEST(ReducedMotion, TheLoadingShapeStandsStill) {
    for (const bool reduced : {false, true}) {
        SCOPED_TRACE(reduced ? "reduced" : "full motion");
        GameHarness::Options options;
        options.startAtLoading = true;
        options.prepareStore = [reduced](engine::KeyValueStore& s) {
            s.SetInt(GamePrefs::REDUCED_MOTION, reduced ? 1 : 0);
        };
        GameHarness game(options);
        game.Frame();
        auto* turn = game.CurrentScene().FindComponent<IdleTurn>();
        ASSERT_NE(turn, nullptr);
        game.Frame();
        const engine::Quat start = turn->GetNode().LocalRotation();
        game.Advance(1.0f);
        // The dot product of two unit quaternions is the cosine of half the angle between them, so
        // 0.9999 puts the limit at a turn of about 1.6 degrees.
        const bool turned = glm::dot(start, turn->GetNode().LocalRotation()) < 0.9999f;
        EXPECT_EQ(turned, !reduced);
    }
}

// Larger text scales every text of the HUD and the popups, follows the switch both ways and is
// there from the start of the next run.
TEST(LargerText, TheSwitchScalesTheHudAndPopupTextsAndIsStored) {
    auto store = std::make_shared<engine::MemoryStore>();
    const std::string title = std::string(kPause) + "Title";
    const std::string level = "Canvas/TopBar/LevelText";
    const std::string coins = "Canvas/TopBar/Coins/CoinsText";
    float titleBase = 0.0f;
    float levelBase = 0.0f;
    float coinsBase = 0.0f;
    GameHarness::Options options = Row::Options({0, 4}, {});
    options.store = store;
    {
        // This row does not use the shared store, so the base sizes are measured without touching
        // what the later runs read.
        Row row({0, 4});  // a player of ordinary text, for the views' own sizes
        titleBase = row.FontSize(title);
        levelBase = row.FontSize(level);
        coinsBase = row.FontSize(coins);
    }
    {
        GameHarness game(options);
        game.Advance(1.0f);
        ASSERT_TRUE(game.Press("Canvas/TopBar/PauseButton"));
        game.Advance(0.5f);
        ASSERT_TRUE(game.Press(std::string(kPause) + "LargerTextButton"));
        EXPECT_EQ(store->GetInt(GamePrefs::LARGER_TEXT, -1), 1);
        const auto size = [&game](const std::string& path) {
            return game.Scene().Find(path)->GetComponent<engine::Label>()->fontSize;
        };
        EXPECT_FLOAT_EQ(size(title), titleBase * GameSettings::kLargerTextScale);
        EXPECT_FLOAT_EQ(size(level), levelBase * GameSettings::kLargerTextScale);
        EXPECT_FLOAT_EQ(size(coins), coinsBase * GameSettings::kLargerTextScale);
        // Switching off must give back the exact base size, which would fail if scaling were
        // applied on top of an already scaled size. The third press leaves the setting on for the
        // next run.
        ASSERT_TRUE(game.Press(std::string(kPause) + "LargerTextButton"));
        EXPECT_FLOAT_EQ(size(title), titleBase);
        ASSERT_TRUE(game.Press(std::string(kPause) + "LargerTextButton"));
    }
    GameHarness again(options);
    again.Frame();
    EXPECT_FLOAT_EQ(again.Scene().Find(level)->GetComponent<engine::Label>()->fontSize,
                    levelBase * GameSettings::kLargerTextScale);
    // A popup's texts are scaled while it is closed too, so it opens at its size.
    EXPECT_FLOAT_EQ(again.Scene().Find(title)->GetComponent<engine::Label>()->fontSize,
                    titleBase * GameSettings::kLargerTextScale);
}

// The top bar shows the player's coins and follows them: a reward adds, a purchase takes away.
TEST(TopBarCoins, TheBalanceFollowsARewardAndAPurchase) {
    Row row({0, 4});
    const auto shown = [&row] {
        return row.game.Scene().Find("Canvas/TopBar/Coins/CoinsText")->GetComponent<engine::Label>()->text;
    };
    GameDataModel& model = row.game.Model();
    EXPECT_EQ(shown(), std::to_string(model.GetCoins()));
    // Adding the price first makes the purchase affordable whatever balance the game starts with.
    model.AddCoins(row.game.Meta().CostOfBuyingHints);
    const std::int32_t rich = model.GetCoins();
    // No frame runs between the change and this check, so the label has to be updated by the
    // model's notification.
    EXPECT_EQ(shown(), std::to_string(rich));

    // An empty stock is what makes the hint button open the shop popup.
    model.SetHints(0);
    ASSERT_TRUE(row.game.Press("Canvas/Boosters/HintButton"));
    ASSERT_TRUE(row.game.Popups().IsShowed<AddHintPopup>());
    row.game.Advance(0.5f);
    ASSERT_TRUE(row.game.Press("Canvas/Popups/AddHintPopup/BuyButton"));
    EXPECT_EQ(model.GetCoins(), rich - row.game.Meta().CostOfBuyingHints);
    EXPECT_EQ(shown(), std::to_string(model.GetCoins()));
}

}  // namespace
}  // namespace unstack::testing
