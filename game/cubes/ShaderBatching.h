#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace unstack {

// Paints one colour into its mesh's vertex colours, so differently coloured views can share a
// material and be drawn together.
class ShaderBatching : public engine::Component {
public:
    engine::Vec4 color{1.0f, 0.0f, 0.0f, 1.0f};

protected:
    void Awake() override;
};

}  // namespace unstack
