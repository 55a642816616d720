#pragma once

#include <cstdint>

#include "engine/graphics/MaterialPropertyBlock.h"
#include "engine/scene/Component.h"

namespace unstack::engine {
class MeshRenderer;
}

namespace unstack {

// Picks the texture of a cube face through the renderer's property block, so all cubes share one
// material.
class CubeSurface : public engine::Component {
public:
    std::int32_t Index = 0;

    const engine::MaterialPropertyBlock& PropertyBlock() const { return _propertyBlock; }

protected:
    void Start() override;

private:
    engine::MaterialPropertyBlock _propertyBlock;
    engine::MeshRenderer* _renderer = nullptr;
};

}  // namespace unstack
