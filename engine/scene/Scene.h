#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Node.h"

namespace unstack::engine {

class Engine;

// Owns a tree of nodes and runs the lifecycle of their components.
class Scene {
public:
    explicit Scene(std::string name, Engine* engine = nullptr);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name_; }
    Engine& GetEngine() const;
    bool HasEngine() const { return engine_ != nullptr; }

    // A new root node (active).
    Node& CreateNode(std::string name);
    // A new node under `parent` (root when null).
    Node& CreateNode(std::string name, Node* parent);

    std::size_t RootCount() const { return roots_.size(); }
    Node* Root(std::size_t index) const { return roots_.at(index).get(); }
    std::vector<Node*> Roots() const;
    // Path from a root: "Canvas/TopBar/Pause".
    Node* Find(std::string_view path) const;

    // Every component of the scene, depth first, inactive ones included.
    template <class T>
    std::vector<T*> FindComponents(bool includeInactive = true) const {
        std::vector<T*> out;
        for (const auto& root : roots_) {
            auto found = root->GetComponentsInChildren<T>(includeInactive);
            out.insert(out.end(), found.begin(), found.end());
        }
        return out;
    }
    template <class T>
    T* FindComponent(bool includeInactive = true) const {
        for (const auto& root : roots_) {
            if (auto* found = root->GetComponentInChildren<T>(includeInactive)) return found;
        }
        return nullptr;
    }

    // One frame of the lifecycle: pending Starts, then Updates, on a snapshot taken first so that
    // components created or destroyed by a callback are handled safely.
    void Update();

    // Destroys every node.
    void Clear();

private:
    friend class Node;

    std::string name_;
    Engine* engine_;
    std::vector<std::unique_ptr<Node>> roots_;
    bool clearing_ = false;
};

}  // namespace unstack::engine
