#pragma once

#include "engine/core/Handle.h"

namespace unstack::engine {

class Node;
class Scene;
class Engine;
class DiContainer;

// A behaviour attached to a node. The lifecycle, in order:
//   Awake      once, when the node is first active in the hierarchy (right after creation if it is);
//   OnEnable   whenever the component becomes enabled and active in the hierarchy;
//   Start      once, before its first Update;
//   Update     every frame while enabled and active;
//   OnDisable  whenever it stops being enabled and active (also before destruction);
//   OnDestroy  once, when its node is destroyed.
class Component {
public:
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    Node& GetNode() const { return *node_; }
    Scene& GetScene() const;
    Engine& GetEngine() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    bool Started() const { return started_; }

    // Injection: templates and scopes call this before the component wakes. A component resolves
    // its collaborators from the container and calls its own Construct/Initialize method.
    virtual void Inject(DiContainer& /*container*/) {}

    const LifeToken& Life() const { return life_; }

protected:
    Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class Node;
    friend class Scene;

    void RefreshActive();  // calls Awake / OnEnable / OnDisable as the node's state requires

    Node* node_ = nullptr;
    bool enabled_ = true;
    bool awake_ = false;
    bool live_ = false;  // OnEnable has run without a matching OnDisable
    bool started_ = false;
    bool destroyed_ = false;
    LifeToken life_;
};

}  // namespace unstack::engine
