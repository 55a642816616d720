#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/CallbackKey.h"
#include "engine/core/TypeName.h"

namespace unstack::engine {

// Misuse of the bus (an undeclared signal, an unsubscribe of a handler that is not subscribed)
// is a programming error and raised as this exception.
class SignalError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// Identifies a free-function subscription for a later Unsubscribe.
struct SubscriptionToken {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

// Publish/subscribe of immutable signal records, one bus per scope.
//
// A scope's bus sees its own declarations and those of its parent scopes; where both declare a
// signal, its own wins. Delivery is synchronous and in subscription order; handlers may subscribe
// or unsubscribe during a fire: a handler removed mid-fire is not called afterwards, a handler
// added mid-fire first hears the next fire. Subscriptions made through a bus end with that bus,
// including those on signals declared by a parent scope.
class SignalBus {
public:
    explicit SignalBus(SignalBus* parent = nullptr, std::string scopeName = {});
    ~SignalBus();
    SignalBus(const SignalBus&) = delete;
    SignalBus& operator=(const SignalBus&) = delete;

    SignalBus* Parent() const { return parent_; }
    const std::string& ScopeName() const { return scopeName_; }

    template <class S>
    void DeclareSignal() {
        const std::type_index type(typeid(S));
        if (declarations_.contains(type))
            throw SignalError("signal " + TypeName<S>() + " declared twice in " + Describe());
        declarations_.emplace(type, Declaration{TypeName<S>(), {}});
    }

    // Whether this bus or a parent declares S.
    template <class S>
    bool IsDeclared() const {
        return FindDeclaration(typeid(S)) != nullptr;
    }

    template <class S>
    void Fire(const S& signal) {
        Deliver(Lookup<S>("fire"), &signal);
    }

    // Fire by type: a fresh record made by its argument-less constructor.
    template <class S>
    requires std::is_default_constructible_v<S>
    void Fire() {
        const S signal{};
        Fire(signal);
    }

    template <class S, class T>
    void Subscribe(T* owner, void (T::*method)(const S&)) {
        Add<S>(
            KeyOf(owner, method),
            [owner, method](const void* s) { (owner->*method)(*static_cast<const S*>(s)); },
            OwnerLife(owner));
    }
    template <class S, class T>
    void Subscribe(T* owner, void (T::*method)()) {
        Add<S>(
            KeyOf(owner, method), [owner, method](const void*) { (owner->*method)(); }, OwnerLife(owner));
    }
    template <class S>
    SubscriptionToken Subscribe(std::function<void(const S&)> handler) {
        SubscriptionToken token{++nextToken_};
        Add<S>(KeyOf(token), [h = std::move(handler)](const void* s) { h(*static_cast<const S*>(s)); }, {});
        return token;
    }

    template <class S, class T>
    void Unsubscribe(T* owner, void (T::*method)(const S&)) {
        RemoveOrThrow<S>(KeyOf(owner, method));
    }
    template <class S, class T>
    void Unsubscribe(T* owner, void (T::*method)()) {
        RemoveOrThrow<S>(KeyOf(owner, method));
    }
    template <class S>
    void Unsubscribe(SubscriptionToken token) {
        RemoveOrThrow<S>(KeyOf(token));
    }

    template <class S, class T>
    bool TryUnsubscribe(T* owner, void (T::*method)(const S&)) {
        return Remove(Lookup<S>("unsubscribe from"), KeyOf(owner, method));
    }
    template <class S, class T>
    bool TryUnsubscribe(T* owner, void (T::*method)()) {
        return Remove(Lookup<S>("unsubscribe from"), KeyOf(owner, method));
    }
    template <class S>
    bool TryUnsubscribe(SubscriptionToken token) {
        return Remove(Lookup<S>("unsubscribe from"), KeyOf(token));
    }

    // Routes every fire of S to `invoke`; the container uses it to bind a signal to a command.
    template <class S>
    void BindHandler(std::function<void(const S&)> invoke) {
        SubscriptionToken token{++nextToken_};
        Add<S>(KeyOf(token), [h = std::move(invoke)](const void* s) { h(*static_cast<const S*>(s)); }, {});
    }

    template <class S>
    std::size_t HandlerCount() const {
        const Declaration* d = FindDeclaration(typeid(S));
        return d == nullptr ? 0 : d->entries.size();
    }

private:
    using Key = CallbackKey;
    struct Entry {
        Key key;
        std::function<void(const void*)> call;
        SignalBus* via;
        std::weak_ptr<void> ownerLife;
        bool watchesOwner;
        bool alive = true;
    };
    struct Declaration {
        std::string name;
        std::vector<std::shared_ptr<Entry>> entries;
    };

    template <class T, class M>
    static Key KeyOf(T* owner, M method) {
        return CallbackKey::Of(owner, method);
    }
    static Key KeyOf(SubscriptionToken token) { return CallbackKey::OfToken(token.id); }
    template <class T>
    static std::weak_ptr<void> OwnerLife(T* owner) {
        return OwnerLifetime(owner);
    }

    template <class S>
    Declaration& Lookup(const char* action) {
        Declaration* d = FindDeclaration(typeid(S));
        if (d == nullptr) {
            throw SignalError(std::string("cannot ") + action + " signal " + TypeName<S>() +
                              ": it is not declared in " + Describe() + " or a parent scope");
        }
        return *d;
    }

    template <class S>
    void Add(Key key, std::function<void(const void*)> call, std::weak_ptr<void> ownerLife) {
        Declaration& d = Lookup<S>("subscribe to");
        AddEntry(d, key, std::move(call), std::move(ownerLife));
    }

    template <class S>
    void RemoveOrThrow(const Key& key) {
        Declaration& d = Lookup<S>("unsubscribe from");
        if (!Remove(d, key))
            throw SignalError("cannot unsubscribe from " + d.name + ": the handler is not subscribed");
    }

    Declaration* FindDeclaration(const std::type_index& type) const;
    void AddEntry(Declaration& d, const Key& key, std::function<void(const void*)> call,
                  std::weak_ptr<void> ownerLife);
    bool Remove(Declaration& d, const Key& key);
    void Deliver(Declaration& d, const void* signal);
    std::string Describe() const;

    SignalBus* parent_;
    std::string scopeName_;
    mutable std::unordered_map<std::type_index, Declaration> declarations_;
    // Declarations of parent scopes this bus has subscribed to, to drop those subscriptions at the end.
    std::vector<Declaration*> foreign_;
    std::uint64_t nextToken_ = 0;
};

}  // namespace unstack::engine
