#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Math.h"

namespace unstack::render {

// A box in shape units, y down like the image.
struct ShapeBox {
    engine::Vec2 min{0.0f};
    engine::Vec2 max{0.0f};
};

// A region of the plane given by its signed distance: negative inside, zero on the edge. Units are
// whatever the shape was made in; y runs down and angles turn counter-clockwise as seen on screen
// (0 degrees points right, 90 up). Every distance changes by at most one unit per unit moved (exact,
// or a safe underestimate), so the painter can skip blocks of pixels far from any edge.
// Shapes are small immutable trees; copies share their parts.
class Shape {
public:
    static Shape Circle(engine::Vec2 centre, float radius);
    // Slightly softer along the longer axis: the distance is scaled by the shorter radius.
    static Shape Ellipse(engine::Vec2 centre, engine::Vec2 radii);
    static Shape RoundedRect(engine::Vec2 min, engine::Vec2 max, float radius);
    // Corner radii: x top-left, y top-right, z bottom-right, w bottom-left.
    static Shape RoundedRect(engine::Vec2 min, engine::Vec2 max, engine::Vec4 radii);
    // A line with round caps; `radius` is half its width.
    static Shape Capsule(engine::Vec2 a, engine::Vec2 b, float radius);
    // Round-capped segments through the points, joined round.
    static Shape Polyline(const std::vector<engine::Vec2>& points, float radius);
    // Any closed outline, concave or self-crossing; inside by the even-odd rule.
    static Shape Polygon(std::vector<engine::Vec2> points);
    // `points` tips on `outer`, the notches between on `inner`; the first tip points up, turned by `degrees`.
    static Shape Star(engine::Vec2 centre, int points, float outer, float inner, float degrees = 0.0f);
    // A stroke of `width` along the circle from `fromDegrees` counter-clockwise to `toDegrees`, round caps.
    static Shape Arc(engine::Vec2 centre, float radius, float fromDegrees, float toDegrees, float width);

    // Grows by `by` (shrinks when negative); growing rounds convex corners.
    Shape Grown(float by) const;
    // A band of `width` centred on the edge: the stroke of the shape.
    Shape Outline(float width) const;
    Shape Moved(engine::Vec2 by) const;
    Shape Rotated(float degrees, engine::Vec2 pivot) const;
    Shape Union(const Shape& other) const;
    // Joined with a fillet of about `radius` where the two meet.
    Shape SmoothUnion(const Shape& other, float radius) const;
    Shape Intersect(const Shape& other) const;
    Shape Subtract(const Shape& other) const;
    // Everything outside this shape; endless, so it is only painted through a clip.
    Shape Inverted() const;

    float Distance(engine::Vec2 p) const;
    // Holds every point with a distance of zero or less.
    ShapeBox Bounds() const;

    struct Node;

private:
    friend class Painter;
    explicit Shape(std::shared_ptr<const Node> node) : node_(std::move(node)) {}
    std::shared_ptr<const Node> node_;
};

// What a shape is filled with: a flat colour or a linear gradient. Colours are given with straight
// alpha and kept premultiplied.
class Paint {
public:
    Paint(engine::Vec4 colour);  // NOLINT: a colour is a paint
    // Clamped to the end colours beyond the two points (shape units).
    static Paint Linear(engine::Vec2 from, engine::Vec4 fromColour, engine::Vec2 to, engine::Vec4 toColour);

    // Premultiplied colour at a point in shape units.
    engine::Vec4 At(engine::Vec2 p) const {
        const float t = glm::clamp(glm::dot(p - from_, step_), 0.0f, 1.0f);
        return a_ + (b_ - a_) * t;
    }
    bool Flat() const { return step_ == engine::Vec2(0.0f); }
    bool Opaque() const { return a_.a >= 1.0f && b_.a >= 1.0f; }

private:
    Paint() = default;
    engine::Vec4 a_{0.0f}, b_{0.0f};
    engine::Vec2 from_{0.0f};
    engine::Vec2 step_{0.0f};  // direction over squared length: dot(p - from, step) runs 0..1
};

// Paints shapes into a float RGBA image with premultiplied alpha, composited "over". Edges are
// anti-aliased from the signed distance over about one pixel; `feather` widens that ramp (in shape
// units) for glows and soft shadows. Pixel (x, y) covers [x, x + 1) x [y, y + 1), row 0 on top.
class Painter {
public:
    Painter(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }
    void Clear();

    // Shapes are placed through the view: pixel = origin + unit * scale.
    void SetView(engine::Vec2 origin, float scale);

    void Fill(const Shape& shape, const Paint& paint, float feather = 0.0f);
    void Stroke(const Shape& shape, float width, const Paint& paint, float feather = 0.0f) {
        Fill(shape.Outline(width), paint, feather);
    }
    // Paints only inside `clip`, whose edge is anti-aliased but never feathered: a soft shade
    // or highlight that stays within a part.
    void FillInside(const Shape& clip, const Shape& shape, const Paint& paint, float feather = 0.0f);
    // Takes the shape's coverage away from what is already painted.
    void Erase(const Shape& shape, float feather = 0.0f);

    // Premultiplied.
    engine::Vec4 At(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }
    // Writes the image as 8-bit premultiplied RGBA at (x, y) of a destination `destWidth` pixels
    // wide, rows top-down; the destination must be large enough and clear: transparent pixels are
    // left as they are.
    void CopyTo(std::vector<std::uint8_t>& dest, int destWidth, int x, int y) const;

private:
    template <class Blend>
    void Cover(const Shape& shape, float feather, const Shape* clip, Blend blend);

    int width_;
    int height_;
    std::vector<engine::Vec4> pixels_;
    // The rows and columns painted since the last Clear: all that Clear and CopyTo need to visit.
    int dirtyX0_ = 0, dirtyY0_ = 0, dirtyX1_ = 0, dirtyY1_ = 0;
    engine::Vec2 origin_{0.0f};
    float scale_ = 1.0f;
};

}  // namespace unstack::render
