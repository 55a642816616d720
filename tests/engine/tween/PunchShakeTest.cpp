/*
 * Checks that punches and shakes displace a node only for a while and give back its exact start
 * value on completion. The tests step the fixture's clock and runner with Run and read the node's
 * transform between frames. Many of them use unscaled time, some with the time scale at zero, so
 * the motion must come from real time alone. One test instead builds private runners to compare
 * seeds.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "TweenFixture.h"

using namespace unstack::engine;
using unstack::engine::test::TweenFixture;

namespace {

using PunchShakeTest = TweenFixture;

struct PunchCase {
    float elasticity;
    bool overshootsBack;
};

class PunchTable : public TweenFixture, public ::testing::WithParamInterface<PunchCase> {};

// Elasticity 1 must swing behind the start by more than half the punch (below -0.125 here), while
// elasticity 0 may only return to it. Both must reach more than 0.2 of the 0.25 punch forward.
TEST_P(PunchTable, SwingsTowardThePunchAndEndsExactlyAtTheStart) {
    const PunchCase c = GetParam();
    Node& cube = scene.CreateNode("cube");
    const Vec3 start(1.0f, 2.03f, -4.06f);
    cube.SetLocalPosition(start);
    const Vec3 punch(0.25f, 0.0f, 0.0f);
    TweenHandle tween = runner.PunchLocalPosition(cube, punch, 0.3f, 10, c.elasticity).SetUpdate(true);

    float out = 0.0f;
    float back = 0.0f;
    // Only SetUpdate(true) lets the tween progress from here. On scaled time it would never end,
    // and neither would the loop below.
    clock.SetTimeScale(0.0f);
    while (tween.IsActive()) {
        Run(0.001f);
        const Vec3 offset = cube.LocalPosition() - start;
        EXPECT_NEAR(offset.y, 0.0f, 1e-6f);  // only along the punch
        EXPECT_NEAR(offset.z, 0.0f, 1e-6f);
        out = std::max(out, offset.x);
        back = std::min(back, offset.x);
    }
    EXPECT_GT(out, 0.8f * punch.x);
    EXPECT_LE(out, punch.x + 1e-6f);
    if (c.overshootsBack) {
        EXPECT_LT(back, -0.5f * punch.x);
    } else {
        EXPECT_GE(back, -1e-6f);
    }
    // Exact equality: a leftover of the last swing, however small, would add up over repeated
    // punches.
    EXPECT_EQ(cube.LocalPosition(), start);
}

INSTANTIATE_TEST_SUITE_P(Elasticity, PunchTable,
                         ::testing::Values(PunchCase{1.0f, true}, PunchCase{0.0f, false}));

TEST_F(PunchShakeTest, PunchesKilledWithCompletingOneAfterAnotherNeverDrift) {
    Node& cube = scene.CreateNode("cube");
    const Vec3 start(2.03f, 0.0f, 4.06f);
    cube.SetLocalPosition(start);
    TweenHandle shake;
    const Vec3 directions[] = {{1, 0, 0}, {0, -1, 0}, {0, 0, 1}};
    for (int i = 0; i < 30; ++i) {
        // On the first pass the handle is still empty and reports inactive. Later passes complete
        // the running punch first, so the next one takes the true start as its base and not a
        // displaced position.
        if (shake.IsActive()) shake.Kill(true);
        EXPECT_EQ(cube.LocalPosition(), start) << "after punch " << i;
        shake = runner.PunchLocalPosition(cube, 0.25f * directions[i % 3], 0.3f).SetUpdate(true);
        Run(0.013f * float(1 + i % 7));  // cut off at a different point of the swing each time
        // Proves the kill on the next pass has a real displacement to undo.
        EXPECT_NE(cube.LocalPosition(), start);
    }
    Run(0.1f, 5);
    EXPECT_FALSE(shake.IsActive());
    EXPECT_EQ(cube.LocalPosition(), start);
}

TEST_F(PunchShakeTest, PunchOfScaleWithADelayStartsFromTheScaleAtItsStart) {
    Node& label = scene.CreateNode("label");
    // The punch waits 0.2 s while the other tween brings the scale to 2 within 0.1 s. It must
    // therefore swing around 2 and end there, not around the 1 that held when it was created.
    TweenHandle punch = runner.PunchScale(label, Vec3(0.5f), 0.4f).SetDelay(0.2f);
    runner.Scale(label, 2.0f, 0.1f);
    Run(0.1f, 2);
    EXPECT_EQ(label.LocalScale(), Vec3(2.0f));  // the delay is not over; the scale tween is
    Run(0.05f);
    EXPECT_GT(label.LocalScale().x, 2.0f);
    Run(0.1f, 5);
    EXPECT_FALSE(punch.IsActive());
    EXPECT_EQ(label.LocalScale(), Vec3(2.0f));
}

TEST_F(PunchShakeTest, EndlessShakeStaysWithinStrengthAndAKillLeavesItWhereItStood) {
    Node& cube = scene.CreateNode("cube");
    const Vec3 start(4.06f, -2.03f, 0.0f);
    cube.SetLocalPosition(start);
    const Vec3 strength(0.0625f);
    int completed = 0;
    TweenHandle jitter = runner.ShakeLocalPosition(cube, 0.3f, strength, 10, 90.0f, true)
                             .SetLoops(-1, LoopType::Restart)
                             .SetUpdate(true)
                             .OnComplete([&] { ++completed; });

    clock.SetTimeScale(0.0f);  // the hint jitter runs while paused too
    float largest = 0.0f;
    std::vector<Vec3> seen;
    for (int frame = 0; frame < 200; ++frame) {
        Run(1.0f / 60.0f);
        const Vec3 offset = cube.LocalPosition() - start;
        for (int axis = 0; axis < 3; ++axis) {
            // The strength limits each axis separately, so the length of the offset may exceed
            // 0.0625.
            ASSERT_LE(std::abs(offset[axis]), strength[axis] + 1e-6f) << "frame " << frame;
        }
        largest = std::max(largest, glm::length(offset));
        seen.push_back(offset);
    }
    EXPECT_GT(largest, 0.5f * strength.x);
    // 200 frames at 1/60 s are about 3.33 s, which makes 11 full loops of 0.3 s. A loop is 18
    // frames, so the two samples compared below sit at the same point of neighbouring loops.
    EXPECT_GE(jitter.CompletedLoops(), 10);
    EXPECT_TRUE(jitter.IsActive());
    // The offsets differ between loops: each restart draws afresh from its start value.
    EXPECT_NE(seen[5], seen[5 + 18]);

    Run(0.11f);  // mid loop
    const Vec3 stood = cube.LocalPosition();
    ASSERT_NE(stood, start);
    jitter.Kill();
    Run(0.1f, 5);
    EXPECT_EQ(cube.LocalPosition(), stood);
    EXPECT_EQ(completed, 0);
}

TEST_F(PunchShakeTest, ShakeKilledWithCompletingReturnsToTheStartAndDrawsFromTheSeed) {
    // Builds its own scene and runner on each call, so the seed is the only thing that can differ
    // between two paths.
    const auto path = [](std::uint32_t seed) {
        Scene own("shake");
        TweenRunner seeded(seed);
        Node& node = own.CreateNode("n");
        seeded.ShakeScale(node, 0.5f, Vec3(1.2f));
        std::vector<Vec3> values;
        for (int i = 0; i < 10; ++i) {
            seeded.Update(0.03f, 0.03f);
            values.push_back(node.LocalScale());
        }
        return values;
    };
    EXPECT_EQ(path(7), path(7));
    EXPECT_NE(path(7), path(8));

    Node& label = scene.CreateNode("label");
    TweenHandle shake = runner.ShakeScale(label, 0.5f, Vec3(1.2f));
    Run(0.2f);
    EXPECT_NE(label.LocalScale(), Vec3(1.0f));
    shake.Kill(true);
    EXPECT_EQ(label.LocalScale(), Vec3(1.0f));
}

}  // namespace
