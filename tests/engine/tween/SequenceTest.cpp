/*
 * Checks how a sequence places tweens, intervals, callbacks and other sequences on one timeline
 * and plays them together. The fixture below adds a running time and a list of marks, so a test
 * can compare which callbacks fired, in what order and in which frame. Tests build the whole
 * timeline first and then step it with Tick, since items appended after playback has begun are
 * refused. The remaining cases cover killing, destroyed targets, restart loops and ownership of
 * the items.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TweenFixture.h"
#include "engine/core/Log.h"

using namespace unstack::engine;
using ::testing::ElementsAre;
using unstack::engine::test::TweenFixture;

namespace {

class SequenceTest : public TweenFixture {
protected:
    // Records a name with the sequence time it fired at.
    std::function<void()> Mark(const std::string& name) {
        // The mark carries the time of the frame that ran it, in hundredths of a second, not the
        // planned time. A callback due at 0.25 under 0.1 s frames is recorded as @30. Rounding
        // hides the float error that builds up in now.
        return [this, name] { marks.push_back(name + "@" + std::to_string(int(std::lround(now * 100)))); };
    }
    // Advances now before running the frame, so that callbacks fired inside Run see the time the
    // frame ends at. Frames run with Run directly would leave now behind.
    void Tick(float seconds, int frames) {
        for (int i = 0; i < frames; ++i) {
            now += seconds;
            Run(seconds);
        }
    }
    std::vector<std::string> marks;
    float now = 0.0f;
};

TEST_F(SequenceTest, CallbacksAndItemsFireAtTheirTimesInOrder) {
    Node& arrow = scene.CreateNode("arrow");
    arrow.SetLocalPosition({-1, 82, 0});
    SequenceHandle swing = runner.CreateSequence();
    // The moves fill 0 to 1 s and 1 to 2 s. Join starts the scale together with the second move,
    // so it ends at 1.5 s. The interval extends the timeline to 2.5 s, where the last callback
    // sits. Inserted callbacks use absolute times and do not lengthen it.
    swing.Append(runner.LocalMove(arrow, {1, 82, 0}, 1.0f).SetEase(Ease::Linear).OnComplete(Mark("there")))
        .Append(runner.LocalMove(arrow, {-1, 82, 0}, 1.0f).SetEase(Ease::Linear))
        .Join(runner.Scale(arrow, 2.0f, 0.5f).SetEase(Ease::Linear))
        .InsertCallback(0.5f, Mark("half"))
        .InsertCallback(0.25f, Mark("quarter"))
        .AppendInterval(0.5f)
        .AppendCallback(Mark("last"))
        .SetUpdate(true)
        .OnComplete(Mark("done"));
    EXPECT_FLOAT_EQ(swing.Duration(), 2.5f);

    clock.SetTimeScale(0.0f);
    Tick(0.1f, 15);
    // The second move took its start where the first one ended.
    EXPECT_NEAR(arrow.LocalPosition().x, 0.0f, 1e-4f);
    EXPECT_NEAR(arrow.LocalScale().x, 2.0f, 1e-6f);
    Tick(0.1f, 15);
    EXPECT_THAT(marks, ElementsAre("quarter@30", "half@50", "there@100", "last@250", "done@250"));
    EXPECT_EQ(arrow.LocalPosition(), Vec3(-1, 82, 0));
    EXPECT_FALSE(swing.IsActive());
}

TEST_F(SequenceTest, KilledWithCompletingRunsTheRestAtOnceAndWithoutStopsDead) {
    Node& star = scene.CreateNode("star");
    SequenceHandle first = runner.CreateSequence();
    first.Insert(0.0f, runner.Scale(star, 1.0f, 0.2f))
        .Insert(0.2f, runner.LocalMove(star, {5, 5, 0}, 0.6f))
        .InsertCallback(1.2f, Mark("end"))
        .OnComplete(Mark("done"));
    star.SetLocalScale(Vec3(0.0f));
    Tick(0.1f, 1);
    // At 0.1 s only the scale has started. Completing must still run the move due at 0.2 s and the
    // callback due at 1.2 s, all within this call, which is why both marks read @10.
    first.Kill(true);
    EXPECT_EQ(star.LocalScale(), Vec3(1.0f));
    EXPECT_EQ(star.LocalPosition(), Vec3(5, 5, 0));
    EXPECT_THAT(marks, ElementsAre("end@10", "done@10"));

    marks.clear();
    SequenceHandle second = runner.CreateSequence();
    second.Append(runner.LocalMove(star, {0, 0, 0}, 1.0f).SetEase(Ease::Linear)).AppendCallback(Mark("end"));
    Tick(0.5f, 1);
    second.Kill();
    Tick(0.5f, 3);
    // Half of a linear move from 5 to 0, held through the 1.5 s that follow the kill.
    EXPECT_NEAR(star.LocalPosition().x, 2.5f, 1e-5f);
    EXPECT_TRUE(marks.empty());
    EXPECT_EQ(runner.ActiveCount(), 0u);
}

TEST_F(SequenceTest, DestroyedTargetEndsTheWholeSequenceSilently) {
    Node& star = scene.CreateNode("star");
    SequenceHandle throwing = runner.CreateSequence();
    TweenHandle move = runner.LocalMove(star, {1, 0, 0}, 0.6f);
    throwing.Insert(0.0f, move)
        .InsertCallback(0.3f, Mark("mid"))
        .InsertCallback(0.8f, Mark("end"))
        .OnComplete(Mark("done"));
    Tick(0.1f, 4);
    EXPECT_THAT(marks, ElementsAre("mid@30"));
    // Destroyed at 0.4 s, in the middle of the 0.6 s move. The callback at 0.8 s and the
    // completion must then stay silent, although neither touches the node.
    star.Destroy();
    Tick(0.1f, 10);
    EXPECT_THAT(marks, ElementsAre("mid@30"));
    EXPECT_FALSE(throwing.IsActive());
    EXPECT_FALSE(move.IsActive());
}

TEST_F(SequenceTest, ALastCallbackMayDestroyTheTargetsOfItsOwnItems) {
    // The flying-star pattern: the sequence's final callback detaches and destroys its copy.
    Node& layer = scene.CreateNode("layer");
    Node& star = layer.CreateChild("star");
    SequenceHandle fly = runner.CreateSequence();
    fly.Insert(0.0f, runner.Scale(star, 1.0f, 0.2f))
        .Insert(0.8f, runner.Scale(star, 0.0f, 0.3f))
        .InsertCallback(1.2f,
                        [&] {
                            // Both scales are over by 1.1 s but still belong to the sequence when
                            // their target goes away. The sequence must finish normally afterwards
                            // and report done.
                            star.SetParent(nullptr);
                            star.Destroy();
                            marks.push_back("destroyed");
                        })
        .OnComplete(Mark("done"));
    Tick(0.1f, 20);
    EXPECT_THAT(marks, ElementsAre("destroyed", "done@120"));
    EXPECT_EQ(layer.ChildCount(), 0u);
    EXPECT_EQ(runner.ActiveCount(), 0u);
}

TEST_F(SequenceTest, RestartLoopsReplayTheTimelineFromItsStart) {
    Node& node = scene.CreateNode("n");
    SequenceHandle inner = runner.CreateSequence();
    inner.InsertCallback(0.1f, Mark("inner"));
    SequenceHandle loop = runner.CreateSequence();
    // The move ends at 1 s and sets the loop length. Items run by time and not by insertion order:
    // the nested callback at 0.1 s comes before the tick at 0.25 s, though both fall in the same
    // 0.25 s frame.
    loop.Insert(0.5f, runner.LocalMove(node, {1, 0, 0}, 0.5f).SetEase(Ease::Linear))
        .InsertCallback(0.25f, Mark("tick"))
        .Insert(0.0f, inner)
        .SetLoops(3)
        .OnComplete(Mark("done"));
    Tick(0.25f, 3);  // 0.75 s: the move is half done
    EXPECT_NEAR(node.LocalPosition().x, 0.5f, 1e-5f);
    Tick(0.25f, 2);  // 1.25 s: second loop, before the move starts again: back at the start
    EXPECT_EQ(node.LocalPosition(), Vec3(0.0f));
    Tick(0.25f, 7);
    EXPECT_THAT(marks, ElementsAre("inner@25", "tick@25", "inner@125", "tick@125", "inner@225", "tick@225",
                                   "done@300"));
    EXPECT_EQ(node.LocalPosition(), Vec3(1, 0, 0));
}

TEST_F(SequenceTest, ATweenInsideASequenceIsNotPlayedOrKilledOnItsOwn) {
    Node& node = scene.CreateNode("n");
    TweenHandle move = runner.LocalMove(node, {1, 0, 0}, 1.0f).SetEase(Ease::Linear);
    SequenceHandle sequence = runner.CreateSequence();
    sequence.AppendInterval(1.0f).Append(move);
    // The sequence counts as one; the tween it took over is no longer counted by itself.
    EXPECT_EQ(runner.ActiveCount(), 1u);
    move.Kill(true);  // controlled through the sequence only
    Tick(0.5f, 3);
    // At 1.5 s the move, which starts after the 1 s interval, is half done. Had the kill worked,
    // the node would stand at 1.
    EXPECT_NEAR(node.LocalPosition().x, 0.5f, 1e-5f);
    EXPECT_TRUE(move.IsActive());

    // Once playing, the timeline is fixed: the tween stays on its own.
    LogCapture captured;
    TweenHandle late = runner.Scale(node, 3.0f, 0.5f);
    sequence.Append(late);
    EXPECT_EQ(captured.Count("Tween sequence already playing; item ignored"), 1);
    Tick(0.5f, 1);
    EXPECT_EQ(node.LocalScale(), Vec3(3.0f));
}

}  // namespace
