/*
 * Turns a glyph's line segments into a bitmap of signed distances in two passes. The first finds
 * the squared distance from each texel centre to the nearest segment; the second sweeps each row
 * for the winding number, which decides the sign. Both passes measure from the same texel centres,
 * so magnitude and sign agree.
 */
#include "render/text/DistanceField.h"

#include <algorithm>
#include <cmath>

namespace unstack::render {

using engine::Vec2;

// Each segment only touches the pixels within the spread of it.
DistanceField FieldOf(const std::vector<OutlineSegment>& segments, int spreadPixels, int padding) {
    DistanceField field;
    if (segments.empty()) return field;
    Vec2 lo = segments.front().a, hi = lo;
    for (const OutlineSegment& s : segments) {
        lo = glm::min(lo, glm::min(s.a, s.b));
        hi = glm::max(hi, glm::max(s.a, s.b));
    }
    // Whole pixels that enclose the outline: ink from x = 1.2 to 5.7 with a padding of 6 gives
    // left = 1 - 6 = -5 and width = 6 + 6 + 5 = 17.
    field.left = static_cast<int>(std::floor(lo.x)) - padding;
    field.top = static_cast<int>(std::floor(lo.y)) - padding;
    field.width = static_cast<int>(std::ceil(hi.x)) + padding - field.left;
    field.height = static_cast<int>(std::ceil(hi.y)) + padding - field.top;
    const int w = field.width, h = field.height;
    // The centre of texel (0, 0), hence the half pixel.
    const Vec2 origin(static_cast<float>(field.left) + 0.5f, static_cast<float>(field.top) + 0.5f);

    const float spread = static_cast<float>(spreadPixels);
    // Squared distances, so the root is taken once per texel. Texels that no segment reaches keep
    // the full spread and end up at 0 or 255.
    std::vector<float> nearest(static_cast<std::size_t>(w) * h, spread * spread);
    for (const OutlineSegment& s : segments) {
        const Vec2 a = s.a - origin;
        const Vec2 d = s.b - s.a;
        // Needs a segment of nonzero length; FontFace::Outline drops those whose ends coincide.
        const float inverse = 1.0f / glm::dot(d, d);
        const Vec2 from = glm::min(s.a, s.b) - origin - spread;
        const Vec2 to = glm::max(s.a, s.b) - origin + spread;
        const int x0 = std::max(0, static_cast<int>(std::floor(from.x)));
        const int y0 = std::max(0, static_cast<int>(std::floor(from.y)));
        const int x1 = std::min(w - 1, static_cast<int>(std::ceil(to.x)));
        const int y1 = std::min(h - 1, static_cast<int>(std::ceil(to.y)));
        for (int y = y0; y <= y1; ++y) {
            float* row = &nearest[static_cast<std::size_t>(y) * w];
            for (int x = x0; x <= x1; ++x) {
                const Vec2 p = Vec2(static_cast<float>(x), static_cast<float>(y)) - a;
                // The nearest point on the segment, as a fraction from a to b; the clamp makes the
                // ends count beyond them.
                const float t = std::clamp(glm::dot(p, d) * inverse, 0.0f, 1.0f);
                const Vec2 off = p - d * t;
                row[x] = std::min(row[x], glm::dot(off, off));
            }
        }
    }

    field.texels.resize(nearest.size());
    struct Crossing {
        float x;
        int direction;
    };
    std::vector<Crossing> crossings;
    const float gain = 127.5f / spread;
    for (int y = 0; y < h; ++y) {
        const float cy = origin.y + static_cast<float>(y);
        crossings.clear();
        for (const OutlineSegment& s : segments) {
            // Half-open in y, so a vertex shared by two segments going the same way counts once.
            // Horizontal segments match neither test, which also keeps the division below from
            // being by zero.
            const bool down = s.a.y <= cy && cy < s.b.y;
            const bool up = s.b.y <= cy && cy < s.a.y;
            if (!down && !up) continue;
            const float t = (cy - s.a.y) / (s.b.y - s.a.y);
            crossings.push_back({s.a.x + t * (s.b.x - s.a.x), down ? 1 : -1});
        }
        std::sort(crossings.begin(), crossings.end(),
                  [](const Crossing& l, const Crossing& r) { return l.x < r.x; });
        // Crossings are sorted by x, so one pass along the row keeps a running sum of those to the
        // left.
        std::size_t next = 0;
        int winding = 0;
        for (int x = 0; x < w; ++x) {
            const float cx = origin.x + static_cast<float>(x);
            while (next < crossings.size() && crossings[next].x < cx) winding += crossings[next++].direction;
            const std::size_t i = static_cast<std::size_t>(y) * w + x;
            const float distance = std::sqrt(nearest[i]);
            // With a spread of 6 the gain is 21.25: a texel 2 px inside gets 127.5 + 42.5 = 170,
            // one 2 px outside gets 85.
            const float value = 127.5f + (winding != 0 ? distance : -distance) * gain;
            field.texels[i] = static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L));
        }
    }
    return field;
}

}  // namespace unstack::render
