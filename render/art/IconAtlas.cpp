/*
 * Paints a fixed table of icons into one square texture atlas and answers lookups by name with an
 * icon's texture rectangle. Build walks kIcons, lets each entry's function draw on one shared
 * Painter that is cleared between icons, and copies the result into the next grid cell. Within an
 * icon the order of calls is part of the picture: shapes go down from back to front, so later
 * parts hide the inner ends of earlier ones. Colours come in Tones, which Part turns into an
 * outlined, lit body. Find and Names only read the entries that Build recorded, in table order.
 */
#include "render/art/IconAtlas.h"

#include <algorithm>
#include <cmath>

#include "render/art/Painter.h"

namespace unstack::render {

using engine::Vec2;
using engine::Vec4;

namespace {

// Icons are drawn in a 100-unit box, y down, scaled into a cell with a transparent border wide
// enough that the third mip level still keeps neighbours apart.
constexpr int kAtlasSize = 1024;
// Six cells fit across the atlas (6 * 168 = 1008 of 1024 pixels) and six down, which gives room
// for 36 icons at this cell size.
constexpr int kCell = 168;
constexpr int kBorder = 8;
// The painted square inside a cell: 168 - 2 * 8 = 152 pixels a side. Two neighbouring icons are
// therefore 16 pixels apart.
constexpr int kArea = kCell - 2 * kBorder;
constexpr float kUnits = 100.0f;

// One outline weight for every icon, like the cubes' bevel; the light comes from the upper left.
constexpr float kLine = 4.2f;
const Vec2 kShadowOffset(1.2f, 2.8f);

// Takes the colour as 0xRRGGBB; bits above the low 24 are ignored and opacity comes only from the
// second argument. For example 0xFFC82E gives 255/255, 200/255 and 46/255, about (1.0, 0.784,
// 0.180).
constexpr Vec4 Hex(unsigned rgb, float alpha = 1.0f) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
            static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
}

const Vec4 kShadow = Hex(0x1E2550, 0.26f);

// The colours of one part: the lit side, the body, the shaded side and its outline.
struct Tone {
    // The order matters: the tones below are filled by position, not by name.
    Vec4 light, base, shade, line;
};

const Tone kGold{Hex(0xFFF27A), Hex(0xFFC82E), Hex(0xF39A1C), Hex(0xB0601A)};
const Tone kGoldDeep{Hex(0xF7B53A), Hex(0xE8962A), Hex(0xC9721E), Hex(0xB0601A)};
const Tone kBlue{Hex(0x9FDBFF), Hex(0x4FA8FF), Hex(0x3480E0), Hex(0x1F4E9E)};
const Tone kRed{Hex(0xFFA29A), Hex(0xFF6461), Hex(0xE5424A), Hex(0xA3263A)};
const Tone kGreen{Hex(0xB8F59A), Hex(0x66D466), Hex(0x3FB050), Hex(0x23803A)};
const Tone kSteel{Hex(0xF4F8FD), Hex(0xC6D2E2), Hex(0x9DADC4), Hex(0x55647E)};
const Tone kSteelDark{Hex(0xB8C5D8), Hex(0x93A3BB), Hex(0x76879F), Hex(0x55647E)};
const Tone kPurple{Hex(0xD2B6FF), Hex(0xA37BFF), Hex(0x8257EA), Hex(0x4C2C9E)};
const Tone kIndigo{Hex(0xA9B4FF), Hex(0x7482F5), Hex(0x5864D8), Hex(0x2F347F)};
const Tone kGlove{Hex(0xFFFFFF), Hex(0xFBFCFF), Hex(0xD5DEEE), Hex(0x3C4A6E)};
const Tone kWood{Hex(0xE6A25E), Hex(0xC4763A), Hex(0x9A5426), Hex(0x5C2E12)};
const Tone kWoodInner{Hex(0x9A5426), Hex(0x7E4020), Hex(0x62301A), Hex(0x5C2E12)};
const Tone kRoyal{Hex(0x9E9CFF), Hex(0x6A63F0), Hex(0x4C43C8), Hex(0x272070)};
const Tone kRoyalInner{Hex(0x4C43C8), Hex(0x3C34A8), Hex(0x2E2886), Hex(0x272070)};
const Tone kPink{Hex(0xFFB3D6), Hex(0xFF6FAE), Hex(0xE84D92), Hex(0xA52A66)};
const Tone kOrange{Hex(0xFFCB8A), Hex(0xFF9A3D), Hex(0xEC7A22), Hex(0xA84A12)};

Vec2 At(float x, float y) {
    return {x, y};
}

// Angles run counterclockwise from the right. The sine is negated because y points down, so 90
// degrees is up: from (50, 43) with radius 31 it gives (50, 12).
Vec2 Polar(Vec2 centre, float degrees, float radius) {
    const float a = degrees * engine::kDegToRad;
    return centre + Vec2(std::cos(a), -std::sin(a)) * radius;
}

// The soft shadow the whole icon casts down and to the right; drawn first, under every part.
void Shadow(Painter& p, const Shape& silhouette) {
    // Callers pass the bare silhouette, while Part draws its outline outside the shape. Growing by
    // kLine first makes the shadow as large as the outlined icon, so the offset shows as an even
    // slip down and to the right.
    p.Fill(silhouette.Grown(kLine).Moved(kShadowOffset), kShadow, 2.5f);
}

// A part in the house style: outline, a body lit from the upper left, a soft darker lower-right
// edge and a thin highlight along the upper-left edge.
void Part(Painter& p, const Shape& s, const Tone& t, float line = kLine) {
    const ShapeBox b = s.Bounds();
    const Vec2 size = b.max - b.min;
    // The width of the shaded edge follows the shorter side, within limits: 20 units give 2.8, a
    // 7-unit bar is raised from 0.98 to 1.5, and a 76-unit disc is held at 6 instead of 10.64.
    const float depth = std::clamp(0.14f * std::min(size.x, size.y), 1.5f, 6.0f);
    const float cx = (b.min.x + b.max.x) * 0.5f;
    // Shifts the gradient's ends left at the top and right at the bottom, so the light falls at a
    // slant that grows with the part's height.
    const float tilt = 0.35f * size.y;
    // The outline is a larger copy laid underneath, so the body must be filled after it. A line of
    // 0 skips it, and the tone's line colour then goes unused.
    if (line > 0.0f) p.Fill(s.Grown(line), t.line);
    p.Fill(s, Paint::Linear(At(cx - tilt, b.min.y), t.light, At(cx + tilt, b.max.y), t.base));
    // The shape moved up and left, then inverted, leaves uncovered only a crescent along the lower
    // right of the original; that crescent takes the shade.
    p.FillInside(s, s.Moved(Vec2(-depth)).Inverted(), t.shade, depth * 0.6f);
    // The highlight is the mirror case, with the copy moved down and right. It is kept inside a
    // slightly shrunken shape so that it doesn't touch the outline: at depth 6 it is inset by 1.8
    // units and shifted by 3.3.
    const float rim = depth * 0.3f;
    p.FillInside(s.Grown(-rim), s.Moved(Vec2(depth * 0.55f)).Inverted(), Hex(0xFFFFFF, 0.5f), depth * 0.25f);
}

// A small glossy spot, the catch-light of a rounded surface.
void Gloss(Painter& p, Vec2 centre, Vec2 radii, float degrees, float alpha = 0.75f) {
    p.Fill(Shape::Ellipse(centre, radii).Rotated(degrees, centre), Hex(0xFFFFFF, alpha), 1.2f);
}

// A four-pointed twinkle.
void Sparkle(Painter& p, Vec2 centre, float radius, Vec4 colour) {
    // The inner radius is about a third of the outer one, which makes the points slender. A
    // twinkle has no outline, only its own shadow at half the usual offset, so it can be placed
    // over finished parts.
    const Shape s = Shape::Star(centre, 4, radius, radius * 0.32f).Grown(radius * 0.06f);
    p.Fill(s.Moved(kShadowOffset * 0.5f), kShadow, 1.0f);
    p.Fill(s, colour);
}

// A cross made of two round-capped bars.
Shape Cross(Vec2 centre, float half, float radius) {
    // `half` is the distance from the centre to a bar's end along x and along y, before the round
    // cap. With half 10 and radius 5.5 the cross reaches 15.5 units each way, and an outline adds
    // to that.
    return Shape::Capsule(centre + Vec2(-half), centre + Vec2(half), radius)
        .Union(Shape::Capsule(centre + Vec2(half, -half), centre + Vec2(-half, half), radius));
}

// --- the icons -----------------------------------------------------------------------------

void DrawStar(Painter& p) {
    // The upper point lies 37 + 6.5 = 43.5 units above the centre, at y 10.5, and the outline
    // takes it to 6.3, still inside the box.
    const Shape star = Shape::Star(At(50, 54), 5, 37, 18).Grown(6.5f);
    Shadow(p, star);
    Part(p, star, kGold);
    Gloss(p, At(37, 38), At(6.5f, 3.8f), 35.0f);
}

// The same star, unearned: a soft grey that reads as empty beside the gold one.
void DrawStarEmpty(Painter& p) {
    // The numbers must stay equal to those in DrawStar, or the two stars no longer cover each
    // other when one replaces the other.
    const Shape star = Shape::Star(At(50, 54), 5, 37, 18).Grown(6.5f);
    Shadow(p, star);
    Part(p, star, kSteel);
}

void DrawCoin(Painter& p) {
    const Vec2 c(50, 46);
    const Shape face = Shape::Circle(c, 38);
    // The coin's thickness is the same disc 5.5 units lower. Since the face is painted over it,
    // only a crescent along the bottom remains visible.
    const Shape side = Shape::Circle(c + Vec2(0, 5.5f), 38);
    Shadow(p, face.Union(side));
    Part(p, side, kGoldDeep);
    Part(p, face, kGold);
    // The raised rim: a groove darker on its upper left, lit on its lower right.
    p.Stroke(Shape::Circle(c, 29.5f), 2.6f, kGold.shade);
    p.Stroke(Shape::Circle(c + Vec2(0.9f), 30.5f), 1.4f, Hex(0xFFF7B0));
    // The embossed star: lit upper-left edge, shaded lower-right edge.
    const Shape mark = Shape::Star(c, 5, 16, 8).Grown(2.6f);
    // Both shifted copies go under the mark itself, which then covers all but a thin sliver of
    // each.
    p.Fill(mark.Moved(Vec2(1.4f)), kGold.shade);
    p.Fill(mark.Moved(Vec2(-1.0f)), Hex(0xFFF9C2));
    p.Fill(mark, Paint::Linear(c - Vec2(0, 18), Hex(0xFFE15A), c + Vec2(0, 18), Hex(0xFFB72A)));
    Gloss(p, At(30, 27), At(7, 4), 40.0f, 0.6f);
}

void DrawHint(Painter& p) {
    // The centre sits above the middle of the box to leave room for the socket below. That is why
    // the upward ray is shorter than the others: its end at 34, plus radius 3 and outline 3, stops
    // at y 3, whereas 37 would touch the top edge.
    const Vec2 c(50, 43);
    // Rays first, so the bulb's outline sits over their inner ends.
    Shape rays = Shape::Capsule(Polar(c, 90, 31), Polar(c, 90, 34), 3.0f);
    for (float angle : {30.0f, 150.0f, -5.0f, 185.0f})
        rays = rays.Union(Shape::Capsule(Polar(c, angle, 31), Polar(c, angle, 37), 3.0f));
    const Shape glass = Shape::Circle(c, 24).SmoothUnion(Shape::RoundedRect(At(38, 52), At(62, 66), 5), 12);
    const Shape base = Shape::RoundedRect(At(37, 64), At(63, 80), 5);
    const Shape tip = Shape::RoundedRect(At(43, 77), At(57, 87), 4);
    p.Fill(Shape::Circle(c, 30), Hex(0xFFF3A0, 0.55f), 16.0f);
    Shadow(p, glass.Union(base).Union(tip).Union(rays));
    // The glass comes last of the four parts, so its outline closes over the top of the socket,
    // which in turn covers the top of the tip.
    Part(p, rays, kOrange, 3.0f);
    Part(p, tip, kSteelDark);
    Part(p, base, kSteel);
    p.Fill(Shape::Capsule(At(40, 70), At(60, 70), 1.6f), kSteel.shade);
    p.Fill(Shape::Capsule(At(40, 75.5f), At(60, 75.5f), 1.6f), kSteel.shade);
    Part(p, glass, kGold);
    // The filament: two wires holding a glowing loop.
    const Vec4 wire = Hex(0xE87A10);
    p.Fill(Shape::Polyline({At(44, 64), At(44, 52)}, 1.6f)
               .Union(Shape::Polyline({At(56, 64), At(56, 52)}, 1.6f)),
           wire);
    // The loop starts and ends at (56, 52) and (44, 52), exactly where the two wires stop. Its
    // width of 3.2 is twice their radius of 1.6, so the line keeps one thickness.
    p.Fill(Shape::Arc(At(50, 52), 6, 0, 180, 3.2f), wire);
    p.Fill(Shape::Circle(At(50, 46), 5), Hex(0xFFFFFF, 0.55f), 4.0f);
    p.Fill(Shape::Arc(c, 16, 105, 160, 4.5f), Hex(0xFFFFFF, 0.85f));
    p.Fill(Shape::Circle(Polar(c, 178, 16), 2.3f), Hex(0xFFFFFF, 0.85f));
}

void DrawUndo(Painter& p) {
    const Vec2 c(55, 57);
    // The arc ends at 90 degrees, at (55, 34), level with the head's tip at (14, 34), so the arrow
    // leaves the curve pointing straight left. Arc and head are joined before Part, which gives
    // them one outline without a seam.
    const Shape arc = Shape::Arc(c, 23, -105, 90, 15);
    const Shape head = Shape::Polygon({At(14, 34), At(45, 12), At(45, 56)}).Grown(3.5f);
    const Shape arrow = arc.Union(head);
    Shadow(p, arrow);
    Part(p, arrow, kBlue);
    Gloss(p, At(33, 30), At(5, 2.5f), 35.0f, 0.6f);
}

void DrawClock(Painter& p) {
    const Vec2 c(50, 56);
    const Shape body = Shape::Circle(c, 35);
    const Shape stem = Shape::RoundedRect(At(45, 12), At(55, 24), 2);
    const Shape crown = Shape::RoundedRect(At(39, 6), At(61, 15), 4.5f);
    // The button's centre is 37 units out on a body of radius 35, at about (76.2, 29.8), so it
    // straddles the rim and the body painted later hides its inner part.
    const Vec2 knob = Polar(c, 45, 37);
    const Shape button = Shape::RoundedRect(knob - Vec2(6, 4), knob + Vec2(6, 4), 3).Rotated(45, knob);
    Shadow(p, body.Union(stem).Union(crown).Union(button));
    Part(p, stem, kSteel);
    Part(p, button, kRed);
    Part(p, crown, kRed);
    Part(p, body, kRed);
    // The face sits below the bezel: its shade falls on the upper-left inner edge.
    const Shape face = Shape::Circle(c, 26);
    p.Fill(face.Grown(1.6f), kRed.line);
    p.Fill(face, Paint::Linear(c - Vec2(0, 26), Hex(0xFFFFFF), c + Vec2(0, 26), Hex(0xFFF1E0)));
    p.FillInside(face, face.Moved(Vec2(3.5f)).Inverted(), Hex(0xE9D6C2), 2.0f);
    const Vec4 ink = Hex(0x34406A);
    for (float angle : {90.0f, 0.0f, 270.0f, 180.0f})
        p.Fill(Shape::Capsule(Polar(c, angle, 19.5f), Polar(c, angle, 23), 2.2f), ink);
    p.Fill(Shape::Capsule(c, Polar(c, 90, 16), 2.8f), ink);
    p.Fill(Shape::Capsule(c, Polar(c, 20, 13), 2.8f), kRed.shade);
    p.Fill(Shape::Circle(c, 4.6f), ink);
    p.Fill(Shape::Circle(c - Vec2(1), 1.6f), Hex(0xFFFFFF, 0.7f));
    Gloss(p, At(30, 36), At(6, 3.2f), 45.0f, 0.55f);
}

void DrawPause(Painter& p) {
    const Shape left = Shape::RoundedRect(At(24, 16), At(43, 84), 9);
    const Shape right = Shape::RoundedRect(At(57, 16), At(76, 84), 9);
    // The bars get no outline, yet the shadow is still grown for one, so it shows on all sides:
    // before softening, 3 units past the left edge and 5.4 past the right.
    Shadow(p, left.Union(right));
    // Plain white: the button under it gives the colour.
    p.Fill(left.Union(right), Hex(0xFFFFFF));
}

Shape Speaker() {
    return Shape::Polygon({At(12, 38), At(28, 38), At(50, 17), At(50, 83), At(28, 62), At(12, 62)})
        .Grown(4.5f);
}

void DrawSound(Painter& p, bool on) {
    // The speaker stays in the same place for both states, so switching changes only what stands
    // to its right.
    const Shape speaker = Speaker();
    if (on) {
        const Vec2 c(48, 50);
        const Shape inner = Shape::Arc(c, 19, -42, 42, 7.5f);
        const Shape outer = Shape::Arc(c, 33, -46, 46, 7.5f);
        Shadow(p, speaker.Union(inner).Union(outer));
        Part(p, speaker, kBlue);
        Part(p, inner, kBlue);
        Part(p, outer, kBlue);
    } else {
        const Shape cross = Cross(At(77, 50), 10, 5.5f);
        Shadow(p, speaker.Union(cross));
        Part(p, speaker, kBlue);
        Part(p, cross, kRed);
    }
    Gloss(p, At(20, 43), At(3.5f, 2), 0.0f, 0.6f);
}

// Casts no shadow of its own: the caller draws one for the whole icon beforehand.
void Phone(Painter& p, Vec2 c) {
    const Shape phone = Shape::RoundedRect(c - Vec2(17, 38), c + Vec2(17, 38), 9);
    Part(p, phone, kIndigo);
    const Shape screen = Shape::RoundedRect(c + Vec2(-12, -29), c + Vec2(12, 21), 4);
    p.Fill(screen.Grown(1.2f), kIndigo.line);
    p.Fill(screen, Paint::Linear(c + Vec2(-12, -29), Hex(0xE6F7FF), c + Vec2(12, 21), Hex(0x9CD4FF)));
    p.FillInside(screen, screen.Moved(Vec2(2.5f)).Inverted(), Hex(0x7FB6EE), 1.5f);
    // The slanted reflection has square corners, so it is cut to the screen's rounded outline.
    p.Fill(Shape::Polygon({c + Vec2(-12, -8), c + Vec2(-12, -18), c + Vec2(2, -29), c + Vec2(12, -29)})
               .Intersect(screen),
           Hex(0xFFFFFF, 0.45f));
    p.Fill(Shape::Circle(c + Vec2(0, 29), 3.4f), kIndigo.shade);
    p.Fill(Shape::Circle(c + Vec2(0, 29), 2.2f), kIndigo.light);
}

void DrawVibration(Painter& p, bool on) {
    const Vec2 c(50, 50);
    // Used only for the shadow; it must match the body in Phone, or the shadow no longer fits.
    const Shape phone = Shape::RoundedRect(c - Vec2(17, 38), c + Vec2(17, 38), 9);
    if (on) {
        Shape marks = Shape::Arc(c, 29, 158, 202, 5.5f).Union(Shape::Arc(c, 29, -22, 22, 5.5f));
        marks = marks.Union(Shape::Arc(c, 40, 162, 198, 5.5f)).Union(Shape::Arc(c, 40, -18, 18, 5.5f));
        Shadow(p, phone.Union(marks));
        // The marks use a thinner outline. The gap between the two arcs is 5.5 units, so outlines
        // of 3 just close it.
        Part(p, marks, kIndigo, 3.0f);
        Phone(p, c);
    } else {
        const Shape cross = Cross(At(73, 73), 10, 5.5f);
        Shadow(p, phone.Union(cross));
        Phone(p, c);
        // The cross overlaps the phone's lower right corner, so it has to come after the phone.
        Part(p, cross, kRed);
    }
}

void DrawVideo(Painter& p) {
    const Shape screen = Shape::RoundedRect(At(9, 17), At(91, 79), 14);
    const Shape legs =
        Shape::Capsule(At(30, 79), At(26, 86), 3.2f).Union(Shape::Capsule(At(70, 79), At(74, 86), 3.2f));
    Shadow(p, screen.Union(legs));
    Part(p, legs, kPurple, 3.0f);
    Part(p, screen, kPurple);
    const Shape inner = Shape::RoundedRect(At(18, 26), At(82, 70), 8);
    p.Fill(inner.Grown(1.4f), kPurple.line);
    p.Fill(inner, Paint::Linear(At(18, 26), Hex(0x6C52D8), At(82, 70), Hex(0x4A34A8)));
    p.FillInside(inner, inner.Moved(Vec2(3)).Inverted(), Hex(0x36267E), 2.0f);
    const Shape play = Shape::Polygon({At(42, 36), At(42, 60), At(63, 48)}).Grown(3.5f);
    // The triangle lies on the screen inside the icon, where the icon's own shadow can't show, so
    // it brings a small one. Part then gets a line of 0 to leave out the outline.
    p.Fill(play.Moved(Vec2(1.2f, 2.0f)), Hex(0x241a5c, 0.6f), 1.0f);
    Part(p, play, {Hex(0xFFFFFF), Hex(0xFFF6D2), Hex(0xFFD45C), Hex(0x3A2A86)}, 0.0f);
    Sparkle(p, At(85, 15), 9, Hex(0xFFE45C));
}

// The hand is drawn pointing straight up, then turned and moved so that the fingertip lands near
// the top-left corner. The very tip of the finger (the glove's edge, inside its outline) ends up at
// (10.6, 8.7) of the 100-unit box: IconAtlas::kHandTipU/V.
constexpr float kHandTurn = 30.0f;
// The fingertip starts at (42, 14 - 8), which is (-12, -50) from this pivot. Turned 30 degrees
// counterclockwise that becomes about (-35.4, -37.3), and adding the pivot and the shift gives
// (10.6, 8.7). A change to the turn, pivot, shift or finger moves the tip, and the kHandTipU/V
// values must follow.
const Vec2 kHandPivot(54, 56);
const Vec2 kHandShift(-8, -10);

void DrawHand(Painter& p) {
    // Each shape of the hand goes through this, creases included, or it would stay behind upright.
    // Shapes are turned before Part sees them, so the light still comes from the upper left.
    auto place = [](const Shape& s) { return s.Rotated(kHandTurn, kHandPivot).Moved(kHandShift); };
    const Shape finger = place(Shape::Capsule(At(42, 14), At(42, 52), 8));
    const Shape fist = place(Shape::RoundedRect(At(34, 42), At(77, 82), 14));
    const Shape thumb = place(Shape::Capsule(At(38, 74), At(52, 67), 6.5f));
    const Shape cuff = place(Shape::RoundedRect(At(31, 80), At(78, 95), 5));
    Shadow(p, finger.Union(fist).Union(cuff));
    Part(p, cuff, kBlue);
    Part(p, fist, kGlove);
    // The folded fingers, told apart by two creases.
    for (float y : {53.0f, 63.0f}) p.Fill(place(Shape::Capsule(At(57, y), At(71, y), 1.4f)), kGlove.line);
    Part(p, thumb, kGlove);
    Part(p, finger, kGlove);
}

// The tutorial's pointer: a bold arrow, drawn pointing right and turned for the left one, lit
// from the upper left either way.
void DrawArrow(Painter& p, bool pointsLeft) {
    const float turn = pointsLeft ? 180.0f : 0.0f;
    const Shape head =
        Shape::Polygon({At(50, 15), At(89, 50), At(50, 85)}).Grown(4).Rotated(turn, At(50, 50));
    const Shape shaft = Shape::RoundedRect(At(10, 37), At(60, 63), 8).Rotated(turn, At(50, 50));
    const Shape arrow = head.Union(shaft);
    Shadow(p, arrow);
    Part(p, arrow, kPink);
    // The gloss is placed by hand for each direction. Turning it with the arrow would carry (24,
    // 44) to (76, 56), onto the shaded lower half of the shaft.
    Gloss(p, At(pointsLeft ? 62 : 24, 44), At(6, 2.6f), 0.0f, 0.6f);
}

void DrawLock(Painter& p) {
    // The arc of radius 19 ends at x 31 and 69, where the straight legs begin, and its width of 10
    // is twice their radius. The legs run on below the body's top edge at 44 and are hidden by the
    // body.
    const Shape shackle = Shape::Arc(At(50, 37), 19, 0, 180, 10)
                              .Union(Shape::Capsule(At(31, 37), At(31, 52), 5))
                              .Union(Shape::Capsule(At(69, 37), At(69, 52), 5));
    const Shape body = Shape::RoundedRect(At(15, 44), At(85, 89), 12);
    Shadow(p, shackle.Union(body));
    Part(p, shackle, kSteel);
    Part(p, body, kGold);
    const Shape hole =
        Shape::Circle(At(50, 61), 6.5f)
            .Union(Shape::Polygon({At(46.5f, 62), At(53.5f, 62), At(56, 77), At(44, 77)}).Grown(1.5f));
    // A pale copy shifted down and right peeks out from under the hole as the lit edge of the
    // recess.
    p.Fill(hole.Moved(Vec2(1.2f)), Hex(0xFFF3A6));
    p.Fill(hole, Hex(0x6B3A12));
    Gloss(p, At(26, 53), At(5, 2.6f), 30.0f, 0.6f);
}

void DrawPlus(Painter& p) {
    const Shape plus =
        Shape::RoundedRect(At(38, 12), At(62, 88), 9).Union(Shape::RoundedRect(At(12, 38), At(88, 62), 9));
    Shadow(p, plus);
    Part(p, plus, kGreen);
    Gloss(p, At(45, 22), At(2.4f, 5), 0.0f, 0.6f);
}

void DrawCheck(Painter& p) {
    const Shape check = Shape::Polyline({At(16, 52), At(39, 74), At(84, 26)}, 9);
    Shadow(p, check);
    Part(p, check, kGreen);
}

void DrawClose(Painter& p) {
    const Shape cross = Cross(At(50, 50), 27, 9);
    Shadow(p, cross);
    Part(p, cross, kRed);
}

// --- chests --------------------------------------------------------------------------------

struct ChestLook {
    Tone wood, inner;
    bool star;  // a star emblem on the lid in place of the lock plate
};

const ChestLook kChest{kWood, kWoodInner, false};
const ChestLook kStarChest{kRoyal, kRoyalInner, true};

// The front of the chest below the lid: body, trim and straps.
void ChestFront(Painter& p, const ChestLook& look, float top) {
    const Shape body = Shape::RoundedRect(At(10, top), At(90, 88), Vec4(3, 3, 9, 9));
    Part(p, body, look.wood);
    p.Fill(Shape::Capsule(At(14, (top + 88) * 0.5f + 2), At(86, (top + 88) * 0.5f + 2), 1.3f),
           look.wood.shade);
    // Cutting the straps to the body keeps them within its outline. They stand at 20 to 28 and 72
    // to 80, evenly about the middle, and the trim painted afterwards covers their upper ends.
    for (float x : {20.0f, 72.0f})
        Part(p, Shape::RoundedRect(At(x, top), At(x + 8, 88), 2).Intersect(body), kGold, 2.6f);
    Part(p, Shape::RoundedRect(At(8, top - 3), At(92, top + 5), 3), kGold, 2.6f);
}

void LockPlate(Painter& p, Vec2 c) {
    Part(p, Shape::RoundedRect(c - Vec2(9, 10), c + Vec2(9, 10), 5), kGold, 2.6f);
    const Shape hole = Shape::Circle(c + Vec2(0, -2), 3.2f)
                           .Union(Shape::RoundedRect(c + Vec2(-1.6f, -1), c + Vec2(1.6f, 5.5f), 1));
    p.Fill(hole, Hex(0x6B3A12));
}

void StarEmblem(Painter& p, Vec2 c, float radius) {
    const Shape star = Shape::Star(c, 5, radius, radius * 0.5f).Grown(radius * 0.18f);
    Part(p, star, kGold, 2.6f);
}

void DrawChestClosed(Painter& p, const ChestLook& look) {
    const Shape lid = Shape::RoundedRect(At(10, 20), At(90, 50), Vec4(22, 22, 3, 3));
    const Shape body = Shape::RoundedRect(At(10, 48), At(90, 88), Vec4(3, 3, 9, 9));
    Shadow(p, lid.Union(body).Union(Shape::RoundedRect(At(8, 45), At(92, 53), 3)));
    Part(p, lid, look.wood);
    p.Fill(Shape::Capsule(At(16, 34), At(84, 34), 1.3f), look.wood.shade);
    // The same x positions as the straps in ChestFront, so that the bands run on from lid to body;
    // change both together.
    for (float x : {20.0f, 72.0f})
        Part(p, Shape::RoundedRect(At(x, 20), At(x + 8, 50), 2).Intersect(lid), kGold, 2.6f);
    // The lid reaches down to 50 and the front's trim starts at 45, so the front has to follow the
    // lid to hide the joint.
    ChestFront(p, look, 48);
    if (look.star) {
        StarEmblem(p, At(50, 60), 15);
    } else {
        LockPlate(p, At(50, 56));
    }
    Gloss(p, At(30, 27), At(8, 2.5f), 12.0f, 0.5f);
}

void DrawChestOpen(Painter& p, const ChestLook& look) {
    // The lid stands open behind the chest, its inside towards us, framed in gold.
    const Shape lid = Shape::RoundedRect(At(14, 12), At(86, 44), Vec4(16, 16, 3, 3));
    const Shape body = Shape::RoundedRect(At(10, 55), At(90, 88), Vec4(3, 3, 9, 9));
    Shadow(p, lid.Union(body));
    Part(p, lid, look.inner);
    p.Fill(Shape::Capsule(At(22, 27), At(78, 27), 1.2f), look.inner.shade);
    // The lid minus a copy 3.5 units smaller leaves a frame of that width. It needs no outline,
    // since the lid already has one.
    Part(p, lid.Subtract(lid.Grown(-3.5f)), kGold, 0.0f);
    // The inside, lit from within, with the treasure heaped up to the brim.
    const Shape inside = Shape::RoundedRect(At(11, 42), At(89, 58), 4);
    p.Fill(inside.Grown(kLine), look.inner.line);
    p.Fill(inside, Hex(0x3A1C0C));
    if (look.star) {
        StarEmblem(p, At(31, 48), 9);
        StarEmblem(p, At(69, 47), 8);
        StarEmblem(p, At(50, 42), 11);
    } else {
        // The middle coin comes last so that it lies in front of its neighbours.
        for (Vec2 coin : {At(24, 52), At(38, 47), At(62, 47), At(76, 52), At(50, 49)}) {
            Part(p, Shape::Circle(coin, 7.5f), kGold, 2.6f);
        }
    }
    // Light pours out over the treasure; it fades out before the edge of the cell.
    const Vec2 glow(50, 46);
    p.Fill(Shape::Ellipse(glow, At(30, 14)), Hex(0xFFF2A0, 0.6f), 14.0f);
    // Five rays 24 degrees apart, each 12 wide, leave gaps as wide as themselves. The upright one
    // ends near y 10, as its radius is 36 from a centre at 46.
    for (float angle : {42.0f, 66.0f, 90.0f, 114.0f, 138.0f}) {
        const Shape ray = Shape::Polygon({glow, Polar(glow, angle - 6, 36), Polar(glow, angle + 6, 36)});
        p.Fill(ray, Hex(0xFFF8D0, 0.45f), 5.0f);
    }
    // The front goes over the light and the treasure. Its trim starts at 54, so it cuts off the
    // bottoms of the lower coins, which reach 59.5, and they seem to sit inside.
    ChestFront(p, look, 57);
    if (look.star) {
        StarEmblem(p, At(50, 72), 11);
    } else {
        LockPlate(p, At(50, 66));
    }
    Sparkle(p, At(13, 50), 6, Hex(0xFFFFFF));
    Sparkle(p, At(89, 44), 7, Hex(0xFFF2A0));
}

// --- confetti ------------------------------------------------------------------------------

void DrawConfetti(Painter& p, int kind) {
    switch (kind) {
        case 0: {
            const Shape s = Shape::RoundedRect(At(36, 14), At(64, 86), 5).Rotated(-24, At(50, 50));
            Shadow(p, s);
            Part(p, s, kPink);
            break;
        }
        case 1: {
            const Shape s = Shape::Circle(At(50, 50), 30);
            Shadow(p, s);
            Part(p, s, kGold);
            Gloss(p, At(39, 38), At(7, 4), 35.0f, 0.6f);
            break;
        }
        case 2: {
            const Shape s =
                Shape::Polygon({At(50, 16), At(84, 78), At(16, 78)}).Grown(5).Rotated(12, At(50, 55));
            Shadow(p, s);
            Part(p, s, kBlue);
            break;
        }
        case 3: {
            // One full sine wave in 33 points from x 14 to 86. Point 8, for example, has t = 0.25
            // and lands at (32, 32), the crest, since y points down.
            std::vector<Vec2> wave;
            for (int i = 0; i <= 32; ++i) {
                const float t = static_cast<float>(i) / 32.0f;
                wave.push_back(At(14 + 72 * t, 50 - 18 * std::sin(t * 2.0f * 3.14159265f)));
            }
            const Shape s = Shape::Polyline(wave, 6.5f).Rotated(-20, At(50, 50));
            Shadow(p, s);
            Part(p, s, kGreen);
            break;
        }
        case 4: {
            // The arc covers 270 of 360 degrees, which leaves a quarter of the ring open.
            const Shape s = Shape::Arc(At(50, 52), 26, 20, 290, 13);
            Shadow(p, s);
            Part(p, s, kOrange);
            break;
        }
        default: {
            const Shape s = Shape::Polygon({At(50, 12), At(78, 50), At(50, 88), At(22, 50)}).Grown(3);
            Shadow(p, s);
            Part(p, s, kPurple);
            break;
        }
    }
}

// --- cube tile marks ----------------------------------------------------------------------
// Plain white: the tile tints them with its theme's arrow colour.

void DrawMark(Painter& p, int kind) {
    const Vec4 white(1.0f);
    switch (kind) {
        case 0:
            p.Fill(Shape::Polygon(
                       {At(50, 12), At(84, 48), At(63, 48), At(63, 86), At(37, 86), At(37, 48), At(16, 48)})
                       .Grown(2),
                   white, 1.0f);
            break;
        case 1:
            // This is the upward arrow turned a quarter clockwise about (50, 50), each point (x,
            // y) becoming (100 - y, x). A change to one arrow has to be carried over to the other.
            p.Fill(Shape::Polygon(
                       {At(88, 50), At(52, 16), At(52, 37), At(14, 37), At(14, 63), At(52, 63), At(52, 84)})
                       .Grown(2),
                   white, 1.0f);
            break;
        case 2:
            p.Fill(Shape::Circle(At(50, 50), 22), white, 1.0f);
            break;
        default:
            p.Fill(Shape::Circle(At(50, 50), 24).Outline(11), white, 1.0f);
            break;
    }
}

// A plain function pointer is enough here: the lambdas in the table capture nothing, so they
// convert to it, and any variant is written into their bodies.
struct IconSpec {
    const char* name;
    void (*draw)(Painter&);
};

// An icon's position in this table decides its cell, so adding at the end leaves the other
// rectangles where they are. The 33 entries leave three free cells; a 37th would start at y 1016
// and run past the atlas's bottom edge.
const IconSpec kIcons[] = {
    {"icon_star", DrawStar},
    {"icon_coin", DrawCoin},
    {"icon_hint", DrawHint},
    {"icon_undo", DrawUndo},
    {"icon_clock", DrawClock},
    {"icon_pause", DrawPause},
    {"icon_sound_on", [](Painter& p) { DrawSound(p, true); }},
    {"icon_sound_off", [](Painter& p) { DrawSound(p, false); }},
    {"icon_vibration_on", [](Painter& p) { DrawVibration(p, true); }},
    {"icon_vibration_off", [](Painter& p) { DrawVibration(p, false); }},
    {"icon_video", DrawVideo},
    {"icon_hand", DrawHand},
    {"icon_arrow_left", [](Painter& p) { DrawArrow(p, true); }},
    {"icon_arrow_right", [](Painter& p) { DrawArrow(p, false); }},
    {"icon_lock", DrawLock},
    {"icon_plus", DrawPlus},
    {"icon_check", DrawCheck},
    {"icon_close", DrawClose},
    {"chest_closed", [](Painter& p) { DrawChestClosed(p, kChest); }},
    {"chest_open", [](Painter& p) { DrawChestOpen(p, kChest); }},
    {"star_chest_closed", [](Painter& p) { DrawChestClosed(p, kStarChest); }},
    {"star_chest_open", [](Painter& p) { DrawChestOpen(p, kStarChest); }},
    {"confetti_0", [](Painter& p) { DrawConfetti(p, 0); }},
    {"confetti_1", [](Painter& p) { DrawConfetti(p, 1); }},
    {"confetti_2", [](Painter& p) { DrawConfetti(p, 2); }},
    {"confetti_3", [](Painter& p) { DrawConfetti(p, 3); }},
    {"confetti_4", [](Painter& p) { DrawConfetti(p, 4); }},
    {"confetti_5", [](Painter& p) { DrawConfetti(p, 5); }},
    {"icon_star_empty", DrawStarEmpty},
    {"mark_up", [](Painter& p) { DrawMark(p, 0); }},
    {"mark_right", [](Painter& p) { DrawMark(p, 1); }},
    {"mark_dot", [](Painter& p) { DrawMark(p, 2); }},
    {"mark_ring", [](Painter& p) { DrawMark(p, 3); }},
};

}  // namespace

