/*
 * Exercises the dependency container with small types that write to a shared journal when they are
 * created, initialized, run or destroyed, so that order can be asserted as a list. The fixture
 * empties the journal before each test. A scope gets its bindings first, is then started, and
 * after that is asked for instances or has signals fired on its bus; a child scope is given its
 * parent at construction. Components come in through a scene, where the point is that injection
 * precedes waking.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/di/DiContainer.h"
#include "engine/scene/Scene.h"

using namespace unstack::engine;
using ::testing::ElementsAre;

namespace {

// Outlives the containers, because destructors still write to it while a scope closes.
std::vector<std::string> journal;

// Being an IInitializable is enough to have it created and initialized during Start, without
// NonLazy.
struct Model : IInitializable {
    Model() { journal.push_back("Model created"); }
    ~Model() override { journal.push_back("Model destroyed"); }
    void Initialize() override { journal.push_back("Model initialized"); }
};

struct Service : IInitializable {
    explicit Service(Model& m) : model(m) { journal.push_back("Service created"); }
    ~Service() override { journal.push_back("Service destroyed"); }
    void Initialize() override { journal.push_back("Service initialized"); }
    // A plain reference, so the model has to outlive the service; the container's reverse teardown
    // order provides that.
    Model& model;
};

struct Lazy {
    Lazy() { journal.push_back("Lazy created"); }
};

struct Eager {
    Eager() { journal.push_back("Eager created"); }
};

struct DoSomething {};

struct DoSomethingCommand {
    explicit DoSomethingCommand(Model& m) : model(m) { journal.push_back("Command created"); }
    void Execute(const DoSomething&) { journal.push_back("Command executed"); }
    Model& model;
};

struct IGreeter {
    virtual ~IGreeter() = default;
    virtual std::string Greet() = 0;
};
struct Greeter : IGreeter {
    std::string Greet() override { return "hello"; }
};

// Detects the order of injection and waking. If Awake came first, model would still be null and
// the flag would stay false. Inject also resets the flag, so true proves an Awake that followed
// the injection.
class Injected : public Component {
public:
    void Inject(DiContainer& c) override {
        model = &c.Resolve<Model>();
        wokeInjected = false;
    }
    Model* model = nullptr;
    bool wokeInjected = false;

protected:
    void Awake() override { wokeInjected = model != nullptr; }
};

struct ContainerTest : ::testing::Test {
    void SetUp() override { journal.clear(); }
};

TEST_F(ContainerTest, StartCreatesStartUpServicesDependenciesFirstThenInitializesInBindingOrder) {
    {
        DiContainer project(nullptr, "project");
        // Service is bound before the Model it receives: it is still created after it.
        project.BindSingle<Service>(
            [](DiContainer& c) { return std::make_unique<Service>(c.Resolve<Model>()); });
        project.BindSingle<Lazy>();
        project.BindSingle<Model>();
        project.BindSingle<Eager>().NonLazy();
        // Service is first in line, but its factory resolves Model, so Model is finished first.
        // Lazy is neither initializable nor marked NonLazy and stays uncreated. Initialization
        // then follows binding order, not dependency order: Service is initialized while its Model
        // is not yet.
        project.Start();
        EXPECT_THAT(journal, ElementsAre("Model created", "Service created", "Eager created",
                                         "Service initialized", "Model initialized"));
        EXPECT_EQ(&project.Resolve<Service>().model, &project.Resolve<Model>());
        // Cleared while the container still lives, so that only the destructor lines remain to be
        // checked.
        journal.clear();
    }
    // Reverse creation order: the service goes before the model it uses.
    EXPECT_THAT(journal, ElementsAre("Service destroyed", "Model destroyed"));
}

TEST_F(ContainerTest, ChildScopeReceivesTheParentsInstancesAndMissingBindingsAreErrors) {
    DiContainer project(nullptr, "project");
    project.BindSingle<Model>();
    project.Start();
    // Declared after its parent, so it is destroyed before it.
    DiContainer scene(&project, "scene");
    scene.BindSingle<Greeter>().As<IGreeter>();
    scene.Start();
    EXPECT_EQ(&scene.Resolve<Model>(), &project.Resolve<Model>());
    EXPECT_EQ(scene.Resolve<IGreeter>().Greet(), "hello");
    // As adds a second type to ask by, not a second object: both requests reach one Greeter.
    EXPECT_EQ(&scene.Resolve<IGreeter>(), static_cast<IGreeter*>(&scene.Resolve<Greeter>()));
    // Lookup goes from child to parent and not back down.
    EXPECT_THROW(project.Resolve<Greeter>(), DiError);
    EXPECT_THROW(scene.BindSingle<Greeter>(), DiError);
    EXPECT_EQ(scene.Bus().Parent(), &project.Bus());
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "Model created"), 1);
}

TEST_F(ContainerTest, CommandIsCreatedAtTheFirstFireOfItsSignal) {
    DiContainer scope(nullptr, "scope");
    scope.BindSingle<Model>();
    scope.BindSingle<DoSomethingCommand>(
        [](DiContainer& c) { return std::make_unique<DoSomethingCommand>(c.Resolve<Model>()); });
    scope.Bus().DeclareSignal<DoSomething>();
    // The command waits for a signal, so Start creates only Model. The first Fire creates the
    // command and runs it, the second reuses the instance.
    scope.BindSignalToCommand<DoSomething, DoSomethingCommand>();
    scope.Start();
    EXPECT_THAT(journal, ElementsAre("Model created", "Model initialized"));
    DiContainer child(&scope, "child");
    EXPECT_FALSE(child.IsCreated<DoSomethingCommand>());  // asking does not make it
    EXPECT_THAT(journal, ElementsAre("Model created", "Model initialized"));
    scope.Bus().Fire<DoSomething>();
    scope.Bus().Fire<DoSomething>();
    EXPECT_THAT(journal, ElementsAre("Model created", "Model initialized", "Command created",
                                     "Command executed", "Command executed"));
    // The question is passed up to the parent, which holds the instance.
    EXPECT_TRUE(child.IsCreated<DoSomethingCommand>());
    EXPECT_FALSE(child.IsCreated<Lazy>());  // not bound anywhere
}

TEST_F(ContainerTest, ComponentBindingsAreFoundOnceOrAtEveryRequest) {
    Scene scene("s");
    Node& first = scene.CreateNode("first");
    first.AddComponent<Injected>();
    DiContainer scope(nullptr, "scope");
    int lookups = 0;
    // Being transient, the lookup runs at each request, so two resolves count two. Model is not
    // bound in this scope, so an Inject call here would have nothing to resolve.
    scope.BindComponent<Injected>(
        [&]() {
            ++lookups;
            return scene.FindComponent<Injected>();
        },
        /*transient=*/true);
    scope.Resolve<Injected>();
    scope.Resolve<Injected>();
    EXPECT_EQ(lookups, 2);
}

