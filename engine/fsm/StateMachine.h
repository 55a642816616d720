#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace unstack::engine {

// A small state machine over enum states and enum triggers.
//
//   StateMachine<State, Trigger> machine(State::Idle);
//   machine.Configure(State::Idle)
//       .PermitIf(Trigger::Go, State::Running, [&] { return ready; }, "ready")
//       .OnExit([&] { ... });
//   machine.Configure(State::Running).OnEntry([&] { ... }).Ignore(Trigger::Go);
//   machine.Fire(Trigger::Go);
//
// Semantics:
// - A transition runs the exit actions of the state it leaves (State() is still the old
//   state), then switches, then runs the entry actions of the new state (State() is the new
//   state). Actions of one state run in the order they were added. A re-entry (PermitReentry)
//   runs the state's own exit and entry actions.
// - Fire from inside an action or handler is queued and runs once the current transition has
//   completed, so an action always sees a machine that is in one state, never half-way.
//   Fire returns only after the queue has drained.
// - A trigger is taken by at most one transition: an unguarded Permit, or guarded PermitIf
//   entries of which at most one may hold when it fires (two holding at once is a logic_error,
//   raised even when an unhandled-trigger handler is set, since it is a configuration fault).
// - A trigger the state does not take (not configured, or every guard false) goes to the
//   OnUnhandledTrigger handler with the descriptions of the guards that failed; the state
//   stays. Without a handler it raises std::logic_error.
// - Ignore(trigger): the state takes the trigger and does nothing.
// - If an action throws, the pending queue is dropped and the exception leaves Fire; the
//   state is whatever had been reached when the action threw.
//
// Main thread only; nothing here locks.
template <typename TState, typename TTrigger>
class StateMachine {
    static_assert(std::is_enum_v<TState> && std::is_enum_v<TTrigger>, "states and triggers are enumerations");

public:
    struct Transition {
        TState source;
        TState destination;
        TTrigger trigger;
        bool IsReentry() const { return source == destination; }
    };

    using Action = std::function<void(const Transition&)>;
    using Guard = std::function<bool()>;
    using UnhandledHandler =
        std::function<void(TState state, TTrigger trigger, const std::vector<std::string>& unmetGuards)>;

private:
    struct Route {
        TState destination;
        Guard guard;  // empty: unguarded
        std::string description;
    };

    struct TriggerRule {
        bool ignored = false;
        bool unguarded = false;
        std::vector<Route> routes;
    };

    struct StateRep {
        std::map<TTrigger, TriggerRule> rules;
        std::vector<Action> entry;
        std::vector<Action> exit;
    };

    // Accepts actions with or without the transition argument.
    template <typename F>
    static Action MakeAction(F&& fn) {
        if constexpr (std::is_invocable_v<F&, const Transition&>) {
            return Action(std::forward<F>(fn));
        } else {
            static_assert(std::is_invocable_v<F&>, "an action takes the transition or nothing");
            return [f = std::forward<F>(fn)](const Transition&) mutable { f(); };
        }
    }

public:
    // Configures one state; calling Configure again for the same state adds to it.
    class StateConfiguration {
    public:
        StateConfiguration& Permit(TTrigger trigger, TState destination) {
            TriggerRule& rule = FreshRule(trigger);
            if (!rule.routes.empty()) Fail("trigger already has guarded transitions", trigger);
            rule.unguarded = true;
            rule.routes.push_back(Route{destination, Guard{}, std::string{}});
            return *this;
        }

        StateConfiguration& PermitIf(TTrigger trigger, TState destination, Guard guard,
                                     std::string description = {}) {
            if (!guard) Fail("guard is empty", trigger);
            TriggerRule& rule = FreshRule(trigger);
            if (rule.unguarded) Fail("trigger already has an unguarded transition", trigger);
            rule.routes.push_back(Route{destination, std::move(guard), std::move(description)});
            return *this;
        }

        StateConfiguration& PermitReentry(TTrigger trigger) { return Permit(trigger, state_); }

        StateConfiguration& PermitReentryIf(TTrigger trigger, Guard guard, std::string description = {}) {
            return PermitIf(trigger, state_, std::move(guard), std::move(description));
        }

        StateConfiguration& Ignore(TTrigger trigger) {
            TriggerRule& rule = rep_->rules[trigger];
            if (!rule.routes.empty()) Fail("trigger is already permitted", trigger);
            rule.ignored = true;
            return *this;
        }

        template <typename F>
        StateConfiguration& OnEntry(F&& fn) {
            rep_->entry.push_back(MakeAction(std::forward<F>(fn)));
            return *this;
        }

        template <typename F>
        StateConfiguration& OnExit(F&& fn) {
            rep_->exit.push_back(MakeAction(std::forward<F>(fn)));
            return *this;
        }

    private:
        friend class StateMachine;
        StateConfiguration(StateRep* rep, TState state) : rep_(rep), state_(state) {}

