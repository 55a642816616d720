#pragma once

#include <string_view>
#include <vector>

#include "engine/math/Math.h"
#include "engine/ui/Label.h"
#include "engine/ui/Rect.h"

namespace unstack::render {

class GlyphAtlas;

// One glyph to draw, in canvas units (y up). uvMin is the atlas corner at the quad's top-left
// (min.x, max.y), uvMax the one at its bottom-right. `weight` lowers the shader's edge threshold
// to thicken the glyph: 0 for regular text, more for bold.
struct GlyphQuad {
    engine::Vec2 min{0.0f};
    engine::Vec2 max{0.0f};
    engine::Vec2 uvMin{0.0f};
    engine::Vec2 uvMax{0.0f};
    engine::Vec4 color{1.0f};
    float weight = 0.0f;
};

struct TextBox {
    engine::Rect rect;
    float fontSize = 36.0f;  // the em, canvas units
    engine::Label::HorizontalAlignment h = engine::Label::HorizontalAlignment::Center;
    engine::Label::VerticalAlignment v = engine::Label::VerticalAlignment::Middle;
    engine::Vec4 color{1.0f};
};

struct TextLayoutResult {
    std::vector<GlyphQuad> quads;
    // The laid-out block: the lines' advances across, the first line's ascent to the last one's
    // descent up and down. The font's ascent and descent leave room above and below the glyphs, so
    // this may reach past the box when the glyphs themselves fit.
    engine::Rect bounds;
    float fontSize = 0.0f;  // the size used, after shrinking to fit
};

// Lays out a label's text in its box. Tags: <color=#RRGGBB> and <color=#RRGGBBAA> (the alpha of
// the box's colour still applies), <b>, <size=N> (canvas units), each closed by its </...>; they
// nest, and one that is malformed, unknown or closes nothing is drawn as the text it is.
// Lines break at '\n', wrap at spaces and around CJK characters, and the size shrinks in steps,
// to no less than 40 % of the one asked, until every line is as narrow as the box and the glyphs
// of the block are as tall as it; a word breaks by character only when even that does not fit
// it, and at the smallest size what still does not fit is left out. So no quad ever lies outside
// the box. The block's ascent-to-descent extent is what aligns, nudged in if a quad would cross
// an edge. Digits take the width of the widest one.
// Pure given the atlas (it may bake glyphs it has not seen; Generation() then changes).
TextLayoutResult LayoutText(GlyphAtlas& atlas, std::string_view text, const TextBox& box);

}  // namespace unstack::render
