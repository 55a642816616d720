#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace unstack::engine {

class Scene;

// A named object of a scene with a transform, ordered children and components.
// A parent owns its children; a node without a parent is a root of its scene.
// Destroy() is immediate; use Handle<Node> for references that may outlive the node.
class Node {
public:
    ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    Scene& GetScene() const { return *scene_; }

    // Activity.
    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);

    // Hierarchy. SetParent keeps the local transform unless worldPositionStays is set.
    Node* Parent() const { return parent_; }
    void SetParent(Node* parent, bool worldPositionStays = false);
    std::size_t ChildCount() const { return children_.size(); }
    Node* Child(std::size_t index) const { return children_.at(index).get(); }
    std::vector<Node*> Children() const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    bool IsDescendantOf(const Node* ancestor) const;
    Node& CreateChild(std::string name);
    // A slash-separated path of child names below this node ("TopBar/Pause").
    Node* Find(std::string_view path) const;
    std::string Path() const;

    // Local transform.
    Vec3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 position) { localPosition_ = position; }
    Quat LocalRotation() const { return localRotation_; }
    void SetLocalRotation(Quat rotation) { localRotation_ = rotation; }
    Vec3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vec3 scale) { localScale_ = scale; }

    // World transform, composed through the parents.
    Mat4 LocalToWorld() const;
    Vec3 WorldPosition() const;
    void SetWorldPosition(Vec3 position);
    Quat WorldRotation() const;
    void SetWorldRotation(Quat rotation);
    Vec3 LossyScale() const;

    // Components.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }
    // As AddComponent, running `beforeWake` (injection) before the component's Awake.
    template <class T, class... Args>
    T& AddComponentWith(const std::function<void(Component&)>& beforeWake, Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component), beforeWake);
        return ref;
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        Collect<T>(found, includeInactive, true);
        return found.empty() ? nullptr : found.front();
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        Collect<T>(found, includeInactive, false);
        return found;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    // Destroys this node, its children and their components at once.
    void Destroy();
    bool Destroying() const { return destroying_; }

    const LifeToken& Life() const { return life_; }
    Handle<Node> GetHandle() { return Handle<Node>(this, life_); }

private:
    friend class Scene;
    Node(Scene& scene, std::string name);

    void Attach(std::unique_ptr<Component> component, const std::function<void(Component&)>& beforeWake = {});
    void RefreshActiveTree();
    void RunDestroy();
    std::unique_ptr<Node> Release();

    template <class T>
    void Collect(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
        if (!includeInactive && !ActiveInHierarchy()) return;
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get())) {
                out.push_back(t);
                if (firstOnly) return;
            }
        }
        for (const auto& child : children_) {
            child->Collect(out, includeInactive, firstOnly);
            if (firstOnly && !out.empty()) return;
        }
    }

    Scene* scene_;
    std::string name_;
    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool destroying_ = false;
    Vec3 localPosition_{0.0f};
    Quat localRotation_ = Identity();
    Vec3 localScale_{1.0f};
    LifeToken life_;
};

}  // namespace unstack::engine
