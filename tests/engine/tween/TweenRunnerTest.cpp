/*
 * Checks the tween runner through its public calls: transform and value tweens, delays, pausing,
 * killing, loops and callbacks. Tests start tweens, step the fixture's clock and runner with Run,
 * and compare node values, handle state and callback counts. Linear easing is used in many of them
 * so that expected values follow directly from elapsed time. Several tests change the runner from
 * inside its own callbacks, by killing tweens, starting new ones or destroying nodes, which must
 * not upset the update in progress.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "TweenFixture.h"

using namespace unstack::engine;
using ::testing::ElementsAre;
using unstack::engine::test::TweenFixture;

namespace {

using TweenRunnerTest = TweenFixture;

TEST_F(TweenRunnerTest, ScaledMoveStandsStillAtTimeScaleZeroWhileUnscaledMoves) {
    Node& scaled = scene.CreateNode("scaled");
    Node& unscaled = scene.CreateNode("unscaled");
    runner.LocalMove(scaled, {10, 0, 0}, 1.0f).SetEase(Ease::Linear);
    runner.LocalMove(unscaled, {10, 0, 0}, 1.0f).SetEase(Ease::Linear).SetUpdate(true);

    clock.SetTimeScale(0.0f);
    // Half a second passes in real time and none in game time, so only the unscaled move gets to 5
    // of 10.
    Run(0.1f, 5);
    EXPECT_FLOAT_EQ(scaled.LocalPosition().x, 0.0f);
    EXPECT_NEAR(unscaled.LocalPosition().x, 5.0f, 1e-4f);

    clock.SetTimeScale(1.0f);
    Run(0.1f, 5);
    EXPECT_NEAR(scaled.LocalPosition().x, 5.0f, 1e-4f);
    EXPECT_EQ(unscaled.LocalPosition(), Vec3(10, 0, 0));  // exactly at the end
    // Five frames cover the second half of the scaled move. The sixth goes past its end and must
    // not push the node beyond 10.
    Run(0.1f, 6);
    EXPECT_EQ(scaled.LocalPosition(), Vec3(10, 0, 0));
    EXPECT_EQ(runner.ActiveCount(), 0u);
}

TEST_F(TweenRunnerTest, DefaultEaseIsOutQuadAndTransformTweensReachTheirTargets) {
    Node& parent = scene.CreateNode("parent");
    parent.SetLocalPosition({1, 2, 3});
    parent.SetLocalScale(Vec3(2.0f));
    Node& child = parent.CreateChild("child");
    Node& value = scene.CreateNode("value");

    // Move takes a world position although the node has a parent. The child starts at the parent's
    // origin (1, 2, 3), so the way to (5, 5, 5) is (4, 3, 2), and the parent's scale of 2 must be
    // divided out of the local position.
    runner.Move(child, {5, 5, 5}, 1.0f);
    runner.Scale(value, 3.0f, 1.0f);
    const Quat turned = AngleAxis(90.0f, {0, 1, 0});
    runner.LocalRotate(value, turned, 1.0f);

    Run(0.5f);
    // OutQuad: three quarters of the way at half time.
    EXPECT_NEAR(glm::distance(child.WorldPosition(), Vec3(1, 2, 3) + 0.75f * Vec3(4, 3, 2)), 0.0f, 1e-4f);
    EXPECT_NEAR(value.LocalScale().x, 1.0f + 0.75f * 2.0f, 1e-5f);

    Run(0.5f);
    EXPECT_NEAR(glm::distance(child.WorldPosition(), Vec3(5, 5, 5)), 0.0f, 1e-5f);
    EXPECT_EQ(value.LocalScale(), Vec3(3.0f));
    EXPECT_EQ(value.LocalRotation(), turned);
}

TEST_F(TweenRunnerTest, EulerRotationGoesBeyondAFullTurnAndRestartsEachLoop) {
    Node& wheel = scene.CreateNode("wheel");
    // A rotation by 360 degrees ends in the orientation it began with, so blending between the two
    // orientations would not turn the wheel at all. The angles themselves have to be interpolated:
    // 360 degrees in 6 s is 90 degrees after 1.5 s.
    TweenHandle spin = runner.LocalRotateEuler(wheel, {0, 0, 360}, 6.0f).SetEase(Ease::Linear).SetLoops(-1);
    const auto pointer = [&] { return Rotate(wheel.LocalRotation(), {1, 0, 0}); };

    Run(1.5f);  // a quarter turn
    EXPECT_NEAR(glm::distance(pointer(), Vec3(0, 1, 0)), 0.0f, 1e-4f);
    Run(1.5f);  // half
    EXPECT_NEAR(glm::distance(pointer(), Vec3(-1, 0, 0)), 0.0f, 1e-4f);
    // 7.5 s in total: one loop of 6 s and a further 1.5 s, which is a quarter turn again.
    Run(4.5f);  // one loop and a quarter
    EXPECT_NEAR(glm::distance(pointer(), Vec3(0, 1, 0)), 0.0f, 1e-4f);
    EXPECT_TRUE(spin.IsActive());
    EXPECT_EQ(spin.CompletedLoops(), 1);

    // From a turned start the angles run on from where the node stands.
    Node& tilted = scene.CreateNode("tilted");
    tilted.SetLocalRotation(EulerDegrees(20, 30, 40));
    runner.LocalRotateEuler(tilted, {20, 30, 400}, 2.0f).SetEase(Ease::Linear);
    Run(1.0f);
    // Halfway from 40 to 400 degrees is 220, with the other two angles unchanged.
    const Quat expected = EulerDegrees(20, 30, 220);
    // A quaternion and its negative describe the same rotation, so only the size of the dot
    // product matters.
    EXPECT_NEAR(std::abs(glm::dot(tilted.LocalRotation(), expected)), 1.0f, 1e-5f);
}

// Expected result of a kill at 0.3 s into a linear 1 s move to x = 10: it stays at 3 without a
// callback, or jumps to 10 with one.
struct KillCase {
    bool complete;
    float expectedX;
    int expectedCallbacks;
};

class KillTable : public TweenFixture, public ::testing::WithParamInterface<KillCase> {};

TEST_P(KillTable, StopsWhereItStandsOrJumpsToTheEndWithOneCallback) {
    const KillCase c = GetParam();
    Node& node = scene.CreateNode("n");
    int completed = 0;
    TweenHandle move =
        runner.LocalMove(node, {10, 0, 0}, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
    Run(0.3f);
    EXPECT_TRUE(move.IsActive());
    EXPECT_NEAR(move.Elapsed(), 0.3f, 1e-6f);

    move.Kill(c.complete);
    EXPECT_FALSE(move.IsActive());
    EXPECT_NEAR(node.LocalPosition().x, c.expectedX, 1e-5f);
    // In the case killed without completing, this call would move the node to 10 and run the
    // callback if the handle still had any effect.
    move.Kill(true);  // a second kill of an ended tween does nothing
    Run(0.3f, 5);
    EXPECT_NEAR(node.LocalPosition().x, c.expectedX, 1e-5f);
    EXPECT_EQ(completed, c.expectedCallbacks);
    EXPECT_EQ(runner.ActiveCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Kill, KillTable,
                         ::testing::Values(KillCase{false, 3.0f, 0}, KillCase{true, 10.0f, 1}));

TEST_F(TweenRunnerTest, IntValueRoundsToNearestAndCanStopItselfFromItsSetter) {
    // A countdown of 5 s on the default ease: it reaches 0 well before the full time.
    std::vector<std::pair<int, float>> changes;
    bool completed = false;
    float time = 0.0f;
    // Declared before the tween is made, because the setter captures the handle by reference and
    // kills through it.
    TweenHandle countdown;
    countdown = runner
                    .IntValue(5, 0, 5.0f,
                              [&](int v) {
                                  // The setter may run with the same integer for many frames, so
                                  // only changes are recorded, with the time of the frame.
                                  if (changes.empty() || changes.back().first != v)
                                      changes.emplace_back(v, time);
                                  if (v == 0) countdown.Kill();
                              })
                    .SetUpdate(true)
                    .OnComplete([&] { completed = true; });
    clock.SetTimeScale(0.0f);
    for (int i = 0; i < 600; ++i) {
        time += 0.01f;
        Run(0.01f);
    }
    ASSERT_EQ(changes.size(), 6u);
    // OutQuad leaves 5 * (1 - t)^2 of the countdown, and rounding moves on at each half. It falls
    // to 4.5 at t = 0.051, which is 0.26 s of 5 s, and to 0.5 at t = 0.684, which is 3.42 s. The
    // tolerance allows for the 0.01 s frames.
    const float expected[] = {0.0f, 0.26f, 0.82f, 1.46f, 2.26f, 3.42f};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(changes[i].first, 5 - i);
        EXPECT_NEAR(changes[i].second, expected[i], 0.015f) << "value " << 5 - i;
    }
    EXPECT_FALSE(completed);  // killed without completing
    EXPECT_FALSE(countdown.IsActive());
}

TEST_F(TweenRunnerTest, ZeroDurationCompletesOnTheNextUpdateAndAKillOnTheLastStepWins) {
    std::vector<float> values;
    int completed = 0;
    runner.FloatValue(2.0f, 7.0f, 0.0f, [&](float v) { values.push_back(v); }).OnComplete([&] {
        ++completed;
    });
    EXPECT_TRUE(values.empty());
    // Even a frame of no length finishes the tween. The setter sees the end value 7 once and never
    // the start value 2.
    Run(0.0f);
    EXPECT_THAT(values, ElementsAre(7.0f));
    EXPECT_EQ(completed, 1);

    // A setter that stops its tween on the end value wins over the completion.
    TweenHandle stopping;
    stopping = runner
                   .FloatValue(0.0f, 1.0f, 0.5f,
                               [&](float v) {
                                   if (v == 1.0f) stopping.Kill();
                               })
                   .OnComplete([&] { ++completed; });
    // The second frame delivers 1.0 and the setter kills the tween there. The count stays at 1
    // from the tween above, and the third frame shows that no completion follows late.
    Run(0.25f, 3);
    EXPECT_FALSE(stopping.IsActive());
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenRunnerTest, DelaysAndDelayedCallsCountInTheirOwnTimeMode) {
    std::vector<std::string> log;
    runner.DelayedCall(0.5f, [&] { log.push_back("unscaled"); }).SetUpdate(true);
    runner.DelayedCall(0.5f, [&] { log.push_back("scaled"); });
    Node& node = scene.CreateNode("n");
    TweenHandle delayed = runner.LocalMove(node, {1, 0, 0}, 1.0f).SetDelay(0.5f).SetEase(Ease::Linear);

    clock.SetTimeScale(0.0f);
    // 0.4 s of real time is still short of both calls. Two more frames take real time past 0.5 s
    // while game time stays at zero.
    Run(0.1f, 4);
    EXPECT_TRUE(log.empty());
    Run(0.1f, 2);
    EXPECT_THAT(log, ElementsAre("unscaled"));
    EXPECT_EQ(node.LocalPosition(), Vec3(0.0f));
    // A tween waiting out its delay counts as playing, even while its clock stands still.
    EXPECT_TRUE(delayed.IsPlaying());

    clock.SetTimeScale(1.0f);
    Run(0.25f, 3);  // 0.75 s of game time: the delay is over, a quarter of the move played
    EXPECT_THAT(log, ElementsAre("unscaled", "scaled"));
    EXPECT_NEAR(node.LocalPosition().x, 0.25f, 1e-5f);
    Run(1.0f);
    EXPECT_THAT(log, ElementsAre("unscaled", "scaled"));  // each ran once
}

TEST_F(TweenRunnerTest, PausedTweenHoldsUntilPlayed) {
    Node& node = scene.CreateNode("n");
    TweenHandle move = runner.LocalMove(node, {1, 0, 0}, 1.0f).SetEase(Ease::Linear);
    Run(0.25f);
    move.Pause();
    EXPECT_TRUE(move.IsActive());
    EXPECT_FALSE(move.IsPlaying());
    // The pause lasts a full second, as long as the whole move. That time is not made up later:
    // after Play one frame of 0.25 s leads from 0.25 to 0.5.
    Run(0.25f, 4);
    EXPECT_NEAR(node.LocalPosition().x, 0.25f, 1e-6f);
    move.Play();
    Run(0.25f);
    EXPECT_NEAR(node.LocalPosition().x, 0.5f, 1e-6f);
}

TEST_F(TweenRunnerTest, TweenOfADestroyedNodeEndsSilently) {
    Node& node = scene.CreateNode("n");
    int completed = 0;
    TweenHandle move = runner.LocalMove(node, {1, 0, 0}, 1.0f).OnComplete([&] { ++completed; });
    TweenHandle punch = runner.PunchScale(node, Vec3(0.5f), 1.0f).OnComplete([&] { ++completed; });
    // Still in its 5 s delay when the test ends at 2.5 s, so a destroyed target must be noticed
    // during the delay too.
    TweenHandle waiting = runner.Scale(node, 2.0f, 1.0f).SetDelay(5.0f).OnComplete([&] { ++completed; });
    Run(0.5f);
    node.Destroy();
    EXPECT_TRUE(move.IsActive());  // noticed at its next step
    Run(0.5f, 4);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(punch.IsActive());
    EXPECT_FALSE(waiting.IsActive());
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(runner.ActiveCount(), 0u);
    move.Kill(true);  // and a late kill with completing is harmless
    EXPECT_EQ(completed, 0);
}

TEST_F(TweenRunnerTest, CompletionMayDestroyItsTargetStartTweensAndKillOthers) {
    Node& other = scene.CreateNode("other");
    Node& parent = scene.CreateNode("parent");
    Node& child = parent.CreateChild("child");
    std::vector<std::string> log;
    TweenHandle next;
    TweenHandle victim =
        runner.LocalMove(other, {0, 5, 0}, 10.0f).OnComplete([&] { log.push_back("victim"); });
    TweenHandle fly;
    // Ends exactly in the first 0.5 s frame. Its callback then changes the runner in the middle of
    // the update: it kills itself and another tween, destroys the target and starts a new tween.
    // The captured handles are declared earlier, so they outlive the callback.
    fly = runner.LocalMove(child, {0, 0, 5}, 0.5f).SetEase(Ease::InQuad).OnComplete([&] {
        log.push_back("fly");
        fly.Kill(true);  // killing the running tween from its own completion does not run it twice
        child.SetParent(nullptr);
        child.Destroy();
        victim.Kill();
        next = runner.LocalMove(other, {3, 0, 0}, 1.0f).SetEase(Ease::Linear).OnComplete([&] {
            log.push_back("next");
        });
    });
    // A later tween of the destroyed node in the same update is skipped safely.
    TweenHandle sameNode = runner.Scale(child, 2.0f, 0.5f).OnComplete([&] { log.push_back("scale"); });

    Run(0.5f);
    EXPECT_THAT(log, ElementsAre("fly"));
    EXPECT_EQ(parent.ChildCount(), 0u);
    EXPECT_FALSE(fly.IsActive());
    EXPECT_FALSE(victim.IsActive());
    EXPECT_FALSE(sameNode.IsActive());
    ASSERT_TRUE(next.IsActive());
    EXPECT_EQ(next.Elapsed(), 0.0f);  // starts at the next update
    const Vec3 stood = other.LocalPosition();

    Run(0.5f);
    // Linear halfway from the place where the node stood to 3, which is half of stood.x plus 1.5.
    EXPECT_NEAR(other.LocalPosition().x, stood.x * 0.5f + 1.5f, 1e-5f);
    Run(0.5f);
    EXPECT_THAT(log, ElementsAre("fly", "next"));
    EXPECT_EQ(runner.ActiveCount(), 0u);
}

TEST_F(TweenRunnerTest, KillTweensOfAndKillAll) {
    Node& a = scene.CreateNode("a");
    Node& b = scene.CreateNode("b");
    int completed = 0;
    runner.LocalMove(a, {1, 0, 0}, 1.0f).OnComplete([&] { ++completed; });
    runner.Scale(a, 2.0f, 1.0f).OnComplete([&] { ++completed; });
    TweenHandle onB = runner.LocalMove(b, {1, 0, 0}, 1.0f);
    EXPECT_EQ(runner.ActiveCount(), 3u);

    EXPECT_TRUE(runner.IsTweening(a));
    // Returns the number of tweens ended. With completing, both callbacks run and both end values
    // are set within the call, before another update.
    EXPECT_EQ(runner.KillTweensOf(a, true), 2);
    EXPECT_FALSE(runner.IsTweening(a));
    EXPECT_TRUE(runner.IsTweening(b));
    EXPECT_EQ(completed, 2);
    EXPECT_EQ(a.LocalPosition(), Vec3(1, 0, 0));
    EXPECT_EQ(a.LocalScale(), Vec3(2.0f));
    EXPECT_TRUE(onB.IsActive());
    EXPECT_EQ(runner.ActiveCount(), 1u);

    runner.KillAll();
    EXPECT_EQ(runner.ActiveCount(), 0u);
    Run(0.5f);
    // KillAll leaves values where they are: the node neither jumps to its end nor moves in the
    // next frame.
    EXPECT_EQ(b.LocalPosition(), Vec3(0.0f));
}

TEST_F(TweenRunnerTest, RestartLoopsBeginEachRepetitionFromTheStart) {
    Node& node = scene.CreateNode("n");
    int completed = 0;
    TweenHandle move =
        runner.LocalMove(node, {4, 0, 0}, 1.0f).SetEase(Ease::Linear).SetLoops(3).OnComplete([&] {
            ++completed;
        });
    Run(0.5f);
    EXPECT_NEAR(node.LocalPosition().x, 2.0f, 1e-5f);
    // This frame crosses the end of a loop. The 0.5 s beyond the first half are split at the
    // boundary, and the 0.25 s left over count toward the second loop, giving a quarter of 4.
    Run(0.75f);  // 1.25 s: a quarter into the second loop
    EXPECT_NEAR(node.LocalPosition().x, 1.0f, 1e-5f);
    EXPECT_EQ(move.CompletedLoops(), 1);
    // Reaches 3.25 s, past the third loop. The completion runs once for the whole tween, not once
    // for each loop.
    Run(1.0f, 2);
    EXPECT_EQ(node.LocalPosition(), Vec3(4, 0, 0));
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(move.IsActive());
}

}  // namespace
