// The tutorial's screen tools on the real game screen: the shade, the layer controls are lifted
// to, the arrows and the tips. A scene from level 7 runs no lesson, so nothing else moves them.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/scene/Camera.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/cubes/CubeObject.h"
#include "game/data/GamePrefs.h"
#include "game/level/GameController.h"
#include "game/tutorial/CoreTutorialController.h"
#include "game/tutorial/TutorialTip.h"
#include "tests/support/GameHarness.h"

namespace unstack::testing {
namespace {

// Lifted controls become direct children of this node, so a lifted button's path is this one plus
// its own name.
constexpr const char* kLayer = "Canvas/Tutorial/Layer";

// googletest builds a new fixture for each test, so a control left lifted or a shade left on by
// one test never reaches the next.
struct Overlay : ::testing::Test {
    // Static because it supplies the initializer of the game member, while the fixture itself is
    // still being built.
    static GameHarness::Options AtLevel7() {
        GameHarness::Options options;
        options.prepareStore = [](engine::KeyValueStore& store) {
            store.SetInt(GamePrefs::LEVEL, 7);
            store.SetInt(GamePrefs::HINTS, 2);
        };
        return options;
    }

    // Uses EXPECT because googletest's fatal assertions need a function returning void; a failure
    // prints the path that was not found.
    engine::Node& Node(const std::string& path) {
        engine::Node* node = game.Scene().Find(path);
        EXPECT_NE(node, nullptr) << path;
        return *node;
    }
    // Returned by value, so a rect taken before a control is lifted stays a valid "before" picture
    // to compare with later.
    engine::Rect RectOf(const engine::Node& node) {
        return node.GetComponent<engine::RectTransform>()->WorldRect();
    }
    // Comparing all four edges checks position and size together; the small tolerance absorbs
    // float rounding.
    static void ExpectSameRect(const engine::Rect& a, const engine::Rect& b) {
        EXPECT_NEAR(a.min.x, b.min.x, 0.01f);
        EXPECT_NEAR(a.min.y, b.min.y, 0.01f);
        EXPECT_NEAR(a.max.x, b.max.x, 0.01f);
        EXPECT_NEAR(a.max.y, b.max.y, 0.01f);
    }
    // What a touch on the middle of a cube would reach first.
    engine::InputRouter::HitKind TouchOnCube() {
        const CubeObject& cube = *game.Controller().allCubes.front();
        const auto* camera = game.Scene().Find("World/Camera")->GetComponent<engine::Camera>();
        const engine::Vec3 p = camera->WorldToScreenPoint(cube.GetNode().WorldPosition());
        // Just the kind of hit is returned: it tells interface from world, not which control or
        // cube was reached.
        return game.Engine().Input().Raycast({p.x, p.y}).kind;
    }

