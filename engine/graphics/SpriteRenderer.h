#pragma once

#include "engine/assets/Assets.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace unstack::engine {

// A flat picture in the world (the level background).
class SpriteRenderer : public Component {
public:
    Sprite sprite;
    Vec4 color{1.0f};
};

}  // namespace unstack::engine
