#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace unstack::engine {

// Something drawn in its node's RectTransform. A raycast target catches the pointer over its rect
// (the InputRouter does the test), even when fully transparent, which is how a backdrop blocks
// input to what lies beneath.
class Graphic : public Component {
public:
    Vec4 color{1.0f};
    bool raycastTarget = true;
};

}  // namespace unstack::engine
