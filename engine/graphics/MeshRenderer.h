#pragma once

#include "engine/assets/Assets.h"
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

private:
    Material material_;
    MaterialPropertyBlock block_;
};

}  // namespace unstack::engine
