/*
 * Checks how a cube moves, punches, flies off and back, jitters as a hint, answers taps and shows
 * its arrow. The tests start a motion, run frames through the fixture and compare the node's local
 * position with where the cube should be. A cube's cell changes as soon as a slide starts while
 * its node follows over time, so the two are checked separately. The last test needs no motion and
 * counts the cubes in an arrow's path on a bare grid.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/tween/TweenRunner.h"
#include "game/core/CubeGrid.h"
#include "tests/game/cubes/CubeFixture.h"

namespace unstack::testing {
namespace {

using engine::Vec3;
using D = CubeDirectionType;

// Distance between the centres of neighbouring cells in the container's local space; a blocker
// four cells away is placed at 4 * kCell.
constexpr float kCell = 2.03f;

void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

using CubeObjectTest = CubeFixture;

TEST_F(CubeObjectTest, SlidesUpToTheCellBeforeItsBlockerOverTheTimeOfTheCellsCrossed) {
    CubeObject& cube = MakeCube({2, 0, 0}, D::RIGHT);
    CubeObject& blocker = MakeCube({6, 0, 0}, D::TOP, {4 * kCell, 0, 0});
    EXPECT_TRUE(cube.MoveCube(blocker, kCell));
    // The blocker is at 6, so the slide ends at 5, and the cell says so before a single frame has
    // run.
    EXPECT_EQ(cube.Position, engine::IVec3(5, 0, 0));  // at once

    engine.GetClock().SetTimeScale(0.0f);  // real time: a paused game does not stop the slide
    Run(1.5f);
    // Three cells are crossed, and the checks expect the slide to be under way at 1.5 s and over
    // by 3.1 s. The wide window around the middle leaves room for easing.
    const float halfway = cube.GetNode().LocalPosition().x;
    EXPECT_GT(halfway, 0.2f * 3 * kCell);
    EXPECT_LT(halfway, 0.8f * 3 * kCell);
    Run(1.6f);
    ExpectNear(cube.GetNode().LocalPosition(), {3 * kCell, 0, 0});
}

TEST_F(CubeObjectTest, BlockerInTheNextCellPunchesInPlaceAlongTheArrow) {
    CubeObject& cube = MakeCube({2, 0, 0}, D::RIGHT);
    CubeObject& blocker = MakeCube({3, 0, 0}, D::TOP, {kCell, 0, 0});
    EXPECT_FALSE(cube.MoveCube(blocker, kCell));
    EXPECT_EQ(cube.Position, engine::IVec3(2, 0, 0));
    float furthest = 0.0f;
    for (int i = 0; i < 20; ++i) {
        engine.Frame(0.02f);
        // The punch ends where it began, so its swing can be seen only by keeping the largest
        // offset over the frames.
        furthest = std::max(furthest, cube.GetNode().LocalPosition().x);
        EXPECT_NEAR(cube.GetNode().LocalPosition().y, 0.0f, 1e-5f);
    }
    EXPECT_GT(furthest, 0.05f);
    EXPECT_LE(furthest, 0.25f + 1e-4f);
    ExpectNear(cube.GetNode().LocalPosition(), {0, 0, 0});
}

TEST_F(CubeObjectTest, PunchesInARowNeverDrift) {
    CubeObject& cube = MakeCube({0, 0, 0}, D::LEFT, {1, 2, 3});
    for (int i = 0; i < 5; ++i) {
        // Each punch starts while the one before still holds the cube off its place. Were that
        // displaced position taken as the new rest, the error would add up over the five rounds.
        cube.ShakeCube(D::LEFT, 0.0f);
        Run(0.1f);  // interrupted mid-swing each time
    }
    // The last punch runs along another axis and is left to finish, so an x offset left by the
    // earlier ones would show.
    cube.ShakeCube(D::TOP, 0.0f);
    Run(0.4f);
    ExpectNear(cube.GetNode().LocalPosition(), {1, 2, 3});
}

TEST_F(CubeObjectTest, DelayedPunchWaitsItsTurn) {
    CubeObject& cube = MakeCube({0, 0, 0}, D::LEFT);
    cube.ShakeCube(D::LEFT, 0.2f);
    // Nine frames, just short of the 0.2 s delay; the next 0.1 s takes the cube past it and into
    // the swing, towards negative x for LEFT.
    Run(0.18f);
    ExpectNear(cube.GetNode().LocalPosition(), {0, 0, 0});
    Run(0.1f);
    EXPECT_LT(cube.GetNode().LocalPosition().x, -0.01f);
}

TEST_F(CubeObjectTest, FlyOffStartedWhilePausedCompletesDetachedThenDestroysTheCube) {
    CubeObject& cube = MakeCube({0, 0, 0}, D::TOP);
    // The handle turns false once the node is destroyed, so the end of the view can be tested
    // without touching a dead reference.
    engine::Handle<engine::Node> view = cube.GetNode().GetHandle();
    // Starts at a count the container never has here, so a signal that did not arrive cannot pass
    // for an empty container.
    std::size_t childrenWhenKilled = 99;
    scope.Bus().Subscribe<CubeKilledSignal>(std::function<void(const CubeKilledSignal&)>(
        [&](const auto&) { childrenWhenKilled = container.ChildCount(); }));
    engine.GetClock().SetTimeScale(0.0f);
    cube.Kill();
    // The cube counts as killed from the call on, while CubeKilledSignal waits for the end of the
    // flight.
    EXPECT_TRUE(cube.Killed());
    EXPECT_EQ(haptics, std::vector<HapticType>{HapticType::COLLAPSE});  // at the start of the flight
    Run(0.5f);
    ASSERT_TRUE(view);
    EXPECT_GT(view->LocalPosition().y, 0.0f);
    EXPECT_EQ(killed, 0);
    Run(0.6f);
    EXPECT_EQ(killed, 1);
    EXPECT_EQ(childrenWhenKilled, 0u);  // detached before it reports
    EXPECT_FALSE(view);
}

TEST_F(CubeObjectTest, TapsFireOnlyForAFreeCubeButAreAlwaysLogged) {
    struct Case {
        bool locked, tutorLocked, killed, fires;
    };
    for (const Case c : {Case{false, false, false, true}, Case{true, false, false, false},
                         Case{false, true, false, false}, Case{false, false, true, false}}) {
        CubeObject& cube = MakeCube({0, 0, 0}, D::TOP);
        cube.locked = c.locked;
        cube.tutorLocked = c.tutorLocked;
        cube.SetKilled(c.killed);
        // Cubes of earlier cases stay in the scene and the recorder is shared, so it is emptied to
        // count this tap alone.
        selected.clear();
        engine::LogCapture log;
        engine::PointerEventData data;
        cube.OnPointerClick(data);
        EXPECT_TRUE(log.Contains("Cube click"));
        EXPECT_EQ(selected.size(), c.fires ? 1u : 0u) << c.locked << c.tutorLocked << c.killed;
        if (c.fires) {
            EXPECT_EQ(selected.front(), &cube);
        }
    }
}

TEST_F(CubeObjectTest, ArrowViewFollowsTheTypeAndReverseTwiceRestoresIt) {
    CubeObject& cube = MakeCube({0, 0, 0}, D::LEFT);
    const engine::Quat left = engine::EulerDegrees(ArrowTurn(D::LEFT));
    // A quaternion and its negative are the same rotation, hence the absolute value: a result of 1
    // means the arrow has the expected turn.
    EXPECT_NEAR(std::abs(glm::dot(cube.CubeView->LocalRotation(), left)), 1.0f, 1e-5f);
    cube.Reverse();
    EXPECT_EQ(cube.Type(), D::RIGHT);
    EXPECT_EQ(cube.CurrentDirectionSettings.DirectionType, D::RIGHT);
    cube.Reverse();
    EXPECT_EQ(cube.Type(), D::LEFT);
    EXPECT_NEAR(std::abs(glm::dot(cube.CubeView->LocalRotation(), left)), 1.0f, 1e-5f);

    // A direction without an entry keeps showing the last one.
    cube.DirectionsSettings.erase(cube.DirectionsSettings.begin());  // drops TOP
    cube.SetType(D::TOP);
    EXPECT_EQ(cube.CurrentDirectionSettings.DirectionType, D::LEFT);
}

TEST_F(CubeObjectTest, HintJitterStaysCloseAndReturnsToItsPlace) {
    CubeObject& cube = MakeCube({0, 0, 0}, D::TOP, {1, 1, 1});
    // Stopping without a start must be harmless, since a cube that never jittered has no offset to
    // take back.
    cube.StopShakingOnHint();  // not jittering: nothing moves
    ExpectNear(cube.GetNode().LocalPosition(), {1, 1, 1});

    cube.StartShakingOnHint();
    bool moved = false;
    for (int i = 0; i < 60; ++i) {  // well past one 0.3 s round: it repeats
        engine.Frame(0.02f);
        const Vec3 offset = cube.GetNode().LocalPosition() - Vec3(1, 1, 1);
        moved = moved || glm::length(offset) > 1e-4f;
        // The limit holds for each axis by itself, so the cube stays within a small box around its
        // place.
        EXPECT_LE(std::abs(offset.x), 0.0625f + 1e-4f);
        EXPECT_LE(std::abs(offset.y), 0.0625f + 1e-4f);
        EXPECT_LE(std::abs(offset.z), 0.0625f + 1e-4f);
    }
    EXPECT_TRUE(moved);
    EXPECT_TRUE(cube.ShakeHintLocked.IsActive());
    cube.StopShakingOnHint();
    EXPECT_FALSE(cube.ShakeHintLocked.IsActive());
    // Zero tolerance and no frame in between: stopping puts the cube back on its exact place at
    // once instead of easing it there.
    ExpectNear(cube.GetNode().LocalPosition(), {1, 1, 1}, 0.0f);
}

TEST_F(CubeObjectTest, ASlideInterruptedByAnotherStillEndsOnItsCell) {
    CubeObject& cube = MakeCube({0, 0, 0}, D::RIGHT);
    CubeObject& far = MakeCube({6, 0, 0}, D::TOP, {6 * kCell, 0, 0});
    ASSERT_TRUE(cube.MoveCube(far, kCell));  // to cell 5
    Run(1.0f);
    // Only the blocker's cell changes; its node stays at 6 * kCell. The second slide must
    // therefore take its end from the cells.
    far.Position = {8, 0, 0};                // the blocker moved on; the cube is tapped again mid-slide
    ASSERT_TRUE(cube.MoveCube(far, kCell));  // to cell 7
    EXPECT_EQ(cube.Position.x, 7);
    Run(3.0f);
    // The first slide had already set the cell to 5, so the second adds two cells while the node
    // is still on its way. Measured from the node's place in mid-slide, those two cells would end
    // short of 7 * kCell.
    ExpectNear(cube.GetNode().LocalPosition(), {7 * kCell, 0, 0}, 1e-3f);
}

TEST_F(CubeObjectTest, AFlyBackComesInFastSettlesOnItsPlaceAndAFlyOffFromItStartsThere) {
    CubeObject& cube = MakeCube({0, 0, 0}, D::RIGHT);
    const Vec3 from{10, 0, 0};
    const Vec3 home{0, 0, 0};
    engine.GetClock().SetTimeScale(0.0f);  // real time, like the fly-off
    cube.FlyBack(from, home, 0.4f);
    // No frame has run yet: FlyBack itself puts the cube at the start of its flight.
    ExpectNear(cube.GetNode().LocalPosition(), from);
    Run(0.2f);
    // The fly-off eases in; its reverse eases out: three quarters of the way at half time.
    EXPECT_NEAR(cube.GetNode().LocalPosition().x, 2.5f, 0.3f);
    EXPECT_TRUE(cube.MoveTween().IsActive());

    cube.Kill();  // tapped before it is home: it leaves from its place, not from mid-air
    Run(0.02f);
    // One frame into the fly-off the cube is still close to x = 0; had it left from mid-air it
    // would be near 2.5.
    EXPECT_GE(cube.GetNode().LocalPosition().x, 0.0f);
    EXPECT_LT(cube.GetNode().LocalPosition().x, 0.1f);
    Run(cube.KillDuration);
    EXPECT_EQ(killed, 1);
}

TEST_F(CubeObjectTest, AHintJitterAskedForOnTheWayBackStartsOnceHomeAndAroundHome) {
    struct Case {
        const char* name;
        bool stopped;  // the hint is taken back before the cube is home
    };
    for (const Case c : {Case{"kept", false}, Case{"taken back", true}}) {
        SCOPED_TRACE(c.name);
        CubeObject& cube = MakeCube({0, 0, 0}, D::TOP);
        cube.FlyBack({0, 8, 0}, {1, 1, 1}, 0.3f);
        cube.StartShakingOnHint();
        // The request is held back while the cube flies, so the jitter cannot take a point in
        // mid-air as its centre.
        EXPECT_FALSE(cube.ShakeHintLocked.IsActive());
        Run(0.1f);
        if (c.stopped) cube.StopShakingOnHint();
        // Brings the total to 0.4 s, past the 0.3 s flight, so a hint still wanted has started by
        // now and one taken back has not.
        Run(0.3f);
        EXPECT_EQ(cube.ShakeHintLocked.IsActive(), !c.stopped);
        Run(0.2f);
        // With 0.0625 allowed on each axis the farthest corner is 0.0625 * sqrt(3), about 0.108,
        // from home.
        EXPECT_LE(glm::length(cube.GetNode().LocalPosition() - Vec3(1, 1, 1)), 0.11f);
        cube.StopShakingOnHint();
        ExpectNear(cube.GetNode().LocalPosition(), {1, 1, 1}, 1e-5f);
        cube.GetNode().Destroy();
    }
}

TEST(CubeComplexity, CountsTheCubesInThePathUpToTheEdge) {
    // Declared before the engine, so it is destroyed after it and outlives the components created
    // through it.
    CubeScope s;
    engine::Engine engine{1};
    engine::Scene& scene = engine.LoadScene("grid");
    engine::Node& root = scene.CreateNode("root");
    CubeGrid grid(5, 1, 1);
    const LevelShapeDataDimension dim{5, 1, 1};
    // These cubes have no arrow child and no direction entries: the count needs just the cell, the
    // type and the grid.
    auto make = [&](int x, D type) -> CubeObject& {
        auto& c = s.scope.InstantiateComponent<CubeObject>(root.CreateChild("c"));
        c.Position = {x, 0, 0};
        c.SetType(type);
        grid.Set(x, 0, 0, &c);
        return c;
    };
    make(0, D::TOP);
    make(2, D::TOP);
    CubeObject& left = make(3, D::LEFT);
    CubeObject& edge = make(4, D::RIGHT);
    // Looking left from 3, the cubes at 2 and 0 count and the empty cell at 1 does not.
    EXPECT_EQ(left.GetCubeComplexity(dim, grid), 2);
    EXPECT_EQ(edge.GetCubeComplexity(dim, grid), 0);
    left.SetType(D::RIGHT);
    // The same cube turned right has only the one at 4 before the edge, so the count follows the
    // current type.
    EXPECT_EQ(left.GetCubeComplexity(dim, grid), 1);
    left.SetType(static_cast<D>(9));
    // A value that names no direction gives no path, and so a count of zero.
    EXPECT_EQ(left.GetCubeComplexity(dim, grid), 0);
}

}  // namespace
}  // namespace unstack::testing
