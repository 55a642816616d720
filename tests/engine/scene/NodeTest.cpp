/*
 * Checks the scene tree: the order of component lifecycle calls, the parent and child links, and
 * the way transforms combine. The lifecycle tests attach recorders that append to one shared log,
 * then compare the whole log, so an extra or a misplaced call fails as surely as an absent one.
 * The hierarchy and transform tests build small trees and read back paths, handles and positions.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"

using namespace unstack::engine;
using ::testing::ElementsAre;

namespace {

// Records every lifecycle call, tagged with its owner's name.
class Recorder : public Component {
public:
    // The log is held by reference and must outlive the component. The tests declare it before the
    // scene, so it is destroyed after it.
    Recorder(std::vector<std::string>& log, std::string tag) : log_(log), tag_(std::move(tag)) {}
    std::function<void()> onUpdate;

protected:
    void Awake() override { log_.push_back(tag_ + ":awake"); }
    void OnEnable() override { log_.push_back(tag_ + ":enable"); }
    void Start() override { log_.push_back(tag_ + ":start"); }
    void Update() override {
        log_.push_back(tag_ + ":update");
        // The hook runs after the update is logged, so whatever it causes appears later in the
        // log.
        if (onUpdate) onUpdate();
    }
    void OnDisable() override { log_.push_back(tag_ + ":disable"); }
    void OnDestroy() override { log_.push_back(tag_ + ":destroy"); }

private:
    std::vector<std::string>& log_;
    std::string tag_;
};

TEST(NodeLifecycle, RunsCreatedEnabledStartedUpdatedDestroyedInOrder) {
    std::vector<std::string> log;
    Scene scene("test");
    Node& node = scene.CreateNode("a");
    node.AddComponent<Recorder>(log, "a");
    scene.Update();
    scene.Update();
    node.Destroy();
    // Start comes once, before the first update, and is not repeated by the second. Destroy
    // disables the component before its destroy call.
    EXPECT_THAT(
        log, ElementsAre("a:awake", "a:enable", "a:start", "a:update", "a:update", "a:disable", "a:destroy"));
    EXPECT_EQ(scene.RootCount(), 0u);
}

TEST(NodeLifecycle, InactiveNodeWakesOnlyWhenActivatedAndDisablesWithItsParent) {
    std::vector<std::string> log;
    Scene scene("test");
    Node& parent = scene.CreateNode("p");
    Node& child = parent.CreateChild("c");
    // The child is made inactive before it gets its component, so adding the recorder must not
    // wake it.
    child.SetActive(false);
    child.AddComponent<Recorder>(log, "c");
    scene.Update();
    EXPECT_TRUE(log.empty());

    child.SetActive(true);
    // The component is enabled and disabled again before any scene update, so its start is still
    // owed when the parent comes back. Awake is not repeated then, but enable is.
    parent.SetActive(false);
    scene.Update();  // no update while the parent is inactive
    parent.SetActive(true);
    scene.Update();
    EXPECT_THAT(log, ElementsAre("c:awake", "c:enable", "c:disable", "c:enable", "c:start", "c:update"));
}

TEST(NodeLifecycle, DisabledComponentIsNotUpdatedButStillWakes) {
    std::vector<std::string> log;
    Scene scene("test");
    Node& node = scene.CreateNode("a");
    auto& rec = node.AddComponent<Recorder>(log, "a");
    rec.SetEnabled(false);
    scene.Update();
    // The enable entry shows that adding a component to an active node wakes it at once, before
    // SetEnabled runs. Start is absent because the component was already disabled at the first
    // update.
    EXPECT_THAT(log, ElementsAre("a:awake", "a:enable", "a:disable"));
}

TEST(NodeLifecycle, DestroyingANodeFromAnUpdateSkipsItsLaterComponentsAtOnce) {
    std::vector<std::string> log;
    Scene scene("test");
    Node& a = scene.CreateNode("a");
    Node& b = scene.CreateNode("b");
    auto& killer = a.AddComponent<Recorder>(log, "a");
    b.AddComponent<Recorder>(log, "b");
    // This first pass gets the wake and start calls out of the way, so the cleared log holds only
    // what the second pass does.
    scene.Update();
    log.clear();
    // The reference b dangles once the node is destroyed, while the handle can still be asked
    // whether its node exists.
    Handle<Node> bHandle = b.GetHandle();
    killer.onUpdate = [&] { bHandle->Destroy(); };
    scene.Update();
    EXPECT_THAT(log, ElementsAre("a:update", "b:disable", "b:destroy"));
    EXPECT_FALSE(bHandle);
}

TEST(NodeHierarchy, ChildrenKeepOrderAndPathsResolve) {
    Scene scene("test");
    Node& root = scene.CreateNode("Canvas");
    Node& a = root.CreateChild("A");
    root.CreateChild("B");
    Node& c = root.CreateChild("C");
    // Moving C to the front shifts A to 1 and B to 2.
    c.SetSiblingIndex(0);
    ASSERT_EQ(root.ChildCount(), 3u);
    EXPECT_EQ(root.Child(0)->Name(), "C");
    EXPECT_EQ(root.Child(1)->Name(), "A");
    Node& deep = a.CreateChild("Deep");
    EXPECT_EQ(scene.Find("Canvas/A/Deep"), &deep);
    EXPECT_EQ(deep.Path(), "Canvas/A/Deep");
    EXPECT_EQ(scene.Find("Canvas/Missing"), nullptr);
}

TEST(NodeHierarchy, DestroyRemovesTheSubtreeAndEmptiesHandles) {
    Scene scene("test");
    Node& root = scene.CreateNode("root");
    Node& child = root.CreateChild("child");
    Node& grandchild = child.CreateChild("grandchild");
    Handle<Node> c = child.GetHandle();
    Handle<Node> g = grandchild.GetHandle();
    child.Destroy();
    EXPECT_FALSE(c);
    EXPECT_FALSE(g);
    EXPECT_EQ(root.ChildCount(), 0u);
}

TEST(NodeHierarchy, RefusesToParentUnderItsOwnDescendant) {
    Scene scene("test");
    Node& a = scene.CreateNode("a");
    Node& b = a.CreateChild("b");
    // The refusal is reported through the log and not thrown, so the test captures the log and
    // then checks that both links are unchanged.
    LogCapture log;
    a.SetParent(&b);
    EXPECT_TRUE(log.Contains("Node 'a' cannot be parented under itself or its own child", LogLevel::Error));
    EXPECT_EQ(a.Parent(), nullptr);
    EXPECT_EQ(b.Parent(), &a);
}

TEST(NodeTransform, WorldTransformComposesThroughParents) {
    Scene scene("test");
    Node& parent = scene.CreateNode("p");
    parent.SetLocalPosition({10, 0, 0});
    parent.SetLocalRotation(AngleAxis(90, {0, 1, 0}));
    parent.SetLocalScale({2, 2, 2});
    Node& child = parent.CreateChild("c");
    child.SetLocalPosition({1, 0, 0});
    const Vec3 world = child.WorldPosition();
    // A quarter turn about y takes +x to -z.
    EXPECT_NEAR(world.x, 10, 1e-5);
    // The child's local x of 1 is doubled by the parent's scale, turned to -z and then moved by 10
    // along x, giving (10, 0, -2).
    EXPECT_NEAR(world.z, -2, 1e-5);

    child.SetWorldPosition({0, 0, 0});
    EXPECT_NEAR(glm::length(child.WorldPosition()), 0, 1e-5);
    const Quat target = AngleAxis(30, {1, 0, 0});
    child.SetWorldRotation(target);
    EXPECT_NEAR(std::abs(glm::dot(child.WorldRotation(), target)), 1, 1e-5);
}

TEST(NodeTransform, ReparentingKeepsLocalOrWorldAsAsked) {
    Scene scene("test");
    Node& p = scene.CreateNode("p");
    p.SetLocalPosition({5, 0, 0});
    Node& n = scene.CreateNode("n");
    n.SetLocalPosition({1, 0, 0});
    n.SetParent(&p, /*worldPositionStays=*/true);
    // The node stays at world x 1 under a parent at 5, so its local x becomes 1 - 5 = -4.
    EXPECT_NEAR(n.LocalPosition().x, -4, 1e-5);
    n.SetParent(nullptr);
    // Without the flag the local value is kept, so the node's world x jumps from 1 to -4.
    EXPECT_NEAR(n.LocalPosition().x, -4, 1e-5);
    EXPECT_EQ(scene.RootCount(), 2u);
}

}  // namespace
