/*
 * Exercises the engine's frame loop along with its clock, screen handling, button animation and
 * rounded cube mesh. The frame tests let small components and tween callbacks write to one shared
 * log, whose order shows that posted work runs first, then scene updates, then tweens. The
 * remaining tests drive frames by hand with chosen lengths and read the resulting state. Each test
 * creates the engine it needs, so only the log carries over between tests.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>

#include "engine/Engine.h"
#include "engine/graphics/Mesh.h"
#include "engine/scene/Camera.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"

using namespace unstack::engine;
using ::testing::ElementsAre;

namespace {

// Shared by the components and callbacks below. It outlives each test, so a test that reads it has
// to clear it first.
std::vector<std::string> order;

// Unloads another scene from inside its own update. Both pointers are filled in after the
// component is added, and `engine` must be set whenever `victim` is.
class Unloader : public Component {
public:
    Engine* engine = nullptr;
    Scene* victim = nullptr;

protected:
    void Update() override {
        order.push_back("unloader update");
        if (victim != nullptr) engine->UnloadScene(*victim);
        // The scene is gone after the call, so the pointer is cleared to keep a later frame from
        // unloading it again.
        victim = nullptr;
    }
};

class Mark : public Component {
protected:
    void Update() override { order.push_back("mark update"); }
};

TEST(Engine, FrameUpdatesScenesThenTweensAndSurvivesASceneUnloadedMidFrame) {
    order.clear();
    Engine engine(7);
    Scene& first = engine.LoadScene("first");
    Scene& second = engine.LoadScene("second");
    auto& unloader = first.CreateNode("u").AddComponent<Unloader>();
    unloader.engine = &engine;
    unloader.victim = &second;
    second.CreateNode("m").AddComponent<Mark>();
    // With a delay of zero the callback is due in the very next frame, and its place in the log
    // shows that tweens run after the scenes.
    engine.Tweens().DelayedCall(0.0f, [] { order.push_back("tween"); });
    engine.Frame(0.02f);
    // No "mark update" appears: the second scene was due after the first in the same frame but was
    // unloaded before its turn.
    EXPECT_THAT(order, ElementsAre("unloader update", "tween"));
    EXPECT_EQ(engine.FindScene("second"), nullptr);
    // Input keeps its own list of scenes, and the unloaded one must have left that too.
    EXPECT_EQ(engine.Input().Scenes().size(), 1u);
}

// A tween's callback replaces the scene that owns it: the work waits for the next frame, runs
// before any scene updates, and a scene it loads takes part in that same frame.
TEST(Engine, PostedWorkRunsAtTheStartOfTheNextFrameBeforeTheScenes) {
    order.clear();
    Engine engine(7);
    Scene* current = &engine.LoadScene("first");
    current->CreateNode("m").AddComponent<Mark>();
    engine.Tweens().DelayedCall(0.0f, [&] {
        order.push_back("tween");
        // This inner callback runs one frame later, when the tween's callback has already
        // returned. Capturing by reference works because `engine`, `current` and the log all
        // outlive both frames; a local of the outer callback would not.
        engine.Post([&] {
            order.push_back("posted");
            engine.UnloadScene(*current);
            current = &engine.LoadScene("second");
            current->CreateNode("m").AddComponent<Mark>();
            // Posted while posted work runs: waits one more frame.
            engine.Post([] { order.push_back("posted later"); });
        });
    });
    engine.Frame(0.02f);
    // The posted work has not run yet, so the first scene is still whole while its own tween
    // finishes.
    EXPECT_THAT(order, ElementsAre("mark update", "tween"));
    order.clear();
    engine.Frame(0.02f);
    EXPECT_THAT(order, ElementsAre("posted", "mark update"));
    EXPECT_EQ(engine.FindScene("first"), nullptr);
    ASSERT_NE(engine.FindScene("second"), nullptr);
    order.clear();
    engine.Frame(0.02f);
    EXPECT_THAT(order, ElementsAre("posted later", "mark update"));
}

TEST(Engine, PausedFrameStillPlaysUnscaledTweens) {
    Engine engine(7);
    Scene& scene = engine.LoadScene("s");
    Node& node = scene.CreateNode("n");
    engine.GetClock().SetTimeScale(0.0f);
    // SetUpdate(true) puts this tween on unscaled time, so it moves although the time scale is
    // zero; the second tween keeps the default and stands still.
    engine.Tweens().LocalMove(node, {1, 0, 0}, 0.1f).SetUpdate(true);
    Node& still = scene.CreateNode("still");
    engine.Tweens().LocalMove(still, {1, 0, 0}, 0.1f);
    // Ten frames of 0.02 make 0.2 seconds, twice the length of the tweens.
    for (int i = 0; i < 10; ++i) engine.Frame(0.02f);
    EXPECT_FLOAT_EQ(node.LocalPosition().x, 1.0f);
    EXPECT_FLOAT_EQ(still.LocalPosition().x, 0.0f);
}

// What a loop may measure across a stall, a sleep or a clock jump: the frame counts, as a short one.
TEST(Engine, AWildFrameCountsAQuarterSecondAtMostAndABackwardOrBrokenOneNone) {
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    constexpr float kInf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        float frame;
        float counted;
    };
    for (const Case& c :
         {Case{"a slow frame", 0.2f, 0.2f}, Case{"an hour asleep", 3600.0f, Engine::kMaxFrameSeconds},
          Case{"years ahead", 1.0e8f, Engine::kMaxFrameSeconds},
          Case{"endless", kInf, Engine::kMaxFrameSeconds}, Case{"back a day", -86400.0f, 0.0f},
          Case{"back forever", -kInf, 0.0f}, Case{"no number", kNaN, 0.0f}}) {
        // A fresh engine per case, so the clock starts at zero and its time equals what the single
        // frame counted.
        Engine engine(7);
        int fired = 0;
        engine.Tweens().DelayedCall(1.0f, [&] { ++fired; });
        engine.Frame(c.frame);
        EXPECT_FLOAT_EQ(engine.GetClock().UnscaledDeltaTime(), c.counted) << c.name;
        EXPECT_FLOAT_EQ(engine.GetClock().Time(), c.counted) << c.name;
        // One second of delay is longer than the largest step a frame may count, so even an
        // endless frame must not fire the callback.
        EXPECT_EQ(fired, 0) << c.name;
        // The second of game time still ends after its own length of ordinary frames.
        float played = c.counted;
        // Stops at five seconds so that a callback that does not fire fails the test instead of
        // hanging it. After 0.2 counted seconds, about sixteen frames of 0.05 reach the full
        // second.
        while (fired == 0 && played < 5.0f) {
            engine.Frame(0.05f);
            played += 0.05f;
        }
        EXPECT_EQ(fired, 1) << c.name;
        // The callback can fire only on a frame boundary, so the total may be off by one 0.05
        // step; the extra 0.001 absorbs rounding.
        EXPECT_NEAR(played, 1.0f, 0.051f) << c.name;
    }
}

TEST(Engine, ScreenSizesCamerasCanvasesAndTheDragThreshold) {
    Engine engine(1);
    Scene& scene = engine.LoadScene("test");
    auto& camera = scene.CreateNode("Camera").AddComponent<Camera>();
    auto& canvas = scene.CreateNode("Canvas").AddComponent<Canvas>();
    EXPECT_FLOAT_EQ(camera.Aspect(), 1080.0f / 1920.0f);

    engine.SetScreen({1440.0f, 3200.0f}, 480.0f);
    EXPECT_FLOAT_EQ(camera.Aspect(), 1440.0f / 3200.0f);
    // 3200 × 1080 / 1440 is 2400: the screen's height scaled by the ratio of the default width to
    // the new one.
    EXPECT_NEAR(canvas.CanvasRect().max.y, 2400.0f, 1e-3f);  // a tall phone: a taller canvas
    EXPECT_FLOAT_EQ(engine.Input().DragThreshold(), 30.0f);
    // A size set on the camera wins over the screen's.
    camera.SetViewportSize({100.0f, 100.0f});
    EXPECT_FLOAT_EQ(camera.Aspect(), 1.0f);
}

TEST(Mesh, RoundedCubeIsClosedSmoothAndInsideItsBox) {
    const Mesh mesh = Mesh::RoundedCube(2.0f, 0.3f, 2);
    ASSERT_EQ(mesh.normals.size(), mesh.positions.size());
    ASSERT_EQ(mesh.indices.size() % 3, 0u);
    float reach = 0.0f;
    for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
        const Vec3 p = mesh.positions[i];
        // Tracks the largest coordinate on any axis. It must come out as 1, half the side of 2, so
        // the flat faces still touch the box.
        reach = std::max({reach, std::abs(p.x), std::abs(p.y), std::abs(p.z)});
        EXPECT_NEAR(glm::length(mesh.normals[i]), 1.0f, 1e-5f);
        // Every normal points outward, and every point lies on the rounded surface.
        EXPECT_GT(glm::dot(mesh.normals[i], p), 0.0f);
        // Clamping gives the nearest point of an inner box with half side 1 - 0.3 = 0.7, and the
        // surface lies one radius away from it. The face point (1, 0, 0) maps to (0.7, 0, 0), a
        // distance of 0.3. Along a diagonal the surface reaches 0.7 × √3 + 0.3, about 1.51,
        // against 1.73 for the corner of the box.
        const Vec3 core = glm::clamp(p, Vec3(-0.7f), Vec3(0.7f));
        EXPECT_NEAR(glm::length(p - core), 0.3f, 1e-4f);
    }
    EXPECT_NEAR(reach, 1.0f, 1e-5f);
    for (std::uint32_t index : mesh.indices) EXPECT_LT(index, mesh.positions.size());
    // Corners are cut: no point reaches the corner of the box.
    for (const Vec3& p : mesh.positions) EXPECT_LT(glm::length(p), std::sqrt(3.0f) - 0.1f);
}

TEST(Engine, HeldButtonSinksAndSpringsBackOnUnscaledTime) {
    Engine engine(1);
    Scene& scene = engine.LoadScene("test");
    auto& button = scene.CreateNode("Button").AddComponent<Button>();
    engine.GetClock().SetTimeScale(0.0f);  // under a popup
    PointerEventData event;
    button.OnPointerDown(event);
    // Twelve frames are 0.2 seconds, by which time the depth must be within 0.1 of fully pressed.
    for (int i = 0; i < 12; ++i) engine.Frame(1.0f / 60.0f);
    EXPECT_NEAR(button.PressDepth(), 1.0f, 0.1f);

    button.OnPointerUp(event);
    float lowest = 1.0f;
    // One second of frames after the release. The minimum is tracked because the swing past rest,
    // where the depth is negative, is over by the time the loop ends.
    for (int i = 0; i < 60; ++i) {
        engine.Frame(1.0f / 60.0f);
        lowest = std::min(lowest, button.PressDepth());
    }
    EXPECT_LT(lowest, 0.0f) << "springs back past its rest";
    // An exact comparison with zero: the spring has to come to a full stop, not merely get close.
    EXPECT_EQ(button.PressDepth(), 0.0f) << "and settles there";
}

}  // namespace
