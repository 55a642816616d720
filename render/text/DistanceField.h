#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Math.h"

namespace unstack::render {

// One straight piece of a glyph's outline, bake pixels, y down; curves come flattened into these.
struct OutlineSegment {
    engine::Vec2 a, b;
};

// A glyph's signed distance field: 127.5 on the outline, rising inward and falling outward by
// 127.5 per spread pixels, clamped to 0..255.
struct DistanceField {
    int left = 0, top = 0;  // bitmap origin relative to the pen, pixels, y down
    int width = 0, height = 0;
    std::vector<std::uint8_t> texels;  // rows top-down; empty for an outline of nothing
};

// The field of an outline: exact distances to its segments, inside by the non-zero rule, over the
// outline's bounds and `padding` pixels around them.
DistanceField FieldOf(const std::vector<OutlineSegment>& segments, int spreadPixels, int padding);

}  // namespace unstack::render
