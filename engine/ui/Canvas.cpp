/*
 * Converts between screen pixels and canvas units using one uniform scale, worked out anew from
 * the given screen size on each call. A scale of 0 marks a screen or reference without area.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace unstack::engine {

float Canvas::ScaleFactor(Vec2 screenSize) const {
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f) return 0.0f;
    return std::min(screenSize.x / referenceResolution.x, screenSize.y / referenceResolution.y);
}

Rect Canvas::CanvasRectFor(Vec2 screenSize) const {
    const float scale = ScaleFactor(screenSize);
    if (scale <= 0.0f) return {Vec2(0.0f), referenceResolution};
    // A 1440 x 3200 screen has ratios 1.333 and 1.667, so the scale is 1.333 and the canvas 1080 x
    // 2400. The max keeps rounding from shrinking it below the reference.
    return {Vec2(0.0f), glm::max(referenceResolution, screenSize / scale)};
}

Vec2 Canvas::ScreenSize() const {
    const Scene& scene = GetScene();
    return scene.HasEngine() ? scene.GetEngine().ScreenSize() : referenceResolution;
}

Vec2 Canvas::Offset(Vec2 screenSize) const {
    return (screenSize - CanvasRectFor(screenSize).Size() * ScaleFactor(screenSize)) * 0.5f;
}

Vec2 Canvas::ScreenToCanvas(Vec2 pixel, Vec2 screenSize) const {
    const float scale = ScaleFactor(screenSize);
    // Avoids dividing by zero; every pixel then maps to the origin.
    if (scale <= 0.0f) return Vec2(0.0f);
    const Vec2 fromBottomLeft(pixel.x, screenSize.y - pixel.y);
    return (fromBottomLeft - Offset(screenSize)) / scale;
}

Vec2 Canvas::CanvasToScreen(Vec2 canvasPoint, Vec2 screenSize) const {
    const Vec2 fromBottomLeft = canvasPoint * ScaleFactor(screenSize) + Offset(screenSize);
    return {fromBottomLeft.x, screenSize.y - fromBottomLeft.y};
}

// The node itself is checked first, so a nested canvas wins over an outer one.
Canvas* Canvas::Of(const Node& node) {
    for (const Node* n = &node; n != nullptr; n = n->Parent()) {
        if (auto* canvas = n->GetComponent<Canvas>()) return canvas;
    }
    return nullptr;
}

}  // namespace unstack::engine
