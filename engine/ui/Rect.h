#pragma once

#include "engine/math/Math.h"

namespace unstack::engine {

// An axis-aligned rectangle in canvas units (y up). Edges count as inside.
struct Rect {
    Vec2 min{0.0f};
    Vec2 max{0.0f};

    Vec2 Size() const { return max - min; }
    Vec2 Center() const { return (min + max) * 0.5f; }
    float Width() const { return max.x - min.x; }
    float Height() const { return max.y - min.y; }
    bool Contains(Vec2 point) const {
        return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
    }
    friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace unstack::engine
