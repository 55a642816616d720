/*
 * Resolves services for one scope by turning type-keyed bindings into object pointers, made on
 * demand and kept unless transient. Binding calls fill the map and record their order; Start()
 * then creates the eager singles and initializes them in that order. Requests reach Get(), which
 * follows an alias, searches for a component or runs a factory, and a factory may call back into
 * the container for its own dependencies.
 */
#include "engine/di/DiContainer.h"

#include <algorithm>

namespace unstack::engine {

namespace {
void InjectAll(Node& node, DiContainer& container) {
    for (const auto& c : node.Components()) c->Inject(container);
    for (Node* child : node.Children()) InjectAll(*child, container);
}
}  // namespace

DiContainer::DiContainer(DiContainer* parent, std::string name)
    : parent_(parent), name_(std::move(name)), bus_(parent != nullptr ? &parent->bus_ : nullptr, name_) {}

DiContainer::~DiContainer() {
    // Singles go in reverse creation order, so a service outlives the services made from it.
    while (!owned_.empty()) owned_.pop_back();
}

std::string DiContainer::Describe() const {
    return name_.empty() ? "this scope" : "scope '" + name_ + "'";
}

// Only this scope is checked, so a child may bind a type its parent also binds. The returned
// reference survives later insertions because unordered_map does not move its elements.
DiContainer::Binding& DiContainer::NewBinding(const std::type_index& type, std::string name) {
    if (bindings_.contains(type)) throw DiError(name + " is bound twice in " + Describe());
    Binding& b = bindings_[type];
    b.name = std::move(name);
    order_.push_back(type);
    return b;
}

void DiContainer::Alias(const std::type_index& iface, std::string name, const std::type_index& target,
                        std::function<void*(void*)> cast) {
    Binding& b = NewBinding(iface, std::move(name));
    b.aliasOf = target;
    b.cast = std::move(cast);
}

DiContainer::Binding* DiContainer::FindBinding(const std::type_index& type) {
    auto it = bindings_.find(type);
    return it == bindings_.end() ? nullptr : &it->second;
}

void* DiContainer::Get(Binding& b) {
    if (b.cast) {
        Binding* target = FindBinding(b.aliasOf);
        return target == nullptr ? nullptr : b.cast(Get(*target));
    }
    if (b.find) {
        if (b.transient) return b.find();
        // A null result is not kept, so the next request searches again.
        if (b.instance == nullptr) b.instance = b.find();
        return b.instance;
    }
    if (b.instance != nullptr) return b.instance;
    if (!b.make) return nullptr;
    if (b.creating) throw DiError("circular dependency while creating " + b.name + " in " + Describe());
    b.creating = true;
    Created created = b.make(*this);
    b.creating = false;
    b.instance = created.object;
    b.initializable = created.initializable;
    // Stored only after the factory returns: if A's factory is the first to resolve B, B is pushed
    // first and A second, so A is destroyed before B.
    owned_.push_back(std::move(created.owned));
    return b.instance;
}

void DiContainer::Start() {
    if (started_) return;
    started_ = true;
    // Loops over a copy, because a factory may add bindings and reallocate order_ meanwhile.
    const std::vector<std::type_index> order = order_;
    for (const auto& type : order) {
        Binding& b = bindings_.at(type);
        if (b.startsWithScope) Get(b);
    }
    for (const auto& type : order) {
        Binding& b = bindings_.at(type);
        // An alias leaves this null, so a single bound under several types is initialized once.
        if (b.initializable != nullptr) b.initializable->Initialize();
    }
}

void DiContainer::InjectTree(Node& root) {
    InjectAll(root, *this);
}

Node& DiContainer::InstantiateTemplate(const ViewTemplate& build, Node& parent, std::string name) {
    Node& root = parent.CreateChild(std::move(name));
    // Built and injected while inactive, so that nothing wakes before it has its collaborators.
    const bool wasActive = root.ActiveSelf();
    root.SetActive(false);
    build(root);
    InjectTree(root);
    root.SetActive(wasActive);
    return root;
}

}  // namespace unstack::engine
