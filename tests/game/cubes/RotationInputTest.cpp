/*
 * Drives pointer input through the engine and checks how drags turn the cube container, how taps
 * select a cube and how quick taps on a view are counted. A drag reaches the rotator either from
 * the shape or from the background; the rotator moves a goal rotation and the container eases
 * toward it frame by frame. A turn is read after a frame has run, since its size depends on the
 * frame time. The tap counting tests call the component directly and advance the clock themselves.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/cubes/BgRotator.h"
#include "game/hud/MultiTap.h"
#include "tests/game/cubes/CubeFixture.h"

namespace unstack::testing {
namespace {

using engine::Quat;
using engine::Vec2;
using D = CubeDirectionType;

// A quaternion and its negative describe the same rotation, hence the absolute value. The cap at 1
// keeps rounding from pushing the argument out of the range of acos, which would give NaN.
float Angle(Quat a, Quat b) {
    return glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(a, b)))));
}

// The shape in front of a camera, with the background behind it taking the other drags.
struct RotationTest : CubeFixture {
    engine::Node& cameraNode = scene.CreateNode("Camera");
    engine::Node& background = scene.CreateNode("Background");
    BgRotator& bg = scope.InstantiateComponent<BgRotator>(background);
    CubeObject& cube;

    RotationTest() : cube(MakeCube({0, 0, 0}, D::TOP)) {
        cameraNode.AddComponent<engine::Camera>();
        cameraNode.SetLocalPosition({0, 0, -20});  // looking along +z at the shape
        container.SetLocalRotation(engine::EulerDegrees(-12, 45, -12));
        // Comes after the rotation is set so that the goal starts where the container is.
        // Otherwise the container would ease away in a test that expects it to stay still, such as
        // the paused drag.
        rotator.UpdateAngles();
        bg._rotator = engine::Handle<ToysRotator>(&rotator);
        bg._sphere = engine::Handle<CubesContainer>(&cubes);
        engine.Input().SetBackground(&background);
        engine.Input().SetScreenSize({1080, 1920});
    }

    static constexpr Vec2 kOnCube{540, 960};
    static constexpr Vec2 kOffShape{100, 300};

    void Lock(bool locked) { scope.Bus().Fire(TutorialLockRotationSignal(locked)); }
};

TEST_F(RotationTest, TenPixelDragInOneFrameTurnsTheGoalByTwoPointZeroFourDegrees) {
    const Quat start = rotator.desireRotationQuaternion;
    auto& input = engine.Input();
    input.PointerDown(0, kOffShape);
    input.PointerMove(0, kOffShape + Vec2(12, 0));  // past the threshold: the drag begins here
    ASSERT_TRUE(rotator.isDragging);
    engine.Frame(0.02f);
    EXPECT_LT(Angle(rotator.desireRotationQuaternion, start), 1e-3f);
    input.PointerMove(0, kOffShape + Vec2(22, 0));
    engine.Frame(0.02f);
    // Only the 10 px after the drag began count: 10.2 * 0.02 s * 10 px = 2.04 degrees. The turn is
    // multiplied on the left, so it is about the world axis and not the already tilted axis of the
    // shape.
    const Quat expected = engine::AngleAxis(10.2f * 0.02f * 10.0f, {0, -1, 0}) * start;
    EXPECT_LT(Angle(rotator.desireRotationQuaternion, expected), 1e-3f);
    EXPECT_NEAR(Angle(rotator.desireRotationQuaternion, start), 2.04f, 1e-3f);

    // The container eases toward the goal over the next frames, also after the drag has ended.
    input.PointerUp(0, kOffShape + Vec2(22, 0));
    EXPECT_GT(Angle(container.WorldRotation(), expected), 0.1f);
    for (int i = 0; i < 60; ++i) engine.Frame(0.02f);
    EXPECT_LT(Angle(container.WorldRotation(), expected), 1e-2f);
}

TEST_F(RotationTest, VerticalDragTurnsAboutTheWorldXAxis) {
    const Quat start = rotator.desireRotationQuaternion;
    auto& input = engine.Input();
    input.PointerDown(0, kOffShape);
    // Both moves fall in one frame, yet the 12 px that start the drag still add nothing to the
    // turn.
    input.PointerMove(0, kOffShape + Vec2(0, -12));
    input.PointerMove(0, kOffShape + Vec2(0, -22));  // 10 px up the screen
    engine.Frame(0.02f);
    const Quat expected = engine::AngleAxis(2.04f, {1, 0, 0}) * start;
    EXPECT_LT(Angle(rotator.desireRotationQuaternion, expected), 1e-3f);
}

TEST_F(RotationTest, APausedDragChangesNothingAndIsNotKeptForLater) {
    const Quat start = rotator.desireRotationQuaternion;
    const Quat shown = container.WorldRotation();
    auto& input = engine.Input();
    input.PointerDown(0, kOffShape);
    input.PointerMove(0, kOffShape + Vec2(12, 0));
    engine.GetClock().SetTimeScale(0.0f);
    // A jump of 68 px across and 40 down while time stands still. Had it been kept, the sideways
    // part alone would turn the goal by 10.2 * 0.02 * 68, about 13.9 degrees, in the next running
    // frame.
    input.PointerMove(0, kOffShape + Vec2(80, 40));
    engine.Frame(0.02f);
    engine.GetClock().SetTimeScale(1.0f);
    engine.Frame(0.02f);
    EXPECT_LT(Angle(rotator.desireRotationQuaternion, start), 1e-4f);
    EXPECT_LT(Angle(container.WorldRotation(), shown), 1e-4f);
}

TEST_F(RotationTest, TheTutorialLockStopsDragsFromTurningOrLockingCubes) {
    Lock(true);
    const Quat start = rotator.desireRotationQuaternion;
    auto& input = engine.Input();
    for (Vec2 from : {kOffShape, kOnCube}) {  // on the background and on the shape
        input.PointerDown(0, from);
        input.PointerMove(0, from + Vec2(12, 0));
        input.PointerMove(0, from + Vec2(40, 0));
        EXPECT_FALSE(rotator.isDragging);
        EXPECT_FALSE(cube.locked);
        engine.Frame(0.02f);
        input.PointerUp(0, from + Vec2(40, 0));
    }
    EXPECT_LT(Angle(rotator.desireRotationQuaternion, start), 1e-4f);
}

TEST_F(RotationTest, ALockBetweenBeginAndEndKeepsTheDragAndTheCubesLocked) {
    auto& input = engine.Input();
    input.PointerDown(0, kOffShape);
    input.PointerMove(0, kOffShape + Vec2(12, 0));
    Lock(true);
    // The lock swallows the end of the drag as well, so nothing resets the flag or unlocks the
    // cubes until a later drag runs to its end without the lock.
    input.PointerUp(0, kOffShape + Vec2(12, 0));
    EXPECT_TRUE(rotator.isDragging);
    EXPECT_TRUE(cube.locked);
    Lock(false);
    input.PointerDown(0, kOffShape);
    input.PointerMove(0, kOffShape + Vec2(12, 0));
    input.PointerUp(0, kOffShape + Vec2(12, 0));
    EXPECT_FALSE(rotator.isDragging);
    EXPECT_FALSE(cube.locked);
}

TEST_F(RotationTest, TapsAreLockedWhileTheShapeIsDraggedAndWorkAfterwards) {
    auto& input = engine.Input();
    input.PointerDown(0, kOnCube);
    input.PointerMove(0, kOnCube + Vec2(15, 0));  // a drag on the shape reaches the container's rotator
    EXPECT_TRUE(rotator.isDragging);
    EXPECT_TRUE(cube.locked);
    engine::PointerEventData tap;
    cube.OnPointerClick(tap);  // a tap that arrives during the drag
    EXPECT_TRUE(selected.empty());
    input.PointerUp(0, kOnCube + Vec2(15, 0));  // no click at the end of a drag
    EXPECT_TRUE(selected.empty());
    EXPECT_FALSE(cube.locked);

    input.PointerDown(0, kOnCube);
    // 3 px stays under the drag threshold, so the release counts as a click.
    input.PointerUp(0, kOnCube + Vec2(3, 0));
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_EQ(selected.front(), &cube);
}

TEST_F(RotationTest, TapOnTheBackgroundSelectsNothing) {
    engine.Input().PointerDown(0, kOffShape);
    engine.Input().PointerUp(0, kOffShape);
    EXPECT_TRUE(selected.empty());
}

struct MultiTapTest : CubeFixture {
    engine::Node& view = scene.CreateNode("Logo");
    MultiTap& multi = view.AddComponent<MultiTap>();
    int fired = 0;
    MultiTapTest() {
        multi.TapCount = 5;
        multi.MultipleTapEvents.push_back([this] { ++fired; });
        engine.Frame(0.02f);  // the clock starts past zero
    }
    void Tap() {
        engine::PointerEventData data;
        multi.OnPointerDown(data);
    }
};

TEST_F(MultiTapTest, FiveQuickTapsFireOnceAndStartANewSeries) {
    engine::LogCapture log;
    // The fifth tap comes 4 * 0.08 = 0.32 s after the first, soon enough to count as one series.
    for (int i = 0; i < 5; ++i) {
        Tap();
        Run(0.08f);  // 0.4 s for the five
    }
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(log.Contains("Multiple tap!"));
    EXPECT_EQ(multi.clicked, 0);
    for (int i = 0; i < 5; ++i) {
        Tap();
        Run(0.06f);
    }
    EXPECT_EQ(fired, 2);
}

TEST_F(MultiTapTest, SlowTapsDoNotFireAndTheCountIsDroppedAfterASecond) {
    for (int i = 0; i < 5; ++i) {
        Tap();
        Run(0.15f);  // the fifth tap comes 0.6 s after the first
    }
    EXPECT_EQ(fired, 0);
    // Five taps that took too long leave the count standing until the second is over.
    EXPECT_EQ(multi.clicked, 5);
    Run(0.5f);  // more than 1 s after the first tap
    EXPECT_EQ(multi.clicked, 0);
    EXPECT_EQ(fired, 0);
}

TEST_F(MultiTapTest, ATapTooManyDropsTheSeries) {
    // The sixth tap takes the count past TapCount before a frame has run. No event at the fifth
    // shows that the count is judged in the frame and not in the tap.
    for (int i = 0; i < 6; ++i) Tap();  // all within one frame
    engine.Frame(0.02f);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(multi.clicked, 0);
}

}  // namespace
}  // namespace unstack::testing
