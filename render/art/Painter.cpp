/*
 * Builds shapes as trees of signed-distance nodes and rasterises them into a float image of
 * premultiplied colour. The Shape factories and operators wrap nodes that share their children,
 * and each query runs down the tree for four points at once. Fill, FillInside and Erase all go
 * through Cover, which skips or fills whole squares from a single distance and hands coverage to a
 * small blend functor. SetView fixes how shape units map to pixels for the paint calls after it.
 * Cover also widens a dirty rectangle, which Clear wipes and CopyTo converts to 8-bit RGBA, so
 * both touch only the painted area.
 */
#include "render/art/Painter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace unstack::render {

using engine::Vec2;
using engine::Vec4;

namespace {

constexpr float kPi = 3.14159265f;
// Pixels are visited in square blocks of this side, split into four tiles on an edge.
constexpr int kBlock = 8;
// Below a quarter of an 8-bit step; cutting it off also keeps denormals out of the blend.
constexpr float kFaint = 1.0f / 1024.0f;

ShapeBox Expanded(ShapeBox box, float by) {
    return {box.min - Vec2(by), box.max + Vec2(by)};
}

ShapeBox Around(Vec2 centre, Vec2 half) {
    return {centre - half, centre + half};
}

// Starts inside out, so the first point sets both corners. With no points it stays inside out,
// which Cover takes as nothing to paint.
ShapeBox BoxOf(const std::vector<Vec2>& points) {
    ShapeBox box{Vec2(1e30f), Vec2(-1e30f)};
    for (Vec2 p : points) {
        box.min = glm::min(box.min, p);
        box.max = glm::max(box.max, p);
    }
    return box;
}

// Counter-clockwise on screen with y down.
Vec2 Turn(Vec2 v, float radians) {
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return {v.x * c + v.y * s, -v.x * s + v.y * c};
}

// Angles run counter-clockwise from +x; the sine is negated because y points down, so a quarter
// turn gives (0, -1), straight up on screen.
Vec2 Direction(float radians) {
    return {std::cos(radians), -std::sin(radians)};
}

// Distances are asked for four points at a time (a tile's row is one such batch). The four
// lanes are the compilers' portable vector type: SIMD where the target has it, plain code where not.
using F4 = float __attribute__((vector_size(16)));
using I4 = int __attribute__((vector_size(16)));

// Four points, one per lane, with the x and y values in separate vectors.
struct Points {
    F4 x, y;
};

F4 Splat(float v) {
    return F4{v, v, v, v};
}
// Comparing two vectors gives a mask per lane, and ?: then picks lane by lane, so there is no
// branch here or in Max and Abs.
F4 Min(F4 a, F4 b) {
    return a < b ? a : b;
}
F4 Max(F4 a, F4 b) {
    return a > b ? a : b;
}
F4 Abs(F4 a) {
    return a < 0.0f ? -a : a;
}
F4 Sqrt(F4 a) {
    return F4{std::sqrt(a[0]), std::sqrt(a[1]), std::sqrt(a[2]), std::sqrt(a[3])};
}
F4 Length(F4 x, F4 y) {
    return Sqrt(x * x + y * y);
}

}  // namespace

// Distance is negative inside and positive outside, in shape units. A new node must keep it from
// changing by more than the point moves, since Field::Classify decides whole blocks from one
// sample, and must give bounds that hold its whole inside, since Cover looks no further than the
// box plus the ramp.
struct Shape::Node {
    explicit Node(ShapeBox b) : bounds(b) {}
    virtual ~Node() = default;
    virtual F4 Distance(Points p) const = 0;
    ShapeBox bounds;
};

