#pragma once

#include "engine/graphics/Mesh.h"
#include "engine/scene/Component.h"

namespace unstack::engine {

// The mesh of its node: the node's own copy.
class MeshFilter : public Component {
public:
    MeshFilter() = default;
    explicit MeshFilter(Mesh mesh) : mesh_(std::move(mesh)) {}

    Mesh& GetMesh() { return mesh_; }
    const Mesh& GetMesh() const { return mesh_; }
    void SetMesh(Mesh mesh) { mesh_ = std::move(mesh); }

private:
    Mesh mesh_;
};

}  // namespace unstack::engine
