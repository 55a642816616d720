/*
 * At start, writes Index as the `_TextureIndex` float into the renderer's property block, reading
 * the block first so that properties already there are kept.
 */
#include "game/cubes/CubeSurface.h"

#include "engine/graphics/MeshRenderer.h"
#include "engine/scene/Node.h"

namespace unstack {

void CubeSurface::Start() {
    _renderer = GetNode().GetComponent<engine::MeshRenderer>();
    _propertyBlock = engine::MaterialPropertyBlock();
    if (_renderer == nullptr) return;
    _renderer->GetPropertyBlock(_propertyBlock);
    _propertyBlock.SetFloat("_TextureIndex", static_cast<float>(Index));
    _renderer->SetPropertyBlock(_propertyBlock);
}

}  // namespace unstack