namespace {

using Node = Shape::Node;
using NodePtr = std::shared_ptr<const Node>;

struct CircleNode final : Node {
    CircleNode(Vec2 c, float r) : Node(Around(c, Vec2(r))), cx(c.x), cy(c.y), radius(r) {}
    F4 Distance(Points p) const override { return Length(p.x - cx, p.y - cy) - radius; }
    float cx, cy, radius;
};

// Not the exact distance: the point is scaled to a unit circle and the result multiplied by the
// shorter radius, which keeps the slope at or below 1. With radii 4 and 2, a point at (6, 0) from
// the centre gives (1.5 - 1) * 2 = 1 where the true gap is 2, so feathering runs wider along the
// long axis.
struct EllipseNode final : Node {
    EllipseNode(Vec2 c, Vec2 r)
        : Node(Around(c, r)), cx(c.x), cy(c.y), ix(1.0f / r.x), iy(1.0f / r.y), shorter(std::min(r.x, r.y)) {}
    F4 Distance(Points p) const override {
        return (Length((p.x - cx) * ix, (p.y - cy) * iy) - 1.0f) * shorter;
    }
    float cx, cy, ix, iy, shorter;
};

// Expects min at or below max on both axes, which Shape::RoundedRect sees to. Radii run clockwise
// from the top-left corner: x top left, y top right, z bottom right, w bottom left.
struct RoundRectNode final : Node {
    RoundRectNode(Vec2 min, Vec2 max, Vec4 r)
        : Node({min, max}), cx((min.x + max.x) * 0.5f), cy((min.y + max.y) * 0.5f) {
        hx = (max.x - min.x) * 0.5f;
        hy = (max.y - min.y) * 0.5f;
        // A radius cannot exceed half the shorter side: a 10 by 4 box asked for 5 gets 2, which
        // makes its ends half circles.
        radii = glm::clamp(r, Vec4(0.0f), Vec4(std::min(hx, hy)));
    }
    F4 Distance(Points p) const override {
        const F4 qx = p.x - cx;
        const F4 qy = p.y - cy;
        const F4 top = qx < 0.0f ? Splat(radii.x) : Splat(radii.y);
        const F4 bottom = qx < 0.0f ? Splat(radii.w) : Splat(radii.z);
        const F4 r = qy < 0.0f ? top : bottom;
        // Measured from the corner circle's centre, so both are positive only in the corner
        // region, where Length rounds the edge; elsewhere the larger one decides. With halves 5
        // and 3 and r = 1, the offset (7, 0) gives dx = 3 and dy = -2, so 0 + 3 - 1 = 2.
        const F4 dx = Abs(qx) - hx + r;
        const F4 dy = Abs(qy) - hy + r;
        return Min(Max(dx, dy), Splat(0.0f)) + Length(Max(dx, Splat(0.0f)), Max(dy, Splat(0.0f))) - r;
    }
    float cx, cy, hx = 0.0f, hy = 0.0f;
    Vec4 radii{0.0f};
};

// Turned so that the arc's middle points along +y and folded about that axis: a point beyond the
// half-aperture is nearest an end cap, any other is nearest the circle.
struct ArcNode final : Node {
    ArcNode(Vec2 c, float r, float from, float sweep, float w)
        : Node(Around(c, Vec2(r + w * 0.5f))), cx(c.x), cy(c.y), radius(r), half(w * 0.5f) {
        const float middle = from + sweep * 0.5f;
        // Maps the middle direction, (cos, -sin) on screen, onto +y.
        ax = Vec2(std::sin(middle), std::cos(middle));
        ay = Direction(middle);
        sine = std::sin(sweep * 0.5f);
        cosine = std::cos(sweep * 0.5f);
    }
    F4 Distance(Points p) const override {
        const F4 qx = p.x - cx;
        const F4 qy = p.y - cy;
        const F4 u = Abs(qx * ax.x + qy * ax.y);
        const F4 v = qx * ay.x + qy * ay.y;
        const F4 toCap = Length(u - sine * radius, v - cosine * radius);
        const F4 toCircle = Abs(Length(u, v) - radius);
        // Compares the point's angle from the middle with the half-aperture by a cross product,
        // without any arctangent. Near a full turn sine is about 0 and cosine about -1, so the
        // circle is chosen and no gap opens.
        return (cosine * u > sine * v ? toCap : toCircle) - half;
    }
    float cx, cy, radius, half;
    Vec2 ax{1.0f, 0.0f}, ay{0.0f, 1.0f};
    float sine = 0.0f, cosine = 1.0f;
};

// The straight pieces of an outline, with what every distance query needs.
struct Edge {
    float ax, ay, ex, ey, inverseLengthSquared, slope;
};

// An open outline has n - 1 edges and a closed one n, the last joining back to the first point.
// Adding 1 to i rather than taking 1 from n keeps the unsigned count from wrapping when there are
// no points.
std::vector<Edge> EdgesOf(const std::vector<Vec2>& points, bool closed) {
    std::vector<Edge> edges;
    const std::size_t n = points.size();
    for (std::size_t i = 0; i + (closed ? 0 : 1) < n; ++i) {
        const Vec2 a = points[i];
        const Vec2 e = points[(i + 1) % n] - a;
        const float lengthSquared = glm::dot(e, e);
        // A zero-length edge gets 0 here, which pins the nearest point to its start instead of
        // dividing by zero. A level edge gets slope 0, which has no effect because its two ends
        // never straddle a ray.
        edges.push_back({a.x, a.y, e.x, e.y, lengthSquared > 0.0f ? 1.0f / lengthSquared : 0.0f,
                         e.y != 0.0f ? e.x / e.y : 0.0f});
    }
    return edges;
}

// Projects the point onto the edge and clamps h to 0..1, so past an end the distance is to that
// endpoint. It stays squared so that callers take one square root after the loop over the edges,
// not one per edge.
F4 DistanceSquared(const Edge& e, Points p) {
    const F4 wx = p.x - e.ax;
    const F4 wy = p.y - e.ay;
    const F4 h = Min(Max((wx * e.ex + wy * e.ey) * e.inverseLengthSquared, Splat(0.0f)), Splat(1.0f));
    const F4 ox = wx - e.ex * h;
    const F4 oy = wy - e.ey * h;
    return ox * ox + oy * oy;
}

// Every point within the radius of some segment, which gives round joints and round ends.
struct PolylineNode final : Node {
    PolylineNode(const std::vector<Vec2>& p, float r)
        : Node(Expanded(BoxOf(p), r)), edges(EdgesOf(p, false)), radius(r) {}
    F4 Distance(Points p) const override {
        F4 best = Splat(1e30f);
        for (const Edge& e : edges) best = Min(best, DistanceSquared(e, p));
        return Sqrt(best) - radius;
    }
    std::vector<Edge> edges;
    float radius;
};

// Exact distance to the nearest edge, signed by the parity of crossings of a ray towards +x.
struct PolygonNode final : Node {
    explicit PolygonNode(const std::vector<Vec2>& p) : Node(BoxOf(p)), edges(EdgesOf(p, true)) {}
    F4 Distance(Points p) const override {
        F4 best = Splat(1e30f);
        I4 inside = {0, 0, 0, 0};
        for (const Edge& e : edges) {
            best = Min(best, DistanceSquared(e, p));
            // The edge crosses the ray's height when its two ends fall on different sides. Using
            // >= for both keeps a vertex exactly level with the point from counting twice where
            // the outline passes through it.
            const I4 spans = (p.y >= e.ay) ^ (p.y >= e.ay + e.ey);
            // Flips a lane's mask when the crossing lies to the right of the point. Being a
            // parity, it leaves an area that the outline wraps twice outside.
            inside ^= spans & (p.x < e.ax + (p.y - e.ay) * e.slope);
        }
        const F4 d = Sqrt(best);
        return inside != 0 ? -d : d;
    }
    std::vector<Edge> edges;
};

// Shifts the edge outwards, or inwards when b is negative; the box is then kept at the child's
// size, which still encloses the result. In this and the other wrapping nodes the base is
// initialised first, so c->bounds is read before c is moved from.
struct GrowNode final : Node {
    GrowNode(NodePtr c, float b) : Node(Expanded(c->bounds, std::max(b, 0.0f))), child(std::move(c)), by(b) {}
    F4 Distance(Points p) const override { return child->Distance(p) - by; }
    NodePtr child;
    float by;
};

// A band centred on the child's edge, half of the width on each side: with width 2, child
// distances from -1 to 1 are inside.
struct OutlineNode final : Node {
    OutlineNode(NodePtr c, float w)
        : Node(Expanded(c->bounds, w * 0.5f)), child(std::move(c)), half(w * 0.5f) {}
    F4 Distance(Points p) const override { return Abs(child->Distance(p)) - half; }
    NodePtr child;
    float half;
};

// The outside of a shape has no end, so the box is practically infinite. Cover clamps it to the
// image before converting to int.
struct InvertNode final : Node {
    explicit InvertNode(NodePtr c) : Node({Vec2(-1e30f), Vec2(1e30f)}), child(std::move(c)) {}
    F4 Distance(Points p) const override { return -child->Distance(p); }
    NodePtr child;
};

struct MoveNode final : Node {
    MoveNode(NodePtr c, Vec2 b) : Node({c->bounds.min + b, c->bounds.max + b}), child(std::move(c)), by(b) {}
    F4 Distance(Points p) const override { return child->Distance({p.x - by.x, p.y - by.y}); }
    NodePtr child;
    Vec2 by;
};

struct RotateNode final : Node {
    RotateNode(NodePtr c, float radians, Vec2 p)
        : Node(Turned(c->bounds, radians, p)), child(std::move(c)), pivot(p) {
        cosine = std::cos(radians);
        sine = std::sin(radians);
    }
    // All four corners are needed, since after a turn any of them may be the extreme one. The
    // result encloses the turned box, so it can be looser than the shape itself.
    static ShapeBox Turned(ShapeBox b, float radians, Vec2 pivot) {
        std::vector<Vec2> corners;
        for (Vec2 corner : {b.min, Vec2(b.max.x, b.min.y), b.max, Vec2(b.min.x, b.max.y)})
            corners.push_back(pivot + Turn(corner - pivot, radians));
        return BoxOf(corners);
    }
    // The inverse turn takes the points back into the child's frame.
    F4 Distance(Points p) const override {
        const F4 vx = p.x - pivot.x;
        const F4 vy = p.y - pivot.y;
        return child->Distance({pivot.x + vx * cosine - vy * sine, pivot.y + vx * sine + vy * cosine});
    }
    NodePtr child;
    Vec2 pivot;
    float cosine = 1.0f, sine = 0.0f;
};

enum class Combine { Union, Intersect, Subtract };

// Subtracting can only remove, so the left box still holds. Intersecting boxes that do not meet
// gives a min beyond the max, which Cover reads as nothing to paint.
ShapeBox CombinedBox(const ShapeBox& a, const ShapeBox& b, Combine how) {
    switch (how) {
        case Combine::Union:
            return {glm::min(a.min, b.min), glm::max(a.max, b.max)};
        case Combine::Intersect:
            return {glm::max(a.min, b.min), glm::min(a.max, b.max)};
        case Combine::Subtract:
            return a;
    }
    return a;
}

struct CombineNode final : Node {
    CombineNode(NodePtr l, NodePtr r, Combine h)
        : Node(CombinedBox(l->bounds, r->bounds, h)), left(std::move(l)), right(std::move(r)), how(h) {}
    F4 Distance(Points p) const override {
        const F4 a = left->Distance(p);
        const F4 b = right->Distance(p);
        switch (how) {
            case Combine::Union:
                return Min(a, b);
            case Combine::Intersect:
                return Max(a, b);
            case Combine::Subtract:
                return Max(a, -b);
        }
        return a;
    }
    NodePtr left, right;
    Combine how;
};

// The quadratic smooth minimum: at most k / 4 below the plain one, and no steeper than its inputs.
struct SmoothUnionNode final : Node {
    SmoothUnionNode(NodePtr l, NodePtr r, float radius)
        : Node(Expanded(CombinedBox(l->bounds, r->bounds, Combine::Union), radius * 0.25f)),
          left(std::move(l)),
          right(std::move(r)),
          k(std::max(radius, 1e-6f)) {}
    F4 Distance(Points p) const override {
        const F4 a = left->Distance(p);
        const F4 b = right->Distance(p);
        const F4 h = Max(k - Abs(a - b), Splat(0.0f)) / k;
        return Min(a, b) - h * h * (k * 0.25f);
    }
    NodePtr left, right;
    float k;
};

}  // namespace

