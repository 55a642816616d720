#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/Rect.h"

namespace unstack::engine {

class Node;

// The root of a UI tree. Layouts are authored in canvas units on a portrait reference canvas of
// 1080 x 1920 with the origin at the bottom-left and y up. The canvas is scaled uniformly by the
// smaller of the two ratios, so the reference area always fits, and it then expands along the
// other axis to cover the whole screen: on a taller phone it is taller than 1920 units, in a wide
// window wider than 1080. Stretched layouts (a backdrop, the top bar) reach the screen's edges and
// edge-anchored ones sit at the edges; nothing of the reference area is ever cut off.
// Canvases draw over the 3D view; a higher sortOrder draws on top of a lower one.
class Canvas : public Component {
public:
    Vec2 referenceResolution{1080.0f, 1920.0f};
    int sortOrder = 0;

    // The whole canvas in canvas units, for the engine's screen (the reference size without one).
    Rect CanvasRect() const { return CanvasRectFor(ScreenSize()); }
    Rect CanvasRectFor(Vec2 screenSize) const;
    Vec2 ScreenSize() const;

    // Screen pixels per canvas unit for a screen of `screenSize` pixels.
    float ScaleFactor(Vec2 screenSize) const;
    // Where the canvas's bottom-left corner sits, in pixels from the screen's bottom-left (0 but for
    // a screen with no area).
    Vec2 Offset(Vec2 screenSize) const;

    // Screen pixels (origin top-left, y down) to canvas units (origin bottom-left, y up) and back.
    Vec2 ScreenToCanvas(Vec2 pixel, Vec2 screenSize) const;
    Vec2 CanvasToScreen(Vec2 canvasPoint, Vec2 screenSize) const;

    // The nearest Canvas on `node` or one of its ancestors, or null.
    static Canvas* Of(const Node& node);
};

}  // namespace unstack::engine
