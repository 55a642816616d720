/*
 * Creates nodes into the lists that own them, finds them by path and drives each frame's Start and
 * Update. Update works on handles gathered up front and checks each again before calling it, since
 * an earlier callback may have destroyed or disabled its component. Clearing, which the destructor
 * also does, destroys the roots one by one.
 */
#include "engine/scene/Scene.h"

#include <cassert>
#include <stdexcept>

namespace unstack::engine {

namespace {
// Walking down from the roots and stopping at an inactive node gives the same answer as
// ActiveInHierarchy without climbing the parents for each component.
void CollectLive(Node& node, std::vector<Handle<Component>>& out) {
    if (!node.ActiveSelf() || node.Destroying()) return;
    for (const auto& c : node.Components()) {
        if (c->Enabled()) out.emplace_back(c.get(), c->Life());
    }
    for (Node* child : node.Children()) CollectLive(*child, out);
}
}  // namespace

Scene::Scene(std::string name, Engine* engine) : name_(std::move(name)), engine_(engine) {}

Scene::~Scene() {
    Clear();
}

Engine& Scene::GetEngine() const {
    if (engine_ == nullptr) throw std::logic_error("scene '" + name_ + "' runs without an engine");
    return *engine_;
}

Node& Scene::CreateNode(std::string name) {
    return CreateNode(std::move(name), nullptr);
}

Node& Scene::CreateNode(std::string name, Node* parent) {
    std::unique_ptr<Node> node(new Node(*this, std::move(name)));
    Node& ref = *node;
    ref.parent_ = parent;
    if (parent != nullptr) {
        assert(&parent->GetScene() == this);
        parent->children_.push_back(std::move(node));
    } else {
        roots_.push_back(std::move(node));
    }
    return ref;
}

std::vector<Node*> Scene::Roots() const {
    std::vector<Node*> out;
    for (const auto& r : roots_) out.push_back(r.get());
    return out;
}

Node* Scene::Find(std::string_view path) const {
    const auto slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (const auto& root : roots_) {
        if (root->Name() != first) continue;
        if (slash == std::string_view::npos) return root.get();
        // Roots may share a name, so a failed search below one moves on to the next match.
        if (Node* found = root->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

void Scene::Update() {
    std::vector<Handle<Component>> live;
    for (Node* root : Roots()) CollectLive(*root, live);
    for (auto& h : live) {
        Component* c = h.Get();
        if (c != nullptr && !c->started_ && c->IsActiveAndEnabled()) {
            c->started_ = true;
            c->Start();
        }
    }
    // Runs after the whole Start pass, so an Update can rely on the Starts of this snapshot.
    // Components added during either pass wait for the next frame.
    for (auto& h : live) {
        Component* c = h.Get();
        if (c != nullptr && c->started_ && c->IsActiveAndEnabled()) c->Update();
    }
}

void Scene::Clear() {
    // A destruction callback may call Clear again; the outer loop is already emptying the list, so
    // the nested call returns.
    if (clearing_) return;
    clearing_ = true;
    while (!roots_.empty()) roots_.back()->Destroy();
    clearing_ = false;
}

}  // namespace unstack::engine