Shape Shape::Circle(Vec2 centre, float radius) {
    return Shape(std::make_shared<CircleNode>(centre, radius));
}

Shape Shape::Ellipse(Vec2 centre, Vec2 radii) {
    return Shape(std::make_shared<EllipseNode>(centre, glm::max(radii, Vec2(1e-6f))));
}

Shape Shape::RoundedRect(Vec2 min, Vec2 max, float radius) {
    return RoundedRect(min, max, Vec4(radius));
}

Shape Shape::RoundedRect(Vec2 min, Vec2 max, Vec4 radii) {
    return Shape(std::make_shared<RoundRectNode>(glm::min(min, max), glm::max(min, max), radii));
}

Shape Shape::Capsule(Vec2 a, Vec2 b, float radius) {
    return Polyline({a, b}, radius);
}

Shape Shape::Polyline(const std::vector<Vec2>& points, float radius) {
    // A circle of radius -1 stands for the empty shape: its distance is at least 1 everywhere, and
    // its box has min above max, so Cover returns at once.
    if (points.empty()) return Circle(Vec2(0.0f), -1.0f);
    // One point makes no edges, which would leave PolylineNode with its huge starting distance, so
    // a dot is drawn as a circle.
    if (points.size() == 1) return Circle(points.front(), radius);
    return Shape(std::make_shared<PolylineNode>(points, radius));
}

