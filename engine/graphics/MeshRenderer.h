#pragma once

#include "engine/assets/Assets.h"
#include "engine/core/Handle.h"
#include "engine/graphics/MaterialPropertyBlock.h"
#include "engine/scene/Component.h"

namespace unstack::engine {

// Draws its node's MeshFilter with a shared material and its own property block.
class MeshRenderer : public Component {
public:
    const Material& GetMaterial() const { return material_; }
    void SetMaterial(Material material) { material_ = std::move(material); }

    // Copies, as a renderer hands out and takes its block by value.
    void GetPropertyBlock(MaterialPropertyBlock& out) const { out = block_; }
    void SetPropertyBlock(const MaterialPropertyBlock& block) { block_ = block; }
    const MaterialPropertyBlock& PropertyBlock() const { return block_; }

    // A node below this one whose local rotation orients the material's surface pattern (a mark
    // painted on the faces, such as an arrow); the pattern's +z is the rotation applied to +z.
    // Empty: the pattern faces +z. The renderer hands it to the shader per instance.
    Handle<Node> patternFrame;

private:
    Material material_;
    MaterialPropertyBlock block_;
};

}  // namespace unstack::engine