        TriggerRule& FreshRule(TTrigger trigger) {
            TriggerRule& rule = rep_->rules[trigger];
            if (rule.ignored) Fail("trigger is already ignored", trigger);
            if (rule.unguarded) Fail("trigger already has an unguarded transition", trigger);
            return rule;
        }

        [[noreturn]] void Fail(const char* what, TTrigger trigger) const {
            throw std::logic_error(std::string("StateMachine configuration of state ") + Name(state_) +
                                   ", trigger " + Name(trigger) + ": " + what);
        }

        StateRep* rep_;  // stable: map nodes do not move
        TState state_;
    };

    explicit StateMachine(TState initial) : state_(initial) {}

    StateMachine(const StateMachine&) = delete;
    StateMachine& operator=(const StateMachine&) = delete;

    StateConfiguration Configure(TState state) { return StateConfiguration(&states_[state], state); }

    TState State() const { return state_; }
    bool IsInState(TState state) const { return state_ == state; }

    // Takes the handler with or without the list of unmet guard descriptions.
    template <typename F>
    void OnUnhandledTrigger(F&& fn) {
        if constexpr (std::is_invocable_v<F&, TState, TTrigger, const std::vector<std::string>&>) {
            unhandled_ = UnhandledHandler(std::forward<F>(fn));
        } else {
            static_assert(std::is_invocable_v<F&, TState, TTrigger>,
                          "the handler takes (state, trigger) or (state, trigger, unmet guards)");
            unhandled_ = [f = std::forward<F>(fn)](TState s, TTrigger t,
                                                   const std::vector<std::string>&) mutable { f(s, t); };
        }
    }

    // True when firing the trigger now would be taken by the state (a transition whose guard
    // holds, or an ignore), false when it would be unhandled or guards are ambiguous.
    bool CanFire(TTrigger trigger) const {
        const TriggerRule* rule = FindRule(state_, trigger);
        if (rule == nullptr) return false;
        if (rule->ignored) return true;
        std::size_t holding = 0;
        for (const Route& route : rule->routes) {
            if (!route.guard || route.guard()) ++holding;
        }
        return holding == 1;
    }

    void Fire(TTrigger trigger) {
        pending_.push_back(trigger);
        if (firing_) return;
        firing_ = true;
        struct Reset {
            StateMachine* machine;
            ~Reset() {
                machine->firing_ = false;
                machine->pending_.clear();
            }
        } reset{this};
        while (!pending_.empty()) {
            const TTrigger next = pending_.front();
            pending_.pop_front();
            Process(next);
        }
    }

private:
    const TriggerRule* FindRule(TState state, TTrigger trigger) const {
        auto stateIt = states_.find(state);
        if (stateIt == states_.end()) return nullptr;
        auto ruleIt = stateIt->second.rules.find(trigger);
        if (ruleIt == stateIt->second.rules.end()) return nullptr;
        const TriggerRule& rule = ruleIt->second;
        return (rule.ignored || !rule.routes.empty()) ? &rule : nullptr;
    }

    void Process(TTrigger trigger) {
        const TState source = state_;
        const TriggerRule* rule = FindRule(source, trigger);
        std::vector<std::string> unmet;
        if (rule != nullptr) {
            if (rule->ignored) return;
            const Route* chosen = nullptr;
            for (const Route& route : rule->routes) {
                if (!route.guard || route.guard()) {
                    if (chosen != nullptr) {
                        throw std::logic_error(
                            std::string("StateMachine: more than one guard holds in state ") + Name(source) +
                            " for trigger " + Name(trigger));
                    }
                    chosen = &route;
                } else {
                    unmet.push_back(route.description);
                }
            }
            if (chosen != nullptr) {
                RunTransition(Transition{source, chosen->destination, trigger});
                return;
            }
        }
        if (!unhandled_) {
            throw std::logic_error(std::string("StateMachine: no transition from state ") + Name(source) +
                                   " for trigger " + Name(trigger));
        }
        unhandled_(source, trigger, unmet);
    }

    void RunTransition(const Transition& transition) {
        // Index loops: an action may configure the machine and so grow these lists.
        if (auto it = states_.find(transition.source); it != states_.end()) {
            for (std::size_t i = 0; i < it->second.exit.size(); ++i) it->second.exit[i](transition);
        }
        state_ = transition.destination;
        if (auto it = states_.find(transition.destination); it != states_.end()) {
            for (std::size_t i = 0; i < it->second.entry.size(); ++i) it->second.entry[i](transition);
        }
    }

    template <typename E>
    static std::string Name(E value) {
        return std::to_string(static_cast<long long>(static_cast<std::underlying_type_t<E>>(value)));
    }

    std::map<TState, StateRep> states_;
    TState state_;
    UnhandledHandler unhandled_;
    std::deque<TTrigger> pending_;
    bool firing_ = false;
};

}  // namespace unstack::engine