Shape Shape::Polygon(std::vector<Vec2> points) {
    if (points.size() < 3) return Circle(Vec2(0.0f), -1.0f);
    return Shape(std::make_shared<PolygonNode>(points));
}

// Vertices alternate between the outer and inner radius, starting with an outer tip straight up
// when degrees is 0 and going counter-clockwise. Five points give ten vertices, 36 degrees apart.
// The minimum of 2 still yields the four vertices that Polygon needs.
Shape Shape::Star(Vec2 centre, int points, float outer, float inner, float degrees) {
    points = std::max(points, 2);
    std::vector<Vec2> outline;
    outline.reserve(static_cast<std::size_t>(points) * 2);
    const float step = kPi / static_cast<float>(points);
    const float first = kPi * 0.5f + degrees * engine::kDegToRad;
    for (int i = 0; i < points * 2; ++i) {
        const float radius = i % 2 == 0 ? outer : inner;
        outline.push_back(centre + Direction(first + step * static_cast<float>(i)) * radius);
    }
    return Polygon(std::move(outline));
}

Shape Shape::Arc(Vec2 centre, float radius, float fromDegrees, float toDegrees, float width) {
    float sweep = (toDegrees - fromDegrees) * engine::kDegToRad;
    // Brings the sweep into a single counter-clockwise turn: from 350 to 10 degrees is -340, whose
    // floor of -1 turns adds 360 and leaves 20.
    sweep -= std::floor(sweep / (2.0f * kPi)) * (2.0f * kPi);
    return Shape(std::make_shared<ArcNode>(centre, radius, fromDegrees * engine::kDegToRad, sweep, width));
}

