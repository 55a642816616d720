/*
 * On waking, fills the mesh's colour array with `color`, one entry per vertex; without a
 * MeshFilter it does nothing.
 */
#include "game/cubes/ShaderBatching.h"

#include "engine/graphics/MeshFilter.h"
#include "engine/scene/Node.h"

namespace unstack {

void ShaderBatching::Awake() {
    auto* filter = GetNode().GetComponent<engine::MeshFilter>();
    if (filter == nullptr) return;
    engine::Mesh& mesh = filter->OwnMesh();
    mesh.colors.assign(mesh.VertexCount(), color);
}

}  // namespace unstack
