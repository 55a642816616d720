/*
 * Checks the signal bus: who is called, in what order, and when misuse throws. A signal type must
 * be declared on a bus or on its parent before it can be subscribed to or fired, and firing calls
 * the handlers before it returns. Listeners write to one shared log, so the tests can compare the
 * exact sequence of calls. The later tests cover changes made during a fire, nested scopes, and
 * owners that go away while still subscribed.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/signals/SignalBus.h"

using namespace unstack::engine;
using ::testing::ElementsAre;

namespace {

struct Ping {};
struct Count {
    explicit Count(int v) : value(v) {}
    const int value;
};
struct Pause {
    explicit Pause(bool v = false) : value(v) {}
    const bool value;
};
// No bus here declares this type, so using it must throw.
struct Undeclared {};

struct Listener {
    std::vector<std::string>* log;
    std::string name;
    void OnPing() { log->push_back(name + ":ping"); }
    void OnCount(const Count& c) { log->push_back(name + ":" + std::to_string(c.value)); }
    void OnPause(const Pause& p) { log->push_back(name + (p.value ? ":paused" : ":resumed")); }
};

// Pause is left undeclared here, so that the scope test can declare it on both buses itself.
struct BusFixture : ::testing::Test {
    SignalBus project{nullptr, "project"};
    std::vector<std::string> log;
    Listener a{&log, "a"};
    Listener b{&log, "b"};
    BusFixture() {
        project.DeclareSignal<Ping>();
        project.DeclareSignal<Count>();
    }
};

TEST_F(BusFixture, DeliversSynchronouslyInSubscriptionOrderWithOrWithoutArgument) {
    // b subscribes before a, so the expected order can come only from the order of subscription.
    project.Subscribe<Count>(&b, &Listener::OnCount);
    project.Subscribe<Count>(&a, &Listener::OnPing);  // an argument-less handler of a payload signal
    project.Subscribe<Ping>(&a, &Listener::OnPing);
    project.Fire(Count(7));
    // This marker shows that both handlers had finished by the time Fire returned.
    log.push_back("after fire");
    project.Fire<Ping>();  // by type: a fresh record
    EXPECT_THAT(log, ElementsAre("b:7", "a:ping", "after fire", "a:ping"));
}

TEST_F(BusFixture, FiringADeclaredSignalWithoutHandlersDoesNothing) {
    EXPECT_NO_THROW(project.Fire<Ping>());
}

TEST_F(BusFixture, UndeclaredSignalsAreAnErrorToFireOrSubscribe) {
    EXPECT_THROW(project.Fire<Undeclared>(), SignalError);
    EXPECT_THROW(
        project.Subscribe<Undeclared>(std::function<void(const Undeclared&)>([](const Undeclared&) {})),
        SignalError);
    EXPECT_THROW(project.DeclareSignal<Ping>(), SignalError);  // twice in one scope
}

TEST_F(BusFixture, UnsubscribeErrsWhenAbsentWhileTryUnsubscribeDoesNot) {
    project.Subscribe<Ping>(&a, &Listener::OnPing);
    // A subscription is identified by its owner together with its method: a's handler does not
    // count as b's, though the method is the same.
    EXPECT_THROW(project.Unsubscribe<Ping>(&b, &Listener::OnPing), SignalError);
    EXPECT_FALSE(project.TryUnsubscribe<Ping>(&b, &Listener::OnPing));
    project.Unsubscribe<Ping>(&a, &Listener::OnPing);
    EXPECT_THROW(project.Unsubscribe<Ping>(&a, &Listener::OnPing), SignalError);
    EXPECT_FALSE(project.TryUnsubscribe<Ping>(&a, &Listener::OnPing));
    project.Fire<Ping>();
    EXPECT_TRUE(log.empty());
}

TEST_F(BusFixture, AHandlerIsSubscribedAtMostOnce) {
    project.Subscribe<Ping>(&a, &Listener::OnPing);
    EXPECT_THROW(project.Subscribe<Ping>(&a, &Listener::OnPing), SignalError);
    project.Fire<Ping>();
    EXPECT_THAT(log, ElementsAre("a:ping"));
}

TEST_F(BusFixture, HandlersMaySubscribeAndUnsubscribeDuringAFire) {
    Listener c{&log, "c"};
    // The token is declared first because the handler captures it by reference. It is assigned
    // when Subscribe returns, well before a fire reads it.
    SubscriptionToken self;
    // The first handler removes b (later in line), adds c, and removes itself.
    self = project.Subscribe<Ping>(std::function<void(const Ping&)>([&](const Ping&) {
        log.push_back("first");
        project.Unsubscribe<Ping>(&b, &Listener::OnPing);
        project.Subscribe<Ping>(&c, &Listener::OnPing);
        project.Unsubscribe<Ping>(self);
    }));
    project.Subscribe<Ping>(&b, &Listener::OnPing);
    project.Subscribe<Ping>(&a, &Listener::OnPing);
    project.Fire<Ping>();
    // A removal counts at once, so b is skipped although it was still in line, while the added c
    // has to wait for the next fire. The handler's removal of itself does not make the bus skip a.
    EXPECT_THAT(log, ElementsAre("first", "a:ping"));
    log.clear();
    project.Fire<Ping>();
    EXPECT_THAT(log, ElementsAre("a:ping", "c:ping"));
}

TEST_F(BusFixture, AHandlerMayFireAgainFromInsideAFire) {
    project.Subscribe<Count>(std::function<void(const Count&)>([&](const Count& c) {
        log.push_back("count " + std::to_string(c.value));
        // The inner fire runs to its end before the outer one returns, and the test for zero ends
        // the recursion.
        if (c.value > 0) project.Fire(Count(c.value - 1));
    }));
    project.Fire(Count(2));
    EXPECT_THAT(log, ElementsAre("count 2", "count 1", "count 0"));
}

TEST_F(BusFixture, ChildScopeSeesParentSignalsAndItsOwnDeclarationWins) {
    project.DeclareSignal<Pause>();
    Listener projectSide{&log, "project"};
    project.Subscribe<Pause>(&projectSide, &Listener::OnPause);
    {
        // The scene bus lives only to the end of this block, which is how the test ends its
        // subscriptions.
        SignalBus scene(&project, "scene");
        scene.DeclareSignal<Pause>();
        Listener sceneSide{&log, "scene"};
        scene.Subscribe<Pause>(&sceneSide, &Listener::OnPause);
        // Project signals travel both ways through the child bus.
        scene.Subscribe<Count>(&sceneSide, &Listener::OnCount);
        // Fired on the parent, this still reaches a handler that was subscribed through the child.
        project.Fire(Count(1));
        scene.Fire(Pause(true));     // stays in the scene
        project.Fire(Pause(false));  // reaches only the project declaration
        EXPECT_THAT(log, ElementsAre("scene:1", "scene:paused", "project:resumed"));
        EXPECT_THROW(project.Fire<Undeclared>(), SignalError);
    }
    // The scene's subscriptions on project signals ended with it.
    log.clear();
    // The listener from the block is gone by now, so a handler left on the project bus would call
    // into a dead object.
    project.Fire(Count(2));
    EXPECT_TRUE(log.empty());
}

class Owner : public Component {
public:
    int heard = 0;
    void OnPing() { ++heard; }
};

TEST_F(BusFixture, AComponentThatIsDestroyedIsNoLongerCalled) {
    Scene scene("s");
    Node& node = scene.CreateNode("n");
    auto& owner = node.AddComponent<Owner>();
    project.Subscribe<Ping>(&owner, &Owner::OnPing);
    project.Fire<Ping>();
    // The count is read before the node is destroyed, because the reference to the component is
    // not valid afterwards.
    EXPECT_EQ(owner.heard, 1);
    node.Destroy();
    EXPECT_NO_THROW(project.Fire<Ping>());
    EXPECT_EQ(project.HandlerCount<Ping>(), 0u);
}

// A destroyed owner's handler is dropped lazily; an owner made later at the same address (a level's
// container rebuilt) subscribes as a new one and is called once.
TEST_F(BusFixture, AGoneOwnersHandlerDoesNotBlockANewOwnerAtItsAddress) {
    // Life() gives the bus a token that stands for the object's lifetime. Swapping the token plays
    // the part of destroying the object and building another in its place, while the address stays
    // the same.
    struct Reborn {
        std::unique_ptr<LifeToken> life = std::make_unique<LifeToken>();
        int heard = 0;
        const LifeToken& Life() const { return *life; }
        void OnPing() { ++heard; }
    } owner;
    project.Subscribe<Ping>(&owner, &Reborn::OnPing);
    owner.life = std::make_unique<LifeToken>();  // the old object is gone, a new one stands there
    // The owner's address and method are the same as before, so without the new token this would
    // be refused as a second subscription.
    EXPECT_NO_THROW(project.Subscribe<Ping>(&owner, &Reborn::OnPing));
    project.Fire<Ping>();
    EXPECT_EQ(owner.heard, 1);
    // Only the new subscription is counted; the one tied to the old token is gone.
    EXPECT_EQ(project.HandlerCount<Ping>(), 1u);
}

}  // namespace