Shape Shape::Grown(float by) const {
    return Shape(std::make_shared<GrowNode>(node_, by));
}

Shape Shape::Outline(float width) const {
    return Shape(std::make_shared<OutlineNode>(node_, width));
}

Shape Shape::Moved(Vec2 by) const {
    return Shape(std::make_shared<MoveNode>(node_, by));
}

Shape Shape::Rotated(float degrees, Vec2 pivot) const {
    return Shape(std::make_shared<RotateNode>(node_, degrees * engine::kDegToRad, pivot));
}

Shape Shape::Union(const Shape& other) const {
    return Shape(std::make_shared<CombineNode>(node_, other.node_, Combine::Union));
}

Shape Shape::SmoothUnion(const Shape& other, float radius) const {
    return Shape(std::make_shared<SmoothUnionNode>(node_, other.node_, radius));
}

Shape Shape::Intersect(const Shape& other) const {
    return Shape(std::make_shared<CombineNode>(node_, other.node_, Combine::Intersect));
}

Shape Shape::Subtract(const Shape& other) const {
    return Shape(std::make_shared<CombineNode>(node_, other.node_, Combine::Subtract));
}

Shape Shape::Inverted() const {
    return Shape(std::make_shared<InvertNode>(node_));
}

// Puts the same point in all four lanes and reads one back, so a single query costs as much as a
// batch of four.
float Shape::Distance(Vec2 p) const {
    return node_->Distance({Splat(p.x), Splat(p.y)})[0];
}

ShapeBox Shape::Bounds() const {
    return node_->bounds;
}

// Colours come in with straight alpha and are stored premultiplied, as the blending expects. Both
// ends of a plain paint are equal.
Paint::Paint(Vec4 colour) : a_(Vec4(engine::Vec3(colour) * colour.a, colour.a)), b_(a_) {}

Paint Paint::Linear(Vec2 from, Vec4 fromColour, Vec2 to, Vec4 toColour) {
    Paint paint;
    paint.a_ = Paint(fromColour).a_;
    paint.b_ = Paint(toColour).a_;
    paint.from_ = from;
    const Vec2 span = to - from;
    const float lengthSquared = glm::dot(span, span);
    // Scaled so that the dot product of (p - from) with it is 0 at from and 1 at to: for a span of
    // (4, 0) the step is (0.25, 0). Coinciding ends get a zero step rather than a division by
    // zero.
    paint.step_ = lengthSquared > 0.0f ? span / lengthSquared : Vec2(0.0f);
    return paint;
}

Painter::Painter(int width, int height)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(static_cast<std::size_t>(width_) * height_, Vec4(0.0f)) {}

// Relies on Cover having recorded its area before blending; a pixel changed by any other route
// would survive this. The zeroed rectangle counts as empty, so the next Cover starts it afresh.
void Painter::Clear() {
    for (int y = dirtyY0_; y < dirtyY1_; ++y) {
        Vec4* row = pixels_.data() + static_cast<std::size_t>(y) * width_;
        std::fill(row + dirtyX0_, row + dirtyX1_, Vec4(0.0f));
    }
    dirtyX0_ = dirtyY0_ = dirtyX1_ = dirtyY1_ = 0;
}

// A pixel position is origin + unit * scale. Scale is divided by later on, so zero, negative and
// NaN values fall back to 1.
void Painter::SetView(Vec2 origin, float scale) {
    origin_ = origin;
    scale_ = scale > 0.0f ? scale : 1.0f;
}

