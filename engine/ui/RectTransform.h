#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/Rect.h"

namespace unstack::engine {

// The layout of a UI node inside its parent's rect, in canvas units (y up).
// The anchors pick a point or a stretch of the parent rect (0..1 on each axis); the rect's pivot is
// placed at anchoredPosition from the anchor point, and its size is the anchors' span plus
// sizeDelta. The parent rect is the nearest ancestor's RectTransform, or the whole Canvas.
// The node's local scale scales the rect about its pivot and its local position adds an offset in
// the parent's units, so scale and position tweens move UI too; rotation is ignored for UI.
class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f};
    Vec2 anchorMax{0.5f};
    Vec2 anchoredPosition{0.0f};
    Vec2 sizeDelta{100.0f};
    Vec2 pivot{0.5f};

    // Fill the parent rect exactly.
    void Stretch();

    // The rect in the parent's frame, before this node's own scale and offset.
    Rect LocalRect() const;
    // The rect on the canvas, through every parent RectTransform up to the Canvas.
    Rect WorldRect() const;
    bool Contains(Vec2 canvasPoint) const { return WorldRect().Contains(canvasPoint); }
};

}  // namespace unstack::engine
