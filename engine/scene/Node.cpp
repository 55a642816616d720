/*
 * Implements the node tree and the part of the component lifecycle that follows from it. Activity
 * changes, reparenting and attaching all end in Component::RefreshActive, which compares the
 * node's state with the component's flags and fires only the callbacks still owed. World
 * transforms are recomputed through the parents on every query, so there is no cache to
 * invalidate. Destruction marks the subtree, runs callbacks with children first, and only then
 * unlinks the node from its owning list and frees it.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"

namespace unstack::engine {

namespace {
// Parents are listed before their children, so a refresh wakes a parent's components first. Each
// pointer is paired with its life token so the caller can tell when the component has gone.
void CollectHandles(Node& node, std::vector<Handle<Component>>& out) {
    for (const auto& c : node.Components()) out.emplace_back(c.get(), c->Life());
    for (Node* child : node.Children()) CollectHandles(*child, out);
}
}  // namespace

Scene& Component::GetScene() const {
    return node_->GetScene();
}
Engine& Component::GetEngine() const {
    return node_->GetScene().GetEngine();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    RefreshActive();
}

bool Component::IsActiveAndEnabled() const {
    return !destroyed_ && enabled_ && node_ != nullptr && node_->ActiveInHierarchy() && !node_->Destroying();
}

// Each flag is set before its callback runs, so a callback that re-enters through SetEnabled or
// SetActive cannot fire the same one twice. Awake depends only on the node being active: a
// disabled component still wakes, but gets no OnEnable.
void Component::RefreshActive() {
    if (destroyed_ || node_ == nullptr || node_->Destroying()) return;
    const bool active = node_->ActiveInHierarchy();
    if (active && !awake_) {
        awake_ = true;
        Awake();
        if (destroyed_ || node_->Destroying()) return;
    }
    // enabled_ is read after Awake, so a component that disables itself there is not enabled
    // first.
    const bool shouldLive = active && enabled_;
    if (shouldLive && !live_) {
        live_ = true;
        OnEnable();
    } else if (!shouldLive && live_) {
        live_ = false;
        OnDisable();
    }
}

Node::Node(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {}

Node::~Node() = default;

bool Node::ActiveInHierarchy() const {
    for (const Node* n = this; n != nullptr; n = n->parent_) {
        if (!n->activeSelf_) return false;
    }
    return true;
}

void Node::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActiveTree();
}

void Node::RefreshActiveTree() {
    // Callbacks may create or destroy nodes; walk a snapshot and skip what has gone.
    std::vector<Handle<Component>> handles;
    CollectHandles(*this, handles);
    for (auto& h : handles) {
        if (Component* c = h.Get()) c->RefreshActive();
    }
}

std::vector<Node*> Node::Children() const {
    std::vector<Node*> out;
    out.reserve(children_.size());
    for (const auto& c : children_) out.push_back(c.get());
    return out;
}

int Node::SiblingIndex() const {
    const auto& list = parent_ != nullptr ? parent_->children_ : scene_->roots_;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == this) return static_cast<int>(i);
    }
    return -1;
}

// The index counts positions after the node has been taken out. In A, B, C, moving A to 2 gives B,
// C, A, and larger values clamp to the same place.
void Node::SetSiblingIndex(int index) {
    auto& list = parent_ != nullptr ? parent_->children_ : scene_->roots_;
    const int current = SiblingIndex();
    if (current < 0) return;
    auto self = std::move(list[static_cast<std::size_t>(current)]);
    list.erase(list.begin() + current);
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, std::move(self));
}

// The walk starts at the parent, so a node is not its own descendant; SetParent tests that case
// separately.
bool Node::IsDescendantOf(const Node* ancestor) const {
    for (const Node* n = parent_; n != nullptr; n = n->parent_) {
        if (n == ancestor) return true;
    }
    return false;
}

// Picks the owning list from parent_, so it must run before parent_ changes. The caller becomes
// the sole owner, and dropping the result deletes the node.
std::unique_ptr<Node> Node::Release() {
    auto& list = parent_ != nullptr ? parent_->children_ : scene_->roots_;
    auto it = std::find_if(list.begin(), list.end(), [this](const auto& p) { return p.get() == this; });
    assert(it != list.end());
    std::unique_ptr<Node> self = std::move(*it);
    list.erase(it);
    return self;
}

void Node::SetParent(Node* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    if (parent == this || (parent != nullptr && parent->IsDescendantOf(this))) {
        Log::Error("Node '" + name_ + "' cannot be parented under itself or its own child");
        return;
    }
    if (parent != nullptr && parent->scene_ != scene_) {
        Log::Error("Node '" + name_ + "' cannot be parented under a node of another scene");
        return;
    }
    // Both values depend on the current parent chain, so they are taken before the node moves.
    const Vec3 worldPosition = WorldPosition();
    const Quat worldRotation = WorldRotation();
    std::unique_ptr<Node> self = Release();
    parent_ = parent;
    if (parent != nullptr) {
        parent->children_.push_back(std::move(self));
    } else {
        scene_->roots_.push_back(std::move(self));
    }
    // Only position and rotation are restored; localScale_ stays as it is, so world scale can
    // change under a scaled parent.
    if (worldPositionStays) {
        SetWorldPosition(worldPosition);
        SetWorldRotation(worldRotation);
    }
    // The new ancestors may differ in activity from the old ones, which can owe the subtree
    // OnEnable or OnDisable calls.
    RefreshActiveTree();
}

Node& Node::CreateChild(std::string name) {
    return scene_->CreateNode(std::move(name), this);
}

// Consumes one name per pass: "TopBar/Pause" matches TopBar, then continues with "Pause". An empty
// path returns this node, and a missing name returns null. Among siblings with the same name the
// first is taken, with no return to the others if the rest of the path fails.
Node* Node::Find(std::string_view path) const {
    const Node* current = this;
    while (!path.empty() && current != nullptr) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Node* next = nullptr;
        for (const auto& child : current->children_) {
            if (child->name_ == part) {
                next = child.get();
                break;
            }
        }
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Node*>(current);
}

std::string Node::Path() const {
    std::string path = name_;
    for (const Node* n = parent_; n != nullptr; n = n->parent_) path = n->name_ + "/" + path;
    return path;
}

Mat4 Node::LocalToWorld() const {
    Mat4 local = glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                 glm::scale(Mat4(1.0f), localScale_);
    return parent_ != nullptr ? parent_->LocalToWorld() * local : local;
}

Vec3 Node::WorldPosition() const {
    if (parent_ == nullptr) return localPosition_;
    // The node's own rotation and scale do not move its origin, so the parent's matrix is enough.
    return Vec3(parent_->LocalToWorld() * Vec4(localPosition_, 1.0f));
}

void Node::SetWorldPosition(Vec3 position) {
    if (parent_ == nullptr) {
        localPosition_ = position;
        return;
    }
    // Undoes the parent's transform: under an unrotated parent at x = 10 with scale 2, world x =
    // 14 becomes local x = 2.
    localPosition_ = Vec3(glm::inverse(parent_->LocalToWorld()) * Vec4(position, 1.0f));
}

Quat Node::WorldRotation() const {
    return parent_ != nullptr ? parent_->WorldRotation() * localRotation_ : localRotation_;
}

void Node::SetWorldRotation(Quat rotation) {
    localRotation_ = parent_ != nullptr ? glm::inverse(parent_->WorldRotation()) * rotation : rotation;
}

// A per-axis product that ignores rotation, so it is only approximate when a rotated node sits
// under a non-uniformly scaled parent.
Vec3 Node::LossyScale() const {
    return parent_ != nullptr ? parent_->LossyScale() * localScale_ : localScale_;
}

// The component is linked to its node and stored before beforeWake runs, so injection can already
// use GetNode. The refresh comes last because it may call Awake, which relies on what was
// injected.
void Node::Attach(std::unique_ptr<Component> component, const std::function<void(Component&)>& beforeWake) {
    Component* c = component.get();
    c->node_ = this;
    components_.push_back(std::move(component));
    if (beforeWake) beforeWake(*c);
    c->RefreshActive();
}

void Node::RunDestroy() {
    destroying_ = true;
    for (Node* child : Children()) child->RunDestroy();
    for (const auto& c : components_) {
        if (c->destroyed_) continue;
        if (c->live_) {
            c->live_ = false;
            c->OnDisable();
        }
        c->destroyed_ = true;
        // A component that never woke gets no OnDestroy, which keeps the two calls paired.
        if (c->awake_) c->OnDestroy();
    }
}

void Node::Destroy() {
    if (destroying_) return;
    // Mark the whole subtree first so that callbacks cannot re-enter it.
    std::vector<Node*> stack{this};
    while (!stack.empty()) {
        Node* n = stack.back();
        stack.pop_back();
        n->destroying_ = true;
        for (const auto& child : n->children_) stack.push_back(child.get());
    }
    RunDestroy();
    // Unlinking waits until the callbacks are done, so they still see the node's parent and path.
    // The reset deletes this object, so no member may be used after it.
    std::unique_ptr<Node> self = Release();
    self.reset();
}

}  // namespace unstack::engine