namespace {

// A shape's coverage as the painter asks for it: distances in pixels turned into coverage over a
// ramp `ramp` pixels wide, smoothed when feathered.
struct Field {
    const Shape::Node* node = nullptr;
    Vec2 origin{0.0f};
    float scale = 1.0f;
    float ramp = 1.0f;
    bool soft = false;

    // Takes pixel positions into shape units for the query and scales the answer back, so
    // everything after it works in pixels.
    F4 Distance(F4 px, F4 py) const {
        const float inverse = 1.0f / scale;
        return node->Distance({(px - origin.x) * inverse, (py - origin.y) * inverse}) * scale;
    }
    F4 Coverage(F4 px, F4 py) const { return CoverageAt(Distance(px, py)); }
    F4 CoverageAt(F4 distance) const {
        // Half coverage falls on the edge itself. With a ramp of 1, a distance of 0.25 gives 0.25,
        // and -0.5 or deeper gives full coverage.
        const F4 t = Min(Max(0.5f - distance / ramp, Splat(0.0f)), Splat(1.0f));
        const F4 c = soft ? t * t * (3.0f - 2.0f * t) : t;
        return c < kFaint ? Splat(0.0f) : c;
    }
    // Squares of pixels around four centres, `reach` from their centre to their farthest pixel
    // centre: which lie wholly outside, which wholly inside. A distance never changes faster than
    // the point moves, so the centre's distance alone decides.
    void Classify(F4 px, F4 py, float reach, I4& outside, I4& inside) const {
        // For an 8 x 8 block reach is about 4.95, so with a ramp of 1 it is skipped from a centre
        // distance of about 5.45 and filled solid at -5.45 or below; what falls between is split.
        const F4 d = Distance(px, py);
        outside = d - reach >= ramp * 0.5f;
        inside = d + reach <= ramp * -0.5f;
    }
};

constexpr int kTile = kBlock / 2;
// From the centre of a square of n x n pixel centres to the farthest of them.
constexpr float kBlockReach = 0.70710678f * (kBlock - 1);
constexpr float kTileReach = 0.70710678f * (kTile - 1);
const F4 kLanes{0.0f, 1.0f, 2.0f, 3.0f};
// Ramps at least this many pixels wide are sampled every other pixel.
constexpr float kCoarseRamp = 4.0f;

}  // namespace

