#pragma once

#include <memory>

#include "engine/graphics/Mesh.h"
#include "engine/scene/Component.h"

namespace unstack::engine {

// The mesh of its node. Filters share one mesh until one of them asks to change it: then that
// filter gets a copy of its own, so per-object vertex colours never leak into other objects.
class MeshFilter : public Component {
public:
    MeshFilter() : mesh_(std::make_shared<Mesh>()) {}
    explicit MeshFilter(Mesh mesh) : mesh_(std::make_shared<Mesh>(std::move(mesh))) {}
    explicit MeshFilter(std::shared_ptr<const Mesh> shared) : mesh_(std::move(shared)) {}

    // The mesh to draw (perhaps shared).
    const Mesh& GetMesh() const { return *mesh_; }
    const std::shared_ptr<const Mesh>& SharedMesh() const { return mesh_; }
    // The object's own copy, made on first use, to change.
    Mesh& OwnMesh() {
        if (!own_) {
            auto copy = std::make_shared<Mesh>(*mesh_);
            own_ = copy.get();
            mesh_ = std::move(copy);
        }
        return *own_;
    }
    void SetMesh(std::shared_ptr<const Mesh> shared) {
        mesh_ = std::move(shared);
        own_ = nullptr;
    }

private:
    std::shared_ptr<const Mesh> mesh_;
    Mesh* own_ = nullptr;  // set once mesh_ is this filter's own copy
};

}  // namespace unstack::engine
