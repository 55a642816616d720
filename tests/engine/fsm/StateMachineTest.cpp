/*
 * Pins the behaviour of a state machine whose states are configured with transitions, guards and
 * entry and exit actions, and which is then driven by firing triggers. A fire looks up the current
 * state's rule, runs the exit, changes the state and runs the entry; a trigger without a usable
 * rule goes to a handler or throws. Triggers fired from inside an action are queued and run one
 * after another before the outermost Fire returns. The tests record actions in a local log and
 * compare it as a list, so the order of actions counts as much as the final state.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/fsm/StateMachine.h"

using namespace unstack::engine;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

enum class S { A, B, C, D };
enum class T { Go, Back, Other, Loop };

using Machine = StateMachine<S, T>;

const char* Name(S s) {
    switch (s) {
        case S::A:
            return "A";
        case S::B:
            return "B";
        case S::C:
            return "C";
        case S::D:
            return "D";
    }
    // Reached only by a value outside the enumerators. The switch has no default, so a compiler
    // can warn when a new one is left out.
    return "?";
}

// Logs every entry and exit with the state the machine reports while the action runs.
void Trace(Machine& machine, std::vector<std::string>& log, S state) {
    // The log and machine are captured by reference and must outlive the actions. The state is a
    // parameter of this function, so it is copied.
    machine.Configure(state)
        .OnEntry([&log, &machine, state] {
            log.push_back(std::string("enter ") + Name(state) + " in " + Name(machine.State()));
        })
        .OnExit([&log, &machine, state] {
            log.push_back(std::string("exit ") + Name(state) + " in " + Name(machine.State()));
        });
}

TEST(StateMachine, RunsExitOfOldStateBeforeEntryOfNewOne) {
    std::vector<std::string> log;
    Machine machine(S::A);
    for (S s : {S::A, S::B, S::C}) Trace(machine, log, s);
    machine.Configure(S::A).Permit(T::Go, S::B);
    // Configuring a state again adds to it. This action comes after the one from Trace and so runs
    // second, which is why "enter B" precedes "from A to B" in the log.
    machine.Configure(S::B).Permit(T::Go, S::C).OnEntry([&](const Machine::Transition& t) {
        log.push_back(std::string("from ") + Name(t.source) + " to " + Name(t.destination));
    });

    machine.Fire(T::Go);
    EXPECT_EQ(machine.State(), S::B);
    machine.Fire(T::Go);
    EXPECT_EQ(machine.State(), S::C);
    // The initial state's entry never ran: the machine is born in it.
    EXPECT_THAT(log,
                ElementsAre("exit A in A", "enter B in B", "from A to B", "exit B in B", "enter C in C"));
}

TEST(StateMachine, ReentryRunsTheStatesOwnExitAndEntry) {
    std::vector<std::string> log;
    Machine machine(S::A);
    Trace(machine, log, S::A);
    // Unlike an ignored trigger, a reentry runs both actions although the state stays the same.
    machine.Configure(S::A).PermitReentry(T::Loop);
    machine.Fire(T::Loop);
    EXPECT_EQ(machine.State(), S::A);
    EXPECT_THAT(log, ElementsAre("exit A in A", "enter A in A"));
}

// When handled is false, expected is the starting state.
struct GuardCase {
    bool toB;
    bool toC;
    S expected;
    bool handled;
};

class StateMachineGuards : public ::testing::TestWithParam<GuardCase> {};

TEST_P(StateMachineGuards, TheOneHoldingGuardChoosesTheDestination) {
    const GuardCase c = GetParam();
    Machine machine(S::A);
    // The last argument describes the guard; the handler below receives these texts when no guard
    // holds.
    machine.Configure(S::A)
        .PermitIf(
            T::Go, S::B, [&] { return c.toB; }, "toB")
        .PermitIf(
            T::Go, S::C, [&] { return c.toC; }, "toC");
    std::vector<std::string> unmet;
    int unhandled = 0;
    // A handler may take the unmet guards as a third argument; the two-argument form is accepted
    // too.
    machine.OnUnhandledTrigger([&](S, T, const std::vector<std::string>& guards) {
        ++unhandled;
        unmet = guards;
    });

    // CanFire has to predict what Fire does next, and asking must not move the machine.
    EXPECT_EQ(machine.CanFire(T::Go), c.handled);
    machine.Fire(T::Go);
    EXPECT_EQ(machine.State(), c.expected);
    EXPECT_EQ(unhandled, c.handled ? 0 : 1);
    if (!c.handled) {
        EXPECT_THAT(unmet, ElementsAre("toB", "toC"));
    }
}

// Both guards holding is missing from the table because that is an error, not a choice; the next
// test covers it.
INSTANTIATE_TEST_SUITE_P(Cases, StateMachineGuards,
                         ::testing::Values(GuardCase{true, false, S::B, true},
                                           GuardCase{false, true, S::C, true},
                                           GuardCase{false, false, S::A, false}));

TEST(StateMachine, TwoHoldingGuardsAreAnErrorEvenWithAHandler) {
    Machine machine(S::A);
    machine.Configure(S::A).PermitIf(T::Go, S::B, [] { return true; }).PermitIf(T::Go, S::C, [] {
        return true;
    });
    int unhandled = 0;
    machine.OnUnhandledTrigger([&](S, T) { ++unhandled; });
    // For an ambiguous trigger CanFire answers false, while Fire throws before anything changes.
    // The handler is not called, since it is meant for triggers without a rule, not for
    // contradictory ones.
    EXPECT_FALSE(machine.CanFire(T::Go));
    EXPECT_THROW(machine.Fire(T::Go), std::logic_error);
    EXPECT_EQ(machine.State(), S::A);
    EXPECT_EQ(unhandled, 0);
}

TEST(StateMachine, AGuardIsAskedAtEveryFire) {
    // The tutorial's shape: a waiting state whose trigger comes often and is taken only once
    // the guard holds.
    int level = 3;
    Machine machine(S::A);
    // The guard captures level by reference, so later changes to it are seen without configuring
    // again.
    machine.Configure(S::A).PermitIf(T::Go, S::B, [&] { return level == 5; });
    std::vector<std::string> log;
    machine.OnUnhandledTrigger([&](S s, T) { log.push_back(std::string("unhandled in ") + Name(s)); });

    machine.Fire(T::Go);
    level = 4;
    machine.Fire(T::Go);
    level = 5;
    machine.Fire(T::Go);
    // Levels 3 and 4 leave the machine in A, and level 5 moves it to B. This fourth fire then
    // finds no rule in B, which gives the last log line.
    machine.Fire(T::Go);
    EXPECT_THAT(log, ElementsAre("unhandled in A", "unhandled in A", "unhandled in B"));
    EXPECT_EQ(machine.State(), S::B);
}

TEST(StateMachine, UnhandledTriggerWithoutHandlerThrowsAndKeepsTheState) {
    std::vector<std::string> log;
    Machine machine(S::A);
    Trace(machine, log, S::A);
    machine.Configure(S::A).Permit(T::Go, S::B);
    EXPECT_FALSE(machine.CanFire(T::Back));
    EXPECT_THROW(machine.Fire(T::Back), std::logic_error);
    // A state nobody configured takes nothing either.
    Machine bare(S::D);
    EXPECT_THROW(bare.Fire(T::Go), std::logic_error);

    EXPECT_EQ(machine.State(), S::A);
    // The missing rule is noticed before the exit action, so A was not left even briefly.
    EXPECT_THAT(log, IsEmpty());
    // The failed fire left nothing behind: the machine still works.
    machine.Fire(T::Go);
    EXPECT_EQ(machine.State(), S::B);
}

TEST(StateMachine, UnhandledTriggerGoesToTheHandlerWithStateAndTrigger) {
    Machine machine(S::A);
    machine.Configure(S::A).Permit(T::Go, S::B);
    std::vector<std::pair<S, T>> calls;
    machine.OnUnhandledTrigger([&](S s, T t) { calls.emplace_back(s, t); });
    machine.Fire(T::Back);
    machine.Fire(T::Go);
    machine.Fire(T::Other);
    // Go was handled in between, so it is absent here and the second call reports B.
    EXPECT_THAT(calls, ElementsAre(std::pair{S::A, T::Back}, std::pair{S::B, T::Other}));
}

TEST(StateMachine, IgnoredTriggerDoesNothing) {
    std::vector<std::string> log;
    Machine machine(S::A);
    Trace(machine, log, S::A);
    machine.Configure(S::A).Ignore(T::Other).Permit(T::Go, S::B);
    int unhandled = 0;
    machine.OnUnhandledTrigger([&](S, T) { ++unhandled; });

    // An ignored trigger counts as accepted, although firing it runs no action and changes
    // nothing.
    EXPECT_TRUE(machine.CanFire(T::Other));
    machine.Fire(T::Other);
    EXPECT_EQ(machine.State(), S::A);
    EXPECT_EQ(unhandled, 0);
    EXPECT_THAT(log, IsEmpty());
}

TEST(StateMachine, FireFromAnEntryActionRunsAfterTheTransitionCompletes) {
    std::vector<std::string> log;
    Machine machine(S::A);
    for (S s : {S::A, S::B, S::C}) Trace(machine, log, s);
    machine.Configure(S::A).Permit(T::Go, S::B);
    machine.Configure(S::B).Permit(T::Go, S::C).OnEntry([&] {
        // Called inside an action, so this only queues the trigger and returns at once.
        machine.Fire(T::Go);
        // Still in B: the queued trigger has not run yet.
        log.push_back(std::string("after fire in ") + Name(machine.State()));
    });
    // C queues a trigger as well, while the queue is already being drained. One outer Go thus
    // takes the machine from A through B and C back to A.
    machine.Configure(S::C).Permit(T::Back, S::A).OnEntry([&] { machine.Fire(T::Back); });

    machine.Fire(T::Go);
    // Fire returns once the queue has drained: B's fire and then C's fire both ran.
    EXPECT_EQ(machine.State(), S::A);
    EXPECT_THAT(log, ElementsAre("exit A in A", "enter B in B", "after fire in B", "exit B in B",
                                 "enter C in C", "exit C in C", "enter A in A"));
}

TEST(StateMachine, AThrowingActionDropsQueuedTriggers) {
    Machine machine(S::A);
    machine.Configure(S::A).Permit(T::Go, S::B);
    machine.Configure(S::B).Permit(T::Go, S::C).Permit(T::Back, S::A).OnEntry([&] {
        // Queued before the throw, so there is a pending trigger to drop.
        machine.Fire(T::Go);
        throw std::runtime_error("entry failed");
    });
    EXPECT_THROW(machine.Fire(T::Go), std::runtime_error);
    // The state had already changed when the entry action ran, and the exception does not undo
    // that.
    EXPECT_EQ(machine.State(), S::B);
    // The queued Go was dropped, and the machine accepts new fires.
    machine.Fire(T::Back);
    // Had Go stayed queued it would have moved the machine to C, where Back has no rule.
    EXPECT_EQ(machine.State(), S::A);
}

TEST(StateMachine, ConflictingConfigurationIsRejected) {
    Machine machine(S::A);
    // Gives A one trigger of each kind: a plain transition, an ignored one and a guarded one. The
    // lines below each try to add something that clashes with them.
    machine.Configure(S::A).Permit(T::Go, S::B).Ignore(T::Other).PermitIf(T::Back, S::B, [] { return true; });
    EXPECT_THROW(machine.Configure(S::A).Permit(T::Go, S::C), std::logic_error);
    // The guard would be false, yet the clash with the plain transition is found at configuration,
    // without asking it.
    EXPECT_THROW(machine.Configure(S::A).PermitIf(T::Go, S::C, [] { return false; }), std::logic_error);
    EXPECT_THROW(machine.Configure(S::A).Permit(T::Other, S::C), std::logic_error);
    EXPECT_THROW(machine.Configure(S::A).Ignore(T::Back), std::logic_error);
    EXPECT_THROW(machine.Configure(S::A).Permit(T::Back, S::C), std::logic_error);
    // Loop is still free, so the empty guard alone is what gets refused.
    EXPECT_THROW(machine.Configure(S::A).PermitIf(T::Loop, S::C, Machine::Guard{}), std::logic_error);
}

}  // namespace