// Visits every pixel the shape (and the clip, if any) reaches with its coverage. Blocks of 8 x 8
// pixels are sorted four at a time by the distance at their centres; a block on an edge is split
// into four tiles of 4 x 4 the same way, and only tiles on an edge ask for every pixel's distance.
template <class Blend>
void Painter::Cover(const Shape& shape, float feather, const Shape* clip, Blend blend) {
    ShapeBox box = shape.Bounds();
    if (clip != nullptr) box = CombinedBox(box, clip->Bounds(), Combine::Intersect);
    // Written as a negated <= so that NaN corners are turned away along with inside-out boxes.
    if (!(box.min.x <= box.max.x && box.min.y <= box.max.y)) return;
    // The ramp is one pixel for antialiasing plus the feather, which is given in shape units and
    // so grows with the scale. The clip below gets the one-pixel ramp alone, so its edge stays
    // sharp however soft the shape is.
    const Field field{shape.node_.get(), origin_, scale_, 1.0f + std::max(feather, 0.0f) * scale_,
                      feather > 0.0f};
    const Field clipField{clip != nullptr ? clip->node_.get() : nullptr, origin_, scale_, 1.0f, false};
    // Clamped while still float: an endless shape's box does not fit an int.
    const Vec2 limit(static_cast<float>(width_), static_cast<float>(height_));
    const Vec2 low = glm::clamp(origin_ + box.min * scale_ - Vec2(field.ramp), Vec2(0.0f), limit);
    const Vec2 high = glm::clamp(origin_ + box.max * scale_ + Vec2(field.ramp), Vec2(0.0f), limit);
    const int x0 = static_cast<int>(std::floor(low.x));
    const int y0 = static_cast<int>(std::floor(low.y));
    const int x1 = static_cast<int>(std::ceil(high.x));
    const int y1 = static_cast<int>(std::ceil(high.y));
    if (x0 >= x1 || y0 >= y1) return;
    // An empty rectangle is replaced, not merged, or its zeros would drag the area to the image's
    // top-left corner.
    if (dirtyX0_ >= dirtyX1_) {
        dirtyX0_ = x0, dirtyY0_ = y0, dirtyX1_ = x1, dirtyY1_ = y1;
    } else {
        dirtyX0_ = std::min(dirtyX0_, x0), dirtyY0_ = std::min(dirtyY0_, y0);
        dirtyX1_ = std::max(dirtyX1_, x1), dirtyY1_ = std::max(dirtyY1_, y1);
    }
    const float inverse = 1.0f / scale_;
    auto unitAt = [&](int x, int y) {
        return (Vec2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f) - origin_) * inverse;
    };

    // A square of pixels from (x, y), `size` wide, with what is already known of its coverage.
    auto paint = [&](int x, int y, int size, bool shapeInside, bool clipInside) {
        // Blocks are laid out from (x0, y0), so the last ones in a row or column may hang over the
        // far edge and are cut here.
        const int xe = std::min(x + size, x1);
        const int ye = std::min(y + size, y1);
        // A wide ramp changes slowly: a tile's distances are taken at its four 2 x 2 centres and
        // run on linearly between them, a quarter of the work for an error far below the ramp.
        const bool coarse = !shapeInside && size == kTile && field.ramp >= kCoarseRamp;
        F4 top{}, bottom{};
        if (coarse) {
            const float fx = static_cast<float>(x);
            const float fy = static_cast<float>(y);
            const F4 d = field.Distance(F4{fx + 1.0f, fx + 3.0f, fx + 1.0f, fx + 3.0f},
                                        F4{fy + 1.0f, fy + 1.0f, fy + 3.0f, fy + 3.0f});
            // Samples sit at 1 and 3 from the tile's left, pixel centres at 0.5, 1.5, 2.5 and 3.5,
            // so the first weight is (0.5 - 1) / 2 = -0.25. The outer two pixels are extrapolated,
            // and the row weight further down follows the same rule.
            const F4 u = F4{-0.25f, 0.25f, 0.75f, 1.25f};
            top = d[0] + (d[1] - d[0]) * u;
            bottom = d[2] + (d[3] - d[2]) * u;
        }
        for (int py = y; py < ye; ++py) {
            Vec4* row = pixels_.data() + static_cast<std::size_t>(py) * width_;
            if (shapeInside && clipInside) {
                for (int px = x; px < xe; ++px) blend(row[px], unitAt(px, py), 1.0f);
                continue;
            }
            for (int px = x; px < xe; px += 4) {
                const F4 lx = static_cast<float>(px) + 0.5f + kLanes;
                const F4 ly = Splat(static_cast<float>(py) + 0.5f);
                F4 c =
                    shapeInside ? Splat(1.0f)
                    : coarse
                        ? field.CoverageAt(top + (bottom - top) * (0.5f * static_cast<float>(py - y) - 0.25f))
                        : field.Coverage(lx, ly);
                // Shape and clip coverage multiply, so a pixel half covered by each gets a
                // quarter. Without a clip, clipInside is true throughout, which keeps the null
                // clip node from being queried.
                if (!clipInside) c *= clipField.Coverage(lx, ly);
                // The last lanes may lie past the right edge; they are computed but not written.
                for (int k = 0; k < 4 && px + k < xe; ++k) {
                    if (c[k] > 0.0f) blend(row[px + k], unitAt(px + k, py), c[k]);
                }
            }
        }
    };

    for (int by = y0; by < y1; by += kBlock) {
        for (int group = x0; group < x1; group += 4 * kBlock) {
            const F4 cx = static_cast<float>(group) + 0.5f * kBlock + kLanes * kBlock;
            const F4 cy = Splat(static_cast<float>(by) + 0.5f * kBlock);
            // All bits set means inside: a missing clip covers everything, and Classify overwrites
            // this only when there is one.
            I4 outside, inside, clipOutside{}, clipInside = I4{} - 1;
            field.Classify(cx, cy, kBlockReach, outside, inside);
            if (clip != nullptr) clipField.Classify(cx, cy, kBlockReach, clipOutside, clipInside);
            for (int k = 0; k < 4; ++k) {
                const int bx = group + k * kBlock;
                if (bx >= x1) break;
                if (outside[k] != 0 || clipOutside[k] != 0) continue;
                if (inside[k] != 0 && clipInside[k] != 0) {
                    paint(bx, by, kBlock, true, true);
                    continue;
                }
                // The block's four tiles, sorted the same way.
                const F4 tx = static_cast<float>(bx) + 0.5f * kTile + F4{0.0f, 1.0f, 0.0f, 1.0f} * kTile;
                const F4 ty = static_cast<float>(by) + 0.5f * kTile + F4{0.0f, 0.0f, 1.0f, 1.0f} * kTile;
                I4 tileOutside{}, tileInside = I4{} - 1, tileClipOutside{}, tileClipInside = I4{} - 1;
                // A block already known to lie inside the shape or the clip keeps the all-inside
                // default for its tiles, which saves that query.
                if (inside[k] == 0) field.Classify(tx, ty, kTileReach, tileOutside, tileInside);
                if (clipInside[k] == 0)
                    clipField.Classify(tx, ty, kTileReach, tileClipOutside, tileClipInside);
                for (int t = 0; t < 4; ++t) {
                    if (tileOutside[t] != 0 || tileClipOutside[t] != 0) continue;
                    paint(bx + (t % 2) * kTile, by + (t / 2) * kTile, kTile, tileInside[t] != 0,
                          tileClipInside[t] != 0);
                }
            }
        }
    }
}

