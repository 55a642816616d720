#pragma once

#include "engine/core/Handle.h"
#include "engine/math/Math.h"

namespace unstack::engine {

class Node;

// What a pointer handler learns about the pointer. Positions are screen pixels with the origin at
// the top-left corner and y growing downward, as a phone reports touches.
struct PointerEventData {
    int pointerId = 0;
    Vec2 position{0.0f};       // where the pointer is now
    Vec2 delta{0.0f};          // movement since the previous event of this pointer
    Vec2 pressPosition{0.0f};  // where it went down
    Handle<Node> hitTarget;    // the node found under the pointer when it went down
    Handle<Node> pressTarget;  // the node that receives the click (a click handler at or above hitTarget)
    Handle<Node> dragTarget;   // the node that receives the drag events
    bool dragging = false;     // a drag has begun for this press
};

// Two fingers moving together: a pinch scales the view about their midpoint and moves it with them.
struct PinchEventData {
    Vec2 center{0.0f};       // the fingers' midpoint now, in screen pixels
    Vec2 centerDelta{0.0f};  // how far the midpoint moved since the previous pinch event
    float scale = 1.0f;      // the fingers' distance now over their distance at the previous event
};

// A turn of the mouse wheel, or a trackpad's pinch, which browsers and systems report as a wheel
// with the zoom modifier held.
struct ScrollEventData {
    Vec2 position{0.0f};  // the pointer, in screen pixels
    float notches = 0.0f;  // wheel notches, positive away from the player (zoom in)
};

}  // namespace unstack::engine