IconAtlas IconAtlas::Build() {
    IconAtlas atlas;
    atlas.size_ = kAtlasSize;
    // Four zero values per pixel. The borders are not painted later, so this fill is what keeps
    // them transparent.
    atlas.pixels_.assign(static_cast<std::size_t>(kAtlasSize) * kAtlasSize * 4, 0);
    const int columns = kAtlasSize / kCell;
    const float inverse = 1.0f / static_cast<float>(kAtlasSize);

    // Each icon is painted in float in a canvas of its own area only: the border stays untouched.
    Painter painter(kArea, kArea);
    // One unit becomes 152 / 100 = 1.52 pixels, so the 100-unit box fills the canvas exactly and
    // whatever a drawing puts outside the box is lost.
    painter.SetView(Vec2(0.0f), static_cast<float>(kArea) / kUnits);
    int index = 0;
    for (const IconSpec& spec : kIcons) {
        // Cells fill row by row, and the border is added to reach the painted area. Index 28 is
        // column 4 of row 4, so x and y are both 4 * 168 + 8 = 680.
        const int x = (index % columns) * kCell + kBorder;
        const int y = (index / columns) * kCell + kBorder;
        ++index;
        // The painter is shared, so without this the previous icon would remain under the next
        // one.
        painter.Clear();
        spec.draw(painter);
        painter.CopyTo(atlas.pixels_, kAtlasSize, x, y);
        IconRect rect;
        // The rectangle covers the painted area without its border. For index 1, x is 176, so u
        // runs from 176 / 1024 = 0.171875 to 328 / 1024 = 0.3203125.
        rect.uvMin = Vec2(static_cast<float>(x), static_cast<float>(y)) * inverse;
        rect.uvMax = Vec2(static_cast<float>(x + kArea), static_cast<float>(y + kArea)) * inverse;
        rect.aspect = 1.0f;
        atlas.entries_.push_back({spec.name, rect});
    }
    return atlas;
}

// Compares names exactly, one after another, and returns null when none matches, so callers must
// check. The pointer leads into the atlas's own entries and is good only as long as they exist.
const IconRect* IconAtlas::Find(std::string_view name) const {
    for (const Entry& entry : entries_) {
        if (entry.name == name) return &entry.rect;
    }
    return nullptr;
}

std::vector<std::string> IconAtlas::Names() const {
    std::vector<std::string> names;
    names.reserve(entries_.size());
    for (const Entry& entry : entries_) names.push_back(entry.name);
    return names;
}

}  // namespace unstack::render