namespace {

static_assert(sizeof(Vec4) == sizeof(F4));

// Copied by bytes, so a Vec4 need not have the 16-byte alignment of F4; the sizes must match,
// hence the assertion above.
F4 Load(const Vec4& v) {
    F4 r;
    std::memcpy(&r, &v, sizeof r);
    return r;
}

void Store(Vec4& v, F4 r) {
    std::memcpy(&v, &r, sizeof r);
}

// Premultiplied "over".
void Over(Vec4& dest, F4 source) {
    // Scaling a premultiplied colour by coverage scales its alpha too, so one formula serves all
    // four lanes. Opaque white at half coverage over opaque black gives 0.5 + 0 in colour and 0.5
    // + 0.5 = 1 in alpha.
    Store(dest, source + Load(dest) * (1.0f - source[3]));
}

// Where an opaque paint covers a pixel wholly, what was under it does not matter.
struct OverGradient {
    const Paint& paint;
    bool opaque = paint.Opaque();
    void operator()(Vec4& dest, Vec2 unit, float c) const {
        const F4 colour = Load(paint.At(unit));
        if (opaque && c >= 1.0f) {
            Store(dest, colour);
        } else {
            Over(dest, colour * c);
        }
    }
};

struct OverFlat {
    F4 colour;
    bool opaque = colour[3] >= 1.0f;
    void operator()(Vec4& dest, Vec2, float c) const {
        if (opaque && c >= 1.0f) {
            Store(dest, colour);
        } else {
            Over(dest, colour * c);
        }
    }
};

}  // namespace

// A flat paint has the same colour at every point, so it is looked up once at the origin and not
// again per pixel.
void Painter::Fill(const Shape& shape, const Paint& paint, float feather) {
    if (paint.Flat()) {
        Cover(shape, feather, nullptr, OverFlat{Load(paint.At(Vec2(0.0f)))});
    } else {
        Cover(shape, feather, nullptr, OverGradient{paint});
    }
}

void Painter::FillInside(const Shape& clip, const Shape& shape, const Paint& paint, float feather) {
    if (paint.Flat()) {
        Cover(shape, feather, &clip, OverFlat{Load(paint.At(Vec2(0.0f)))});
    } else {
        Cover(shape, feather, &clip, OverGradient{paint});
    }
}

// Scales colour and alpha together, which keeps the pixel premultiplied. The erased area joins the
// dirty rectangle like any painted one.
void Painter::Erase(const Shape& shape, float feather) {
    Cover(shape, feather, nullptr, [](Vec4& dest, Vec2, float c) { Store(dest, Load(dest) * (1.0f - c)); });
}

// Places this painter's top-left pixel at (x, y) of an RGBA8 image destWidth pixels wide. Pixels
// are overwritten, not blended, and nothing is checked against the size of dest, so the caller
// must make sure the painted area fits.
void Painter::CopyTo(std::vector<std::uint8_t>& dest, int destWidth, int x, int y) const {
    for (int row = dirtyY0_; row < dirtyY1_; ++row) {
        std::uint8_t* out = dest.data() + (static_cast<std::size_t>(y + row) * destWidth + x + dirtyX0_) * 4;
        const Vec4* in = pixels_.data() + static_cast<std::size_t>(row) * width_;
        for (int column = dirtyX0_; column < dirtyX1_; ++column, out += 4) {
            F4 v = Load(in[column]);
            // The destination is taken to be clear where nothing was painted.
            if (!(v[3] > 0.0f)) continue;
            const float alpha = std::min(v[3], 1.0f);
            // Rounding must not lift a colour channel above its alpha.
            v = Min(Max(v, Splat(0.0f)), Splat(alpha));
            v[3] = alpha;
            // The conversion truncates, so adding 0.5 rounds to nearest: 0.5 becomes 128. The
            // clamp above keeps the results within 0 to 255.
            const I4 bytes = __builtin_convertvector(v * 255.0f + 0.5f, I4);
            for (int c = 0; c < 4; ++c) out[c] = static_cast<std::uint8_t>(bytes[c]);
        }
    }
}

}  // namespace unstack::render
