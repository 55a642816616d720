#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Label.h"
#include "game/cubes/CubeObject.h"
#include "game/data/GameDataModel.h"
#include "game/data/GamePrefs.h"
#include "game/hud/TopBar.h"
#include "game/level/GameController.h"
#include "game/popups/AddHintPopup.h"
#include "game/popups/PopupsManager.h"
#include "game/popups/VictoryPopup.h"
#include "game/signals/CubeSignals.h"
#include "game/signals/TutorialSignals.h"
#include "tests/support/GameHarness.h"
#include "tests/support/RowLevel.h"

namespace unstack::testing {
namespace {

using D = CubeDirectionType;

constexpr const char* kUndo = "Canvas/Boosters/UndoButton";
constexpr const char* kHint = "Canvas/Boosters/HintButton";

// A row level whose arrows all point up (so only the cube under (0, 1, 0) is blocked) and a
// chosen stock of undos.
struct Row {
    GameHarness game;
    Row(std::vector<int> xs, std::int32_t undos, int level = 3) : game(RowLevel(std::move(xs), level)) {
        for (CubeObject* cube : Controller().allCubes) cube->SetType(D::TOP);
        while (game.Model().Undos() > undos) game.Model().UseUndo();
        if (game.Model().Undos() < undos) game.Model().AddUndos(undos - game.Model().Undos());
    }
    GameController& Controller() { return game.Controller(); }
    CubeObject* At(int x, int y = 0) { return game.CubeAt(x, y, 0); }
    // A tap through the screen, as a player makes it.
    void Tap(int x, int y = 0) { ASSERT_TRUE(game.TapCell(x, y, 0)) << "cell " << x << "," << y; }
    bool PressUndo() { return game.Press(kUndo); }
    std::size_t InPlay() { return Controller().allCubes.size(); }
    std::size_t Views() { return Controller().Container->ChildCount(); }
    // The undo button's badge: its count, or "video" when the marker shows instead.
    std::string Badge() {
        if (game.Scene().Find(std::string(kUndo) + "/Ads")->ActiveInHierarchy()) return "video";
        return game.Scene().Find(std::string(kUndo) + "/Badge/Count")->GetComponent<engine::Label>()->text;
    }
};

::testing::AssertionResult SitsOnItsCell(const GameController& controller, const CubeObject* cube) {
    if (cube == nullptr) return ::testing::AssertionFailure() << "no cube";
    const float off = glm::length(cube->GetNode().LocalPosition() - controller.CellPlace(cube->Position));
    if (off < 1e-4f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "drawn " << off << " away from its cell";
}

TEST(Undo, TwoRemovalsComeBackNewestFirstWithTheirArrowsAndEachPressUsesOneUndo) {
    Row row({0, 2, 4}, 3);
    row.At(4)->SetType(D::RIGHT);
    const float before = row.Controller().GetProgress();
    row.Tap(2);
    row.game.Settle();
    row.Tap(4);
    row.game.Settle();
    ASSERT_EQ(row.InPlay(), 2u);
    const std::int32_t stars = row.game.Bar().GetStars();
    ASSERT_GT(stars, 0);  // the landings earned stars

    struct Expect {
        int x;
        D arrow;
        std::size_t inPlay;
        float progress;
        std::int32_t undos;
    };
    for (const Expect& e : {Expect{4, D::RIGHT, 3, 0.25f, 2}, Expect{2, D::TOP, 4, 0.0f, 1}}) {
        SCOPED_TRACE("cube of x = " + std::to_string(e.x));
        ASSERT_TRUE(row.PressUndo());
        CubeObject* back = row.At(e.x);
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->Type(), e.arrow);
        EXPECT_EQ(back->Position, engine::IVec3(e.x, 0, 0));
        EXPECT_FALSE(back->Killed());
        EXPECT_EQ(row.InPlay(), e.inPlay);
        EXPECT_EQ(row.Views(), e.inPlay);
        EXPECT_FLOAT_EQ(row.Controller().GetProgress(), e.progress);
        EXPECT_EQ(row.game.Model().Undos(), e.undos);
        EXPECT_EQ(row.game.Store().GetInt(GamePrefs::UNDOS, -1), e.undos);
        EXPECT_EQ(row.Badge(), std::to_string(e.undos));
        row.game.Settle();
        EXPECT_TRUE(SitsOnItsCell(row.Controller(), back));
    }
    EXPECT_FLOAT_EQ(row.Controller().GetProgress(), before);
    EXPECT_EQ(row.game.Bar().GetStars(), stars);  // stars won stay won

    // Everything is back: one more press finds nothing and keeps the undo.
    ASSERT_TRUE(row.PressUndo());
    EXPECT_EQ(row.game.Model().Undos(), 1);
    EXPECT_EQ(row.InPlay(), 4u);
}

TEST(Undo, WithNothingPlayedAPressChangesNothingAndUsesNothing) {
    Row row({0, 1, 4}, 2);
    const std::vector<CubeObject*> cubes = row.Controller().allCubes;
    ASSERT_TRUE(row.PressUndo());
    EXPECT_EQ(row.game.Model().Undos(), 2);
    EXPECT_EQ(row.Badge(), "2");
    EXPECT_EQ(row.Controller().allCubes, cubes);
    for (CubeObject* cube : cubes)
        EXPECT_EQ(row.game.CubeAt(cube->Position.x, cube->Position.y, cube->Position.z), cube);
    EXPECT_TRUE(row.game.Popups().OpenWindows().empty());
}

TEST(Undo, WithNoUndoLeftThePressOffersUndosForSaleAndPutsNothingBack) {
    for (const bool removed : {false, true}) {
        SCOPED_TRACE(removed ? "a cube has flown off" : "nothing flown off");
        Row row({0, 2, 4}, 0);
        EXPECT_EQ(row.Badge(), "video");
        if (removed) {
            row.Tap(2);
            row.game.Settle();
        }
        const std::size_t inPlay = row.InPlay();
        ASSERT_TRUE(row.PressUndo());
        ASSERT_TRUE(row.game.Popups().IsShowed<AddHintPopup>());
        EXPECT_EQ(row.game.Scene().FindComponent<AddHintPopup>()->Type, HintType::UNDO);
        EXPECT_EQ(row.InPlay(), inPlay);
        EXPECT_EQ(row.At(2) == nullptr, removed);
        EXPECT_EQ(row.game.Model().Undos(), 0);
    }
}

TEST(Undo, ARebuiltLevelHasNothingToUndo) {
    struct Case {
        const char* name;
        void (*rebuild)(GameHarness&);
    };
    const Case cases[] = {
        {"restart", [](GameHarness& g) { g.SceneScope().Bus().Fire<RestartGameSignal>(); }},
        {"restart from the menu",
         [](GameHarness& g) { g.SceneScope().Bus().Fire<RestartGameFromMenuSignal>(); }},
        {"next level",
         [](GameHarness& g) {
             g.Model().TurnNextLevel();
             g.SceneScope().Bus().Fire<StartGameSignal>();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Row row({0, 2, 4}, 2);
        row.Tap(2);
        row.Tap(4);  // one still flying when the level is rebuilt
        row.game.Frame();
        c.rebuild(row.game);
        const std::vector<CubeObject*> cubes = row.Controller().allCubes;
        const std::size_t views = row.Views();
        ASSERT_TRUE(row.PressUndo());
        EXPECT_EQ(row.game.Model().Undos(), 2);
        EXPECT_EQ(row.Controller().allCubes, cubes);
        EXPECT_EQ(row.Views(), views);
        EXPECT_FLOAT_EQ(row.Controller().GetProgress(), 0.0f);
    }
}

TEST(Undo, ACubePutBackIsTappableAgainAndFliesOffAgain) {
    Row row({0, 2, 4}, 1);
    row.Tap(2);
    row.game.Settle();
    ASSERT_TRUE(row.PressUndo());
    row.game.Settle();
    CubeObject* back = row.At(2);
    ASSERT_NE(back, nullptr);
    // It shows its arrow as any other cube facing the same way does.
    ASSERT_NE(back->CubeView, nullptr);
    const glm::quat same = row.At(4)->CubeView->LocalRotation();
    EXPECT_NEAR(std::abs(glm::dot(back->CubeView->LocalRotation(), same)), 1.0f, 1e-5f);

    const std::size_t reports = row.game.stars.size();
    row.Tap(2);  // through the screen: its box takes the tap
    EXPECT_TRUE(back->Killed());
    EXPECT_EQ(row.At(2), nullptr);
    EXPECT_EQ(row.InPlay(), 3u);
    row.game.Settle();
    EXPECT_EQ(row.Views(), 3u);
    EXPECT_EQ(row.game.stars.size(), reports);  // it earned its stars on its first landing
}

TEST(Undo, ACubeUndoneInFlightStopsFlyingAndNeverLands) {
    Row row({0, 2, 4}, 1);
    CubeObject* flying = row.At(2);
    row.Tap(2);
    row.game.Advance(0.1f);
    const engine::Vec3 place = row.Controller().CellPlace({2, 0, 0});
    const float away = glm::length(flying->GetNode().LocalPosition() - place);
    ASSERT_GT(away, 0.01f);
    const std::size_t landings = row.game.stars.size();

    ASSERT_TRUE(row.PressUndo());
    EXPECT_EQ(row.Views(), 4u);  // the flying view is replaced, not joined
    CubeObject* back = row.At(2);
    ASSERT_NE(back, nullptr);
    // It comes back from where its flight had got to, not from off screen.
    row.game.Frame();
    EXPECT_LT(glm::length(back->GetNode().LocalPosition() - place), away);
    row.game.Advance(2.0f);  // well past the end of the flight it had
    EXPECT_EQ(row.game.stars.size(), landings);
    EXPECT_TRUE(SitsOnItsCell(row.Controller(), back));
    EXPECT_FLOAT_EQ(row.Controller().GetProgress(), 0.0f);
    EXPECT_EQ(row.game.Model().Undos(), 0);
}

TEST(Undo, EachPressTakesBackTheNewestMoveAloneASlideOrARemovalAndUsesOneUndo) {
    struct Case {
        const char* name;
        float wait;  // between the last slide and the first press; that slide takes two seconds
    };
    for (const Case c : {Case{"slide over", 3.0f}, Case{"mid-slide", 0.7f}}) {
        SCOPED_TRACE(c.name);
        Row row({0, 2, 4}, 3);
        CubeObject* slider = row.At(4);
        slider->SetType(D::LEFT);
        row.Tap(4);  // slides one cell, up to the cube at x = 2
        ASSERT_EQ(row.At(3), slider);
        row.game.Settle();
        row.Tap(2);  // flies off up
        row.game.Settle();
        row.Tap(3);  // slides through the cell it left, up to the cube at x = 0
        ASSERT_EQ(row.At(1), slider);
        row.game.Advance(c.wait);

        struct Press {
            int slider;  // where the slider stands after it
            bool gone;   // the cube of x = 2 is still gone
            std::int32_t undos;
        };
        for (const Press p : {Press{3, true, 2}, Press{3, false, 1}, Press{4, false, 0}}) {
            SCOPED_TRACE("undos left " + std::to_string(p.undos));
            ASSERT_TRUE(row.PressUndo());
            EXPECT_EQ(row.At(p.slider), slider);
            EXPECT_EQ(slider->Position, engine::IVec3(p.slider, 0, 0));
            EXPECT_EQ(row.At(2) == nullptr, p.gone);
            EXPECT_EQ(row.InPlay(), p.gone ? 3u : 4u);
            EXPECT_EQ(row.game.Model().Undos(), p.undos);
            EXPECT_EQ(row.game.Store().GetInt(GamePrefs::UNDOS, -1), p.undos);
            row.game.Settle();
            row.game.Advance(2.0f);  // longer than any slide would have run
            EXPECT_TRUE(SitsOnItsCell(row.Controller(), slider));
            if (!p.gone) {
                EXPECT_TRUE(SitsOnItsCell(row.Controller(), row.At(2)));
                EXPECT_EQ(row.At(2)->Type(), D::TOP);
            }
        }
        EXPECT_FLOAT_EQ(row.Controller().GetProgress(), 0.0f);
        // The first slide can be made again from where it started.
        row.Tap(4);
        EXPECT_EQ(row.At(3), slider);
    }
}

TEST(Undo, ACubeEarnsItsComboStarsOnceHoweverOftenItIsUndoneAndRemovedAgain) {
    Row row({0, 2, 4}, 10);
    row.Tap(2);
    row.game.Settle();
    ASSERT_EQ(row.game.stars.size(), 1u);
    const std::int32_t earned = row.game.Bar().GetStars();
    ASSERT_GT(earned, 0);
    for (int round = 0; round < 10; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        ASSERT_TRUE(row.PressUndo());
        row.game.Settle();
        row.Tap(2);
        row.game.Settle();
    }
    EXPECT_EQ(row.game.stars.size(), 1u);
    EXPECT_EQ(row.game.Bar().GetStars(), earned);

    // A cube undone in flight never landed, so it has earned nothing yet; its first landing pays.
    Row quick({0, 2, 4}, 1);
    quick.Tap(4);
    quick.game.Advance(0.1f);
    ASSERT_TRUE(quick.PressUndo());
    quick.game.Settle();
    ASSERT_TRUE(quick.game.stars.empty());
    quick.Tap(4);
    quick.game.Settle();
    EXPECT_EQ(quick.game.stars.size(), 1u);
    EXPECT_GT(quick.game.Bar().GetStars(), 0);
}

TEST(Undo, ALevelWonAfterAnUndoIsWonOnce) {
    Row row({2}, 1);  // two cubes: (2, 0, 0) and (0, 1, 0), both free
    row.Tap(2);
    row.Tap(0, 1);
    ASSERT_EQ(row.InPlay(), 0u);
    ASSERT_TRUE(row.PressUndo());  // the second, still in flight, comes back
    ASSERT_NE(row.At(0, 1), nullptr);
    row.game.Settle();  // the first lands: one cube is still in play
    EXPECT_TRUE(row.game.levelFinishes.empty());
    EXPECT_FALSE(row.game.Popups().IsShowed<VictoryPopup>());

    row.Tap(0, 1);
    row.game.Settle();
    row.game.Advance(1.0f);
    ASSERT_EQ(row.game.levelFinishes.size(), 1u);
    EXPECT_EQ(row.game.levelFinishes[0].result, LevelResult::win);
    EXPECT_FLOAT_EQ(row.game.levelFinishes[0].progress, 1.0f);
    ASSERT_EQ(row.game.Popups().OpenWindows().size(), 1u);
    EXPECT_TRUE(row.game.Popups().IsShowed<VictoryPopup>());
}

TEST(Undo, ALessonStepOrAPauseHoldsTheUndoBack) {
    Row row({0, 2, 4}, 2);
    row.Tap(2);
    row.game.Settle();

    row.game.SceneScope().Bus().Fire(TutorialStartedSignal(1));
    ASSERT_TRUE(row.PressUndo());
    EXPECT_EQ(row.At(2), nullptr);
    row.game.SceneScope().Bus().Fire(TutorialEndedSignal(1));

    ASSERT_TRUE(row.game.Press("Canvas/TopBar/PauseButton"));
    EXPECT_FALSE(row.PressUndo());                   // the popup's backdrop is in the way
    row.game.SceneScope().Bus().Fire<UndoSignal>();  // and a press that got there anyway
    EXPECT_EQ(row.At(2), nullptr);
    EXPECT_EQ(row.game.Model().Undos(), 2);
    ASSERT_TRUE(row.game.Press("Canvas/Popups/PausePopup/ContinueButton"));

    ASSERT_TRUE(row.PressUndo());
    EXPECT_NE(row.At(2), nullptr);
    EXPECT_EQ(row.game.Model().Undos(), 1);
}

TEST(Undo, WithAHintArmedTheCubePutBackJittersOnceHomeAndCanTakeTheHint) {
    Row row({0, 2, 4}, 1, /*level=*/7);
    row.game.Model().SetHints(1);
    row.Tap(2);
    row.game.Settle();
    ASSERT_TRUE(row.game.Press(kHint));
    ASSERT_TRUE(row.PressUndo());
    CubeObject* back = row.At(2);
    ASSERT_NE(back, nullptr);
    EXPECT_FALSE(back->ShakeHintLocked.IsActive());  // still flying in
    row.game.Settle();
    EXPECT_TRUE(back->ShakeHintLocked.IsActive());
    EXPECT_LT(glm::length(back->GetNode().LocalPosition() - row.Controller().CellPlace({2, 0, 0})), 0.2f);

    row.game.Click(*back);  // the hint turns it instead of sending it off
    EXPECT_EQ(back->Type(), D::BOTTOM);
    EXPECT_EQ(row.game.Model().Hints(), 0);
    for (const CubeObject* cube : row.Controller().allCubes) EXPECT_FALSE(cube->ShakeHintLocked.IsActive());
    EXPECT_TRUE(SitsOnItsCell(row.Controller(), back));
}

}  // namespace
}  // namespace unstack::testing
