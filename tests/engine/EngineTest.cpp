#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/tween/TweenRunner.h"

using namespace unstack::engine;
using ::testing::ElementsAre;

namespace {

std::vector<std::string> order;

class Unloader : public Component {
public:
    Engine* engine = nullptr;
    Scene* victim = nullptr;

protected:
    void Update() override {
        order.push_back("unloader update");
        if (victim != nullptr) engine->UnloadScene(*victim);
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
    engine.Tweens().DelayedCall(0.0f, [] { order.push_back("tween"); });
    engine.Frame(0.02f);
    EXPECT_THAT(order, ElementsAre("unloader update", "tween"));
    EXPECT_EQ(engine.FindScene("second"), nullptr);
    EXPECT_EQ(engine.Input().Scenes().size(), 1u);
}

TEST(Engine, PausedFrameStillPlaysUnscaledTweens) {
    Engine engine(7);
    Scene& scene = engine.LoadScene("s");
    Node& node = scene.CreateNode("n");
    engine.GetClock().SetTimeScale(0.0f);
    engine.Tweens().LocalMove(node, {1, 0, 0}, 0.1f).SetUpdate(true);
    Node& still = scene.CreateNode("still");
    engine.Tweens().LocalMove(still, {1, 0, 0}, 0.1f);
    for (int i = 0; i < 10; ++i) engine.Frame(0.02f);
    EXPECT_FLOAT_EQ(node.LocalPosition().x, 1.0f);
    EXPECT_FLOAT_EQ(still.LocalPosition().x, 0.0f);
}

}  // namespace