    // Must stay the first member: the references below are initialized from it in declaration
    // order.
    GameHarness game{AtLevel7()};
    CoreTutorialController& tutorial = *game.Scene().FindComponent<CoreTutorialController>();
    engine::Node& hint = Node("Canvas/Boosters/HintButton");
    engine::Node& undo = Node("Canvas/Boosters/UndoButton");
    engine::Node& layer = Node(kLayer);
};

TEST_F(Overlay, LiftedControlsKeepTheirPlaceAndTheLayerHidesOnceTheLastReturns) {
    const engine::Rect hintRect = RectOf(hint);
    const engine::Rect undoRect = RectOf(undo);
    // Taken before lifting, since afterwards hint.Parent() is the layer.
    engine::Node& boosters = *hint.Parent();

    tutorial.Lock(0.5f);
    tutorial.BringToFront(hint);
    tutorial.BringToFront(undo);
    EXPECT_TRUE(layer.ActiveInHierarchy());
    EXPECT_EQ(hint.Parent(), &layer);
    ExpectSameRect(RectOf(hint), hintRect);
    ExpectSameRect(RectOf(undo), undoRect);
    // A control that is already lifted cannot be lifted again.
    EXPECT_THROW(tutorial.BringToFront(hint), std::invalid_argument);

    // Above the shade, the lifted button alone takes the touch.
    EXPECT_EQ(TouchOnCube(), engine::InputRouter::HitKind::Ui);
    ASSERT_TRUE(game.Press(std::string(kLayer) + "/HintButton"));
    EXPECT_TRUE(game.Controller().ReverseCube);

    // Arrow and tip are switched on here so that the last return below has something to hide.
    tutorial.ShowArrow(undo, ArrowType::Right);
    tutorial.ShowTip(1);
    // Two controls are up; returning one leaves the other, so the layer has to stay. The return of
    // the hint button then empties it.
    tutorial.BringToBack(undo);
    EXPECT_TRUE(layer.ActiveInHierarchy()) << "the hint button is still lifted";
    EXPECT_EQ(undo.Parent(), &boosters);
    ExpectSameRect(RectOf(undo), undoRect);

    tutorial.BringToBack(hint);
    EXPECT_FALSE(layer.ActiveInHierarchy());
    EXPECT_FALSE(tutorial.ArrowLeft->ActiveSelf());
    EXPECT_FALSE(tutorial.ArrowRight->ActiveSelf());
    EXPECT_FALSE(tutorial.TutorialTip->GetNode().ActiveSelf());
    EXPECT_EQ(hint.Parent(), &boosters);
    ExpectSameRect(RectOf(hint), hintRect);
    // Once home, the button no longer counts as lifted, so a second return is refused.
    EXPECT_THROW(tutorial.BringToBack(hint), std::invalid_argument);
    // The shade is switched on its own.
    EXPECT_TRUE(tutorial.Fade->Enabled());
}

// A taller phone, or a turned one: the canvas grows, and what is lifted stays where its home is.
TEST_F(Overlay, LiftedControlsAndTheirArrowFollowTheirHomesWhenTheScreenChanges) {
    tutorial.BringToFront(hint);
    tutorial.ShowArrow(hint, ArrowType::Left);
    // The sizes follow one another in the same game, so the landscape pass starts from the tall
    // layout with the button still lifted.
    for (const engine::Vec2 size : {engine::Vec2(1080, 2400), engine::Vec2(1920, 1080)}) {
        SCOPED_TRACE(::testing::Message() << size.x << "x" << size.y);
        game.Engine().SetScreen(size, 160.0f);
        game.Frame();
        const engine::Rect lifted = RectOf(hint);
        // The undo button is never lifted in this test, so its height shows where the row of homes
        // now lies.
        EXPECT_NEAR(lifted.Center().y, RectOf(undo).Center().y, 0.01f) << "beside the undo button";
        const engine::Rect arrow = RectOf(*tutorial.ArrowLeft);
        EXPECT_NEAR(arrow.min.x, lifted.Center().x, 0.01f);
        EXPECT_NEAR(arrow.min.y, lifted.Center().y, 0.01f);
    }
    // Measured at the last size, 1920x1080: going home must land on the spot the home has now, not
    // the one it had when the button was lifted.
    const engine::Rect lifted = RectOf(hint);
    const int arrowIndex = tutorial.ArrowLeft->SiblingIndex();
    EXPECT_GT(arrowIndex, hint.SiblingIndex()) << "the arrow stays drawn above the button";
    tutorial.BringToBack(hint);
    ExpectSameRect(RectOf(hint), lifted);
}

TEST_F(Overlay, AnArrowStandsOnItsObjectAboveEverythingLiftedAndWarnsWhenTheObjectIsNot) {
    // The hint button is lifted last and so would be drawn over undo; the arrow for undo must
    // still end up above both.
    tutorial.BringToFront(undo);
    tutorial.BringToFront(hint);
    tutorial.ShowArrow(hint, ArrowType::Left);
    // Showing the right arrow puts the left one away, so one arrow stands at a time.
    tutorial.ShowArrow(undo, ArrowType::Right);
    EXPECT_FALSE(tutorial.ArrowLeft->ActiveSelf());
    ASSERT_TRUE(tutorial.ArrowRight->ActiveSelf());
    const engine::Rect arrow = RectOf(*tutorial.ArrowRight);
    EXPECT_NEAR(arrow.min.x, RectOf(undo).Center().x, 0.01f);
    EXPECT_NEAR(arrow.min.y, RectOf(undo).Center().y, 0.01f);
    // Sibling indices start at 0, so the topmost of five children would have index 4.
    EXPECT_EQ(tutorial.ArrowRight->SiblingIndex(), static_cast<int>(layer.ChildCount()) - 1);
    // The picture stands to the object's right, clear of it.
    EXPECT_GT(RectOf(*tutorial.ArrowRight->Find("Icon")).min.x, RectOf(undo).max.x);
    EXPECT_FALSE(game.Log().Contains("not added on tutorial layer!"));

    tutorial.BringToBack(undo);
    // Undo is home again by now. Unlike BringToFront and BringToBack, which throw on misuse,
    // ShowArrow logs a warning and carries on.
    tutorial.ShowArrow(undo, ArrowType::Left);
    EXPECT_TRUE(
        game.Log().Contains("Node:UndoButton not added on tutorial layer!", engine::LogLevel::Warning));
    EXPECT_TRUE(tutorial.ArrowLeft->ActiveSelf()) << "shown all the same";
    EXPECT_FALSE(tutorial.ArrowRight->ActiveSelf());
    EXPECT_LT(RectOf(*tutorial.ArrowLeft->Find("Icon")).max.x, RectOf(undo).min.x);
}

TEST_F(Overlay, LockSetsOnlyTheShadesAlphaAndUnlockLeavesItsColour) {
    const engine::Vec4 authored = tutorial.Fade->color;
    EXPECT_FALSE(tutorial.Fade->Enabled());
    // The baseline: with the shade off, the same touch reaches the world, so the later Ui results
    // come from the shade.
    EXPECT_EQ(TouchOnCube(), engine::InputRouter::HitKind::World);

    tutorial.Lock(0.0f);
    EXPECT_TRUE(tutorial.Fade->Enabled());
    EXPECT_EQ(tutorial.Fade->color, engine::Vec4(engine::Vec3(authored), 0.0f));
    EXPECT_EQ(TouchOnCube(), engine::InputRouter::HitKind::Ui) << "even a clear shade blocks touches";

    tutorial.Lock(0.7f);
    // Unlock disables the shade without resetting it, which is why the alpha checked below is
    // still 0.7.
    tutorial.Unlock();
    EXPECT_FALSE(tutorial.Fade->Enabled());
    EXPECT_EQ(tutorial.Fade->color, engine::Vec4(engine::Vec3(authored), 0.7f));
    EXPECT_EQ(TouchOnCube(), engine::InputRouter::HitKind::World);
}

TEST_F(Overlay, TipsShownTogetherStayTogetherUntilAllAreHidden) {
    const auto& tips = tutorial.TutorialTip->tips;
    // Fatal on mismatch, because the lines below index tips 0 to 2.
    ASSERT_EQ(tips.size(), 3u);
    tutorial.BringToFront(hint);  // the tips live on the layer
    tutorial.ShowTip(1);
    // The second call adds to the first instead of replacing it. Numbers are indices from 0, so
    // tips[0] stays hidden.
    tutorial.ShowTip(2);
    EXPECT_FALSE(tips[0]->GetNode().ActiveInHierarchy());
    EXPECT_TRUE(tips[1]->GetNode().ActiveInHierarchy());
    EXPECT_TRUE(tips[2]->GetNode().ActiveInHierarchy());
    // Stacked, never over one another.
    EXPECT_LT(RectOf(tips[2]->GetNode()).max.y, RectOf(tips[1]->GetNode()).min.y);

    tutorial.HideTip();
    // ActiveSelf looks at each tip's own switch; ActiveInHierarchy would also be false merely
    // because the parent was hidden.
    EXPECT_FALSE(tips[1]->GetNode().ActiveSelf());
    EXPECT_FALSE(tips[2]->GetNode().ActiveSelf());
    EXPECT_FALSE(tutorial.TutorialTip->GetNode().ActiveSelf());
}

}  // namespace
}  // namespace unstack::testing
