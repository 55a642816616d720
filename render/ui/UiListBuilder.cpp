/*
 * Walks a canvas's node tree and turns each visible image, label and focus ring into quads of four
 * vertices appended to one list, in the order they must be painted. Build sets up the
 * canvas-to-pixel mapping, and Visit passes it down by value with the alpha, so a press or a
 * group's fade reaches a node's subtree but not its siblings. The draw methods work out pixel
 * rectangles and hand them to the ui_quads functions, which all end in PushQuad. Backdrops also
 * record the vertex count at which they start, so the vertex list and the blur list must be filled
 * together.
 */
#include "render/ui/UiListBuilder.h"

#include <algorithm>
#include <typeinfo>

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "render/art/IconAtlas.h"
#include "render/art/Palette.h"
#include "render/text/GlyphAtlas.h"
#include "render/text/TextLayout.h"

namespace unstack::render {

using engine::Vec2;
using engine::Vec4;

namespace {

constexpr float kPressScale = 0.95f;

// Matches the exact dynamic type, which is what makes the static_cast valid. A component of a
// class derived from T gives null here, so a new subclass of Image or Label is not drawn until
// Visit asks for it by its own type.
template <class T>
const T* As(const engine::Component& component) {
    return typeid(component) == typeid(T) ? static_cast<const T*>(&component) : nullptr;
}

Vec4 Faded(Vec4 color, float alpha) {
    return {color.r, color.g, color.b, color.a * alpha};
}

// Appends the corners in the order top-left, top-right, bottom-right, bottom-left, with the top
// colour on the first two and the bottom colour on the last two. The last attribute packs the kind
// as a float, the radial fill and the corner's signs, where +1 in y is the top edge.
void PushQuad(std::vector<UiVertex>& out, UiKind kind, Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax, Vec4 top,
              Vec4 bottom, Vec4 shape, float radialFill) {
    const float k = static_cast<float>(kind);
    out.push_back({{min.x, min.y}, {uvMin.x, uvMin.y}, top, shape, {k, radialFill, -1.0f, 1.0f}});
    out.push_back({{max.x, min.y}, {uvMax.x, uvMin.y}, top, shape, {k, radialFill, 1.0f, 1.0f}});
    out.push_back({{max.x, max.y}, {uvMax.x, uvMax.y}, bottom, shape, {k, radialFill, 1.0f, -1.0f}});
    out.push_back({{min.x, max.y}, {uvMin.x, uvMax.y}, bottom, shape, {k, radialFill, -1.0f, -1.0f}});
}

// The Rec. 709 luma weights, applied to the components as they are stored: pure yellow gives about
// 0.93, pure blue about 0.07.
float Luminance(Vec4 c) {
    return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
}

}  // namespace

namespace ui_quads {

void Flat(std::vector<UiVertex>& out, Vec2 min, Vec2 max, Vec4 top, Vec4 bottom) {
    PushQuad(out, UiKind::Flat, min, max, Vec2(0.0f), Vec2(0.0f), top, bottom, Vec4(0.0f), -1.0f);
}

// The uv carries the pixel offset from the rectangle's centre instead of a texture position, and
// shape carries the half size, radius and softness. A 100 by 40 rectangle with radius 30 and soft
// 1 gets radius 20 and uv from (-51, -21) to (51, 21). Empty or inverted rectangles add nothing,
// so callers may inset without checking.
void RoundRect(std::vector<UiVertex>& out, Vec2 min, Vec2 max, float radius, float soft, Vec4 top,
               Vec4 bottom) {
    const Vec2 half = (max - min) * 0.5f;
    if (half.x <= 0.0f || half.y <= 0.0f) return;
    radius = std::clamp(radius, 0.0f, std::min(half.x, half.y));
    soft = std::max(soft, 0.75f);
    // The quad grows by the soft edge so that the fade is never cut off.
    const Vec2 pad(soft);
    PushQuad(out, UiKind::RoundRect, min - pad, max + pad, -half - pad, half + pad, top, bottom,
             {half.x, half.y, radius, soft}, -1.0f);
}

void Ring(std::vector<UiVertex>& out, Vec2 min, Vec2 max, float radius, float width, Vec4 color) {
    const Vec2 half = (max - min) * 0.5f;
    if (half.x <= 0.0f || half.y <= 0.0f || width <= 0.0f) return;
    radius = std::clamp(radius, 0.0f, std::min(half.x, half.y));
    constexpr float soft = 1.0f;
    const Vec2 pad(soft);
    // The band width travels in the radial fill slot as -1 - width, so a width of 4 is stored as
    // -5. Since width is above zero here, the value stays below the plain -1 that means no radial
    // fill.
    PushQuad(out, UiKind::Ring, min - pad, max + pad, -half - pad, half + pad, color, color,
             {half.x, half.y, radius, soft}, -1.0f - width);
}

void Textured(std::vector<UiVertex>& out, UiKind kind, Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax, Vec4 color,
              Vec4 shape, float radialFill) {
    PushQuad(out, kind, min, max, uvMin, uvMax, color, color, shape, radialFill);
}

}  // namespace ui_quads

// The presses apply first, in canvas units, then the canvas scale and offset, and the y flip last.
// With scale 2, no offset or press and a screen 1080 high, (10, 20) becomes (20, 1040).
Vec2 UiListBuilder::Mapping::ToScreen(Vec2 canvasPoint) const {
    const Vec2 fromBottomLeft = (canvasPoint * pressScale + pressShift) * scale + offset;
    return {fromBottomLeft.x, screenHeight - fromBottomLeft.y};
}

void UiListBuilder::Mapping::Press(Vec2 centre, float factor) {
    // p -> outer(centre + (p - centre) * factor), kept as one scale and shift.
    pressShift += centre * (1.0f - factor) * pressScale;
    // This must follow the shift, which needs the scale of the outer presses alone. Pressing about
    // (100, 50) by 0.95 from rest gives shift (5, 2.5) and scale 0.95, so the centre maps to 95 +
    // 5 = 100 and stays put.
    pressScale *= factor;
}

// The y flip makes the canvas's upper edge the smaller pixel y, hence the crossed corners. The min
// and max keep the result ordered even for an inverted rect, so sizes taken from it are never
// negative.
UiListBuilder::PixelRect UiListBuilder::ToPixels(const engine::Rect& rect, const Mapping& mapping) const {
    const Vec2 a = mapping.ToScreen({rect.min.x, rect.max.y});
    const Vec2 b = mapping.ToScreen({rect.max.x, rect.min.y});
    return {glm::min(a, b), glm::max(a, b)};
}

void UiListBuilder::Build(const engine::Canvas& canvas, Vec2 screen, std::vector<UiVertex>& out,
                          std::vector<std::size_t>& blurs) {
    // DrawImage reaches the blur list through this pointer, so it is set before the walk. Neither
    // list is cleared here: quads are appended, and blur indices count from the start of the whole
    // vertex list.
    blurs_ = &blurs;
    Mapping mapping;
    mapping.scale = canvas.ScaleFactor(screen);
    mapping.offset = canvas.Offset(screen);
    mapping.screenHeight = screen.y;
    if (mapping.scale <= 0.0f) return;
    Visit(canvas.GetNode(), 1.0f, mapping, out);
}

// Components are gathered before anything is drawn, so their order on the node does not matter.
// Group alphas multiply, two groups of 0.5 giving 0.25, while for the other types the last enabled
// one wins. An inactive node hides its whole subtree, and a disabled button contributes neither
// press nor focus.
void UiListBuilder::Visit(const engine::Node& node, float alpha, Mapping mapping,
                          std::vector<UiVertex>& out) {
    if (!node.ActiveSelf() || node.Destroying()) return;
    const engine::RectTransform* rectTransform = nullptr;
    const engine::Image* image = nullptr;
    const engine::Label* label = nullptr;
    float pressed = 0.0f;
    bool focused = false;
    for (const auto& c : node.Components()) {
        if (!c->Enabled()) continue;
        if (auto* group = As<engine::CanvasGroup>(*c)) {
            alpha *= group->alpha;
        } else if (auto* rt = As<engine::RectTransform>(*c)) {
            rectTransform = rt;
        } else if (auto* im = As<engine::Image>(*c)) {
            image = im;
        } else if (auto* lb = As<engine::Label>(*c)) {
            label = lb;
        } else if (auto* button = As<engine::Button>(*c)) {
            pressed = button->PressDepth();
            focused = button->Focused();
        }
    }
    if (alpha <= 0.001f) return;
    // A node without a rect draws nothing itself, but its children are still visited below with
    // its alpha.
    if (rectTransform != nullptr) {
        const engine::Rect rect = rectTransform->WorldRect();
        // The press shrinks the button and what it carries about its centre.
        if (pressed != 0.0f) mapping.Press(rect.Center(), 1.0f - (1.0f - kPressScale) * pressed);
        if (image != nullptr) DrawImage(*image, rect, alpha, pressed, mapping, out);
        if (label != nullptr) DrawLabel(*label, rect, alpha, mapping, out);
    }
    for (std::size_t i = 0, n = node.ChildCount(); i < n; ++i) Visit(*node.Child(i), alpha, mapping, out);
    // The ring uses the already pressed mapping, so it shrinks with the button. Siblings visited
    // later can still paint over it.
    if (focused && rectTransform != nullptr)
        DrawFocusRing(image, rectTransform->WorldRect(), alpha, mapping, out);
}

// Two bands just outside the button, following its outline: a light one next to it and a deep
// ink one around that, so the ring reads on a pale panel, a dimmed backdrop and the level alike.
// Its width grows with the button, and it is drawn after what the button carries, never over it.
void UiListBuilder::DrawFocusRing(const engine::Image* image, const engine::Rect& rect, float alpha,
                                  const Mapping& mapping, std::vector<UiVertex>& out) {
    const SpriteStyle& style = StyleFor(image != nullptr ? image->sprite.name : std::string());
    const PixelRect px = ToPixels(rect, mapping);
    const Vec2 size = px.max - px.min;
    if (size.x <= 0.0f || size.y <= 0.0f) return;
    const float shortSide = std::min(size.x, size.y);
    // A button with a short side of 100 pixels gets a band of 5 and a gap of 3. The light ring
    // then covers 3 to 8 pixels outside the button and the ink ring 8 to 13.
    const float band = std::clamp(shortSide * 0.05f, 2.0f, 8.0f);
    const float gap = band * 0.6f;
    float radius = style.radius < 0.0f ? size.y * 0.5f : mapping.Length(style.radius);
    if (style.kind == SpriteKind::RoundButton) radius = shortSide * 0.5f;
    radius = std::max(radius, shortSide * 0.3f);  // a text link still gets a soft outline
    const Vec4 light(1.0f, 0.99f, 0.94f, 0.95f * alpha);
    const Vec4 ink(0.13f, 0.16f, 0.36f, 0.95f * alpha);
    const Vec2 inner = Vec2(gap + band);
    const Vec2 outer = inner + Vec2(band);
    // Ring draws inward from the rectangle it is given, so each rectangle is grown to the band's
    // outer edge. The radius grows by the same amount, which keeps the curves concentric with the
    // button's corners.
    ui_quads::Ring(out, px.min - outer, px.max + outer, radius + outer.x, band, ink);
    ui_quads::Ring(out, px.min - inner, px.max + inner, radius + inner.x, band, light);
}

void UiListBuilder::DrawIcon(const std::string& name, PixelRect rect, Vec4 tint, float radialFill,
                             std::vector<UiVertex>& out) {
    const IconRect* icon = icons_.Find(name);
    if (icon == nullptr) {
        // An icon the atlas lacks still shows where it would be.
        ui_quads::RoundRect(out, rect.min, rect.max, 8.0f, 1.0f, Faded({1.0f, 0.3f, 0.6f, 1.0f}, tint.a),
                            Faded({1.0f, 0.3f, 0.6f, 1.0f}, tint.a));
        return;
    }
    // Keep the icon's aspect inside the rect.
    Vec2 size = rect.max - rect.min;
    const Vec2 centre = (rect.min + rect.max) * 0.5f;
    const float aspect = icon->aspect > 0.0f ? icon->aspect : 1.0f;
    // Only the side that is too long shrinks: a square icon in 200 by 100 becomes 100 by 100, and
    // an icon of aspect 2 in 100 by 100 becomes 100 by 50. The division needs a height above zero,
    // which DrawImage ensures by returning early on empty rectangles.
    if (size.x / size.y > aspect) {
        size.x = size.y * aspect;
    } else {
        size.y = size.x / aspect;
    }
    ui_quads::Textured(out, UiKind::Icon, centre - size * 0.5f, centre + size * 0.5f, icon->uvMin,
                       icon->uvMax, tint, Vec4(0.0f), radialFill);
}

void UiListBuilder::DrawImage(const engine::Image& image, const engine::Rect& rect, float alpha,
                              float pressed, const Mapping& mapping, std::vector<UiVertex>& out) {
    const SpriteStyle& style = StyleFor(image.sprite.name);
    const Vec4 tint = Faded(image.color, alpha);
    // Only a flat shape may be skipped when its tint is transparent. A backdrop with a clear
    // colour must go on, because it still has to record its blur.
    if (tint.a <= 0.001f && style.kind == SpriteKind::Flat) return;
    PixelRect px = ToPixels(rect, mapping);
    const float fill =
        image.type == engine::Image::Type::Filled ? std::clamp(image.fillAmount, 0.0f, 1.0f) : 1.0f;
    float radialFill = -1.0f;
    if (fill < 1.0f) {
        switch (image.fillMethod) {
            case engine::Image::FillMethod::Horizontal:
                // The left edge stays, so 200 pixels at 0.25 become 50. A bar is left whole
                // because it needs its full width for the groove and shortens its own fill further
                // down.
                if (style.kind != SpriteKind::Bar) px.max.x = px.min.x + (px.max.x - px.min.x) * fill;
                break;
            case engine::Image::FillMethod::Vertical:
                // Pixel y grows downwards, so moving the minimum keeps the lower edge in place and
                // the image fills from the bottom up.
                px.min.y = px.max.y - (px.max.y - px.min.y) * fill;
                break;
            case engine::Image::FillMethod::Radial360:
                radialFill = fill;
                break;
        }
        if (fill <= 0.0f) return;
    }
    const Vec2 size = px.max - px.min;
    if (size.x <= 0.0f || size.y <= 0.0f) return;
    // Taken after the fill has cut the rectangle, so a half-height radius follows the height that
    // is left.
    const float radius = style.radius < 0.0f ? size.y * 0.5f : mapping.Length(style.radius);
    const auto mul = [&tint](Vec4 c) { return c * tint; };

    switch (style.kind) {
        case SpriteKind::Backdrop:
            // What lies beneath is blurred first, then dimmed by the image's colour.
            if (blurs_ != nullptr && (blurs_->empty() || blurs_->back() != out.size()))
                blurs_->push_back(out.size());
            // The blur index was taken before this quad is added, so the dimming is not blurred
            // itself: with 120 vertices in the list, 120 is recorded and the quad takes 120 to
            // 123.
            ui_quads::Flat(out, px.min, px.max, tint, tint);
            break;
        case SpriteKind::Flat:
            ui_quads::Textured(out, UiKind::Flat, px.min, px.max, Vec2(0.0f), Vec2(0.0f), mul(style.top),
                               Vec4(0.0f), radialFill);
            break;
        case SpriteKind::Panel: {
            const float lift = std::max(6.0f, size.y * 0.012f);
            const Vec4 shadow(0.10f, 0.12f, 0.28f, 0.30f * tint.a);
            ui_quads::RoundRect(out, px.min + Vec2(0.0f, lift), px.max + Vec2(0.0f, lift * 1.6f), radius,
                                lift * 3.5f, shadow, shadow);
            ui_quads::RoundRect(out, px.min, px.max, radius, 1.0f, mul(style.base), mul(style.base));
            const float rim = std::max(2.0f, mapping.Length(7.0f));
            // The body leaves the rim showing on all sides. On a small radius the subtraction can
            // go below zero, which RoundRect clamps to square corners.
            ui_quads::RoundRect(out, px.min + Vec2(rim), px.max - Vec2(rim), radius - rim, 1.0f,
                                mul(style.top), mul(style.bottom));
            break;
        }
        case SpriteKind::Band:
            // Only the lower corners round: the band runs on past the top of its rect.
            ui_quads::RoundRect(out, px.min - Vec2(0.0f, radius), px.max, radius, 1.0f, mul(style.top),
                                mul(style.bottom));
            break;
        case SpriteKind::Pill:
        case SpriteKind::RoundButton: {
            const float r = style.kind == SpriteKind::RoundButton ? std::min(size.x, size.y) * 0.5f : radius;
            const float depth = size.y * 0.1f;
            // For a height of 100, depth is 10 and a full press sinks the body by 7: it spans 0 to
            // 90 at rest and 7 to 97 when held, leaving 3 pixels of base below. A depth below zero
            // lifts it, by 2.1 pixels at most.
            const float sink = std::clamp(pressed, -0.3f, 1.0f) * depth * 0.7f;
            const Vec4 shadow(0.08f, 0.10f, 0.25f, 0.22f * tint.a);
            ui_quads::RoundRect(out, px.min + Vec2(0.0f, depth), px.max + Vec2(0.0f, depth * 0.8f), r,
                                depth * 1.6f, shadow, shadow);
            ui_quads::RoundRect(out, px.min + Vec2(0.0f, depth * 0.5f), px.max, r, 1.0f, mul(style.base),
                                mul(style.base));
            const Vec2 bodyMin = px.min + Vec2(0.0f, sink);
            const Vec2 bodyMax = px.max - Vec2(0.0f, depth - sink);
            ui_quads::RoundRect(out, bodyMin, bodyMax, r, 1.0f, mul(style.top), mul(style.bottom));
            // A soft gloss along the upper half catches the light from above.
            const float inset = std::min(r * 0.45f, (bodyMax.x - bodyMin.x) * 0.2f);
            const Vec4 gloss(1.0f, 1.0f, 1.0f, 0.30f * tint.a);
            // White with zero alpha, so that the gloss fades out without its colour drifting
            // towards black.
            const Vec4 clear(1.0f, 1.0f, 1.0f, 0.0f);
            const float bodyHeight = bodyMax.y - bodyMin.y;
            ui_quads::RoundRect(out, bodyMin + Vec2(inset, bodyHeight * 0.08f),
                                Vec2(bodyMax.x - inset, bodyMin.y + bodyHeight * 0.5f), bodyHeight * 0.25f,
                                1.5f, gloss, clear);
            if (!style.icon.empty()) {
                // Centred on the body, not on the whole rectangle, so the icon sinks with it. It
                // takes only the tint's alpha and stays white whatever the image's colour.
                const Vec2 centre = (bodyMin + bodyMax) * 0.5f;
                const Vec2 half = Vec2(std::min(bodyMax.x - bodyMin.x, bodyHeight) * 0.3f);
                DrawIcon(style.icon, {centre - half, centre + half}, Vec4(1.0f, 1.0f, 1.0f, tint.a), -1.0f,
                         out);
            }
            break;
        }
        case SpriteKind::Bar: {
            // The groove first, then the fill. A bar keeps its round ends at every fill: it shortens,
            // and fades in over its first height.
            ui_quads::RoundRect(out, px.min, px.max, radius, 1.0f, Faded(style.base, tint.a),
                                Faded(style.base, tint.a));
            const float full = size.x;
            // A bar of 200 by 20 at fill 0.05 would be 10 wide, too short for its round ends, so
            // it is drawn 20 wide at half opacity. From fill 0.1 on it is opaque and its width
            // follows the fill.
            const float width = std::max(size.y, full * fill);
            const float fade = std::clamp(full * fill / size.y, 0.0f, 1.0f);
            const Vec2 max(px.min.x + width, px.max.y);
            ui_quads::RoundRect(out, px.min, max, radius, 1.0f, Faded(mul(style.top), fade),
                                Faded(mul(style.bottom), fade));
            const Vec4 gloss(1.0f, 1.0f, 1.0f, 0.35f * tint.a * fade);
            ui_quads::RoundRect(out, px.min + Vec2(size.y * 0.3f, size.y * 0.14f),
                                Vec2(max.x - size.y * 0.3f, px.min.y + size.y * 0.42f), size.y * 0.14f, 1.0f,
                                gloss, gloss);
            break;
        }
        case SpriteKind::Track:
            ui_quads::RoundRect(out, px.min, px.max, radius, 1.0f, mul(style.top), mul(style.bottom));
            break;
        case SpriteKind::Icon:
            DrawIcon(style.icon, px, tint, radialFill, out);
            break;
        case SpriteKind::CubeTile: {
            // A square face lit from above on its darker bevel, with the mark in the arrow colour.
            static const MaterialLook kDefaultLook;
            const MaterialLook& look =
                palette_ != nullptr ? palette_->Material(CubeTileMaterial(image.sprite.name)) : kDefaultLook;
            const float side = std::min(size.x, size.y);
            const Vec2 centre = (px.min + px.max) * 0.5f;
            const Vec2 min = centre - Vec2(side * 0.5f);
            const Vec2 max = centre + Vec2(side * 0.5f);
            const float r = side * 0.2f;
            const float depth = side * 0.07f;
            const Vec4 shadow(0.08f, 0.10f, 0.25f, 0.22f * tint.a);
            ui_quads::RoundRect(out, min + Vec2(0.0f, depth), max + Vec2(0.0f, depth), r, depth * 1.6f,
                                shadow, shadow);
            ui_quads::RoundRect(out, min, max, r, 1.0f, mul(look.edge), mul(look.edge));
            const Vec4 lit = glm::mix(look.face, Vec4(1.0f), 0.22f);
            // On a side of 100 the depth is 7, so the edge colour shows 3.5 pixels at the top and
            // sides and 8.4 at the bottom, which reads as the bevel.
            ui_quads::RoundRect(out, min + Vec2(depth * 0.5f), max - Vec2(depth * 0.5f, depth * 1.2f),
                                r * 0.85f, 1.0f, mul(lit), mul(look.face));
            const Vec2 half(side * 0.28f);
            // The uneven insets put the face's centre 0.35 of the depth above the tile's centre,
            // and the mark is moved up by exactly that. If the insets change, this factor must
            // change too.
            const Vec2 markCentre = centre - Vec2(0.0f, depth * 0.35f);
            DrawIcon(style.icon, {markCentre - half, markCentre + half}, mul(look.arrow), -1.0f, out);
            break;
        }
    }
}

void UiListBuilder::DrawLabel(const engine::Label& label, const engine::Rect& rect, float alpha,
                              const Mapping& mapping, std::vector<UiVertex>& out) {
    if (label.text.empty()) return;
    TextBox box;
    box.rect = rect;
    box.fontSize = label.fontSize;
    box.h = label.horizontalAlignment;
    box.v = label.verticalAlignment;
    box.color = label.color;
    // The layout is done in canvas units with the unpressed rect, and the mapping is applied to
    // the finished quads. A press therefore scales the text without changing how it was laid out.
    const TextLayoutResult layout = LayoutText(glyphs_, label.text, box);
    const bool light = Luminance(label.color) > 0.6f;
    const float drop = mapping.Length(std::max(2.0f, layout.fontSize * 0.06f));
    // Light text gets a soft shadow below it, so it reads on any background.
    for (int pass = light ? 0 : 1; pass < 2; ++pass) {
        // The shadow pass covers every glyph before the text pass begins, so no shadow falls on a
        // neighbouring letter. Dark text starts at the second pass and gets no shadow.
        for (const GlyphQuad& q : layout.quads) {
            const Vec2 a = mapping.ToScreen({q.min.x, q.max.y});
            const Vec2 b = mapping.ToScreen({q.max.x, q.min.y});
            Vec4 color = Faded(q.color, alpha);
            Vec2 shift(0.0f);
            float weight = q.weight;
            if (pass == 0) {
                // The colour's alpha already includes the node's fade, so the shadow stays at 35
                // percent of the glyph's opacity while a popup fades in or out.
                color = Vec4(0.08f, 0.10f, 0.28f, 0.35f * color.a);
                shift = Vec2(0.0f, drop);
                weight += 0.04f;
            }
            ui_quads::Textured(out, UiKind::Glyph, a + shift, b + shift, q.uvMin, q.uvMax, color,
                               Vec4(weight, 0.0f, 0.0f, 0.0f));
        }
    }
}

}  // namespace unstack::render
