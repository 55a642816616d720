#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/TypeName.h"
#include "engine/di/IInitializable.h"
#include "engine/scene/Node.h"
#include "engine/signals/SignalBus.h"

namespace unstack::engine {

// A missing binding or a binding made twice is a programming error.
class DiError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// A view template builds a node tree under the root it is given.
using ViewTemplate = std::function<void(Node& root)>;

// A scope of the dependency-injection container. Bindings name a factory; nothing is reflected.
// A child scope resolves what it does not bind from its parent. Each scope owns a signal bus whose
// parent is the parent scope's bus.
class DiContainer {
public:
    explicit DiContainer(DiContainer* parent = nullptr, std::string name = {});
    ~DiContainer();
    DiContainer(const DiContainer&) = delete;
    DiContainer& operator=(const DiContainer&) = delete;

    DiContainer* Parent() const { return parent_; }
    SignalBus& Bus() { return bus_; }
    const std::string& Name() const { return name_; }

    template <class T>
    class BindingBuilder;

    // One instance per scope, made by `factory` at the first request, or when the scope starts if it is
    // non-lazy or does start-up work (IInitializable).
    template <class T>
    BindingBuilder<T> BindSingle(std::function<std::unique_ptr<T>(DiContainer&)> factory) {
        Binding& b = NewBinding(typeid(T), TypeName<T>());
        b.make = [factory = std::move(factory)](DiContainer& c) -> Created {
            std::unique_ptr<T> made = factory(c);
            T* raw = made.get();
            return {std::shared_ptr<void>(std::move(made)), raw, Initializer(raw)};
        };
        if constexpr (std::is_base_of_v<IInitializable, T>) b.startsWithScope = true;
        return BindingBuilder<T>(*this, &b);
    }
    template <class T>
    requires std::is_default_constructible_v<T> BindingBuilder<T> BindSingle() {
        return BindSingle<T>([](DiContainer&) { return std::make_unique<T>(); });
    }

    // An existing object the scope does not own.
    template <class T>
    BindingBuilder<T> BindInstance(T& instance) {
        Binding& b = NewBinding(typeid(T), TypeName<T>());
        b.instance = &instance;
        return BindingBuilder<T>(*this, &b);
    }

    // A component found among the scope's objects by `find`: once (single) or at every request (transient).
    template <class T>
    BindingBuilder<T> BindComponent(std::function<T*()> find, bool transient) {
        Binding& b = NewBinding(typeid(T), TypeName<T>());
        b.find = [find = std::move(find)]() -> void* { return find(); };
        b.transient = transient;
        return BindingBuilder<T>(*this, &b);
    }

    // Every fire of S resolves Cmd from this scope (the first fire creates it) and runs Execute.
    template <class S, class Cmd>
    void BindSignalToCommand() {
        bus_.BindHandler<S>([this](const S& signal) { Resolve<Cmd>().Execute(signal); });
    }

    template <class T>
    T* TryResolve() {
        for (DiContainer* c = this; c != nullptr; c = c->parent_) {
            if (Binding* b = c->FindBinding(typeid(T))) return static_cast<T*>(c->Get(*b));
        }
        return nullptr;
    }
    template <class T>
    T& Resolve() {
        if constexpr (std::is_same_v<T, SignalBus>) {
            return bus_;
        } else if constexpr (std::is_same_v<T, DiContainer>) {
            return *this;
        } else {
            T* found = TryResolve<T>();
            if (found == nullptr) throw DiError("nothing bound for " + TypeName<T>() + " in " + Describe());
            return *found;
        }
    }
    // Whether the single or instance bound for T, here or in a parent scope, exists yet; never creates it.
    template <class T>
    bool IsCreated() const {
        for (const DiContainer* c = this; c != nullptr; c = c->parent_) {
            auto it = c->bindings_.find(typeid(T));
            if (it != c->bindings_.end()) return it->second.instance != nullptr;
        }
        return false;
    }
    template <class T>
    bool HasBinding() const {
        for (const DiContainer* c = this; c != nullptr; c = c->parent_) {
            if (c->bindings_.contains(typeid(T))) return true;
        }
        return false;
    }

    // Creates every single that starts with the scope, in binding order, then runs Initialize() on the
    // start-up implementers in binding order. Runs once.
    void Start();
    bool Started() const { return started_; }

    // Injects every component of the tree (inactive ones included), parents before children.
    void InjectTree(Node& root);

    // Builds a template under `parent`, injects its components, then wakes them.
    Node& InstantiateTemplate(const ViewTemplate& build, Node& parent, std::string name);

    // Adds a component and injects it before it wakes.
    template <class T, class... Args>
    T& InstantiateComponent(Node& node, Args&&... args) {
        return node.AddComponentWith<T>([this](Component& c) { c.Inject(*this); },
                                        std::forward<Args>(args)...);
    }

    template <class T>
    class BindingBuilder {
    public:
        BindingBuilder(DiContainer& c, void* binding) : container_(c), binding_(binding) {}
        // Created when the scope starts even if nobody asks for it.
        BindingBuilder& NonLazy() {
            static_cast<Binding*>(binding_)->startsWithScope = true;
            return *this;
        }
        // Also resolvable as the interface I.
        template <class I>
        BindingBuilder& As() {
            static_assert(std::is_base_of_v<I, T>);
            container_.Alias(typeid(I), TypeName<I>(), typeid(T),
                             [](void* p) -> void* { return static_cast<I*>(static_cast<T*>(p)); });
            return *this;
        }

    private:
        DiContainer& container_;
        void* binding_;
    };

private:
    struct Created {
        std::shared_ptr<void> owned;
        void* object;
        IInitializable* initializable;
    };
    struct Binding {
        std::string name;
        std::function<Created(DiContainer&)> make;  // singles
        void* instance = nullptr;                   // instances and created singles
        std::function<void*()> find;                // components
        bool transient = false;
        bool startsWithScope = false;
        bool creating = false;
        IInitializable* initializable = nullptr;
        // An alias resolves through another binding of the same scope.
        std::type_index aliasOf = typeid(void);
        std::function<void*(void*)> cast;
    };

    template <class T>
    static IInitializable* Initializer(T* object) {
        if constexpr (std::is_base_of_v<IInitializable, T>) {
            return static_cast<IInitializable*>(object);
        } else {
            return nullptr;
        }
    }

    Binding& NewBinding(const std::type_index& type, std::string name);
    void Alias(const std::type_index& iface, std::string name, const std::type_index& target,
               std::function<void*(void*)> cast);
    Binding* FindBinding(const std::type_index& type);
    void* Get(Binding& b);
    std::string Describe() const;

    DiContainer* parent_;
    std::string name_;
    SignalBus bus_;
    std::unordered_map<std::type_index, Binding> bindings_;
    std::vector<std::type_index> order_;        // binding order
    std::vector<std::shared_ptr<void>> owned_;  // in creation order; released in reverse
    std::vector<IInitializable*> initializeOrder_;
    bool started_ = false;
};

}  // namespace unstack::engine