TEST_F(ContainerTest, TemplatesAndComponentsAreInjectedBeforeTheyWake) {
    Scene scene("s");
    DiContainer scope(nullptr, "scope");
    scope.BindSingle<Model>();
    scope.Start();
    Node& parent = scene.CreateNode("parent");
    // The builder adds components before the container can inject them, to the root and to a
    // nested child. Waking therefore has to wait until the builder is done and the whole tree is
    // injected.
    Node& view = scope.InstantiateTemplate(
        [](Node& root) {
            root.AddComponent<Injected>();
            root.CreateChild("child").AddComponent<Injected>();
        },
        parent, "view");
    EXPECT_TRUE(view.ActiveSelf());
    EXPECT_TRUE(view.GetComponent<Injected>()->wokeInjected);
    EXPECT_TRUE(view.Find("child")->GetComponent<Injected>()->wokeInjected);
    // The parent is already active here, so the new component must be injected before it is
    // allowed to wake.
    auto& added = scope.InstantiateComponent<Injected>(parent);
    EXPECT_TRUE(added.wokeInjected);
}

TEST_F(ContainerTest, CircularDependencyIsReported) {
    // Declared ahead because each constructor takes the other type.
    struct A;
    struct B {
        explicit B(A&) {}
    };
    struct A {
        explicit A(B&) {}
    };
    DiContainer scope;
    scope.BindSingle<A>([](DiContainer& c) { return std::make_unique<A>(c.Resolve<B>()); });
    scope.BindSingle<B>([](DiContainer& c) { return std::make_unique<B>(c.Resolve<A>()); });
    // A's factory asks for B, whose factory asks for A while A is still being made. The container
    // reports this instead of recursing until the stack runs out.
    EXPECT_THROW(scope.Resolve<A>(), DiError);
}

}  // namespace
