#pragma once

#include <vector>

#include "engine/ui/Rect.h"
#include "render/FrameLists.h"
#include "render/ui/SpriteStyles.h"

namespace unstack::engine {
class Canvas;
class Image;
class Label;
class Node;
}  // namespace unstack::engine

namespace unstack::render {

class GlyphAtlas;
class IconAtlas;
class Palette;

// Lays a canvas out into UI quads in screen pixels, in draw order: a parent before its children,
// siblings in order. Canvas-group alpha multiplies down the tree; a held button and everything on
// it shrink a little about the button's centre, and a pill's body sinks onto its base.
class UiListBuilder {
public:
    UiListBuilder(const IconAtlas& icons, GlyphAtlas& glyphs) : icons_(icons), glyphs_(glyphs) {}
    // The theme colours cube tiles take; without a palette they draw in the default look.
    void SetPalette(const Palette* palette) { palette_ = palette; }

    // `blurs` receives the vertex index of every blurred backdrop, where the picture drawn so far
    // is blurred before the quads that follow.
    void Build(const engine::Canvas& canvas, engine::Vec2 screen, std::vector<UiVertex>& out,
               std::vector<std::size_t>& blurs);

private:
    // Canvas units (y up) to screen pixels (y down), through the presses above the node.
    struct Mapping {
        float scale = 1.0f;
        engine::Vec2 offset{0.0f};
        float screenHeight = 0.0f;
        // The presses above the node, as canvas point * pressScale + pressShift.
        float pressScale = 1.0f;
        engine::Vec2 pressShift{0.0f};

        engine::Vec2 ToScreen(engine::Vec2 canvasPoint) const;
        float Length(float canvasLength) const { return canvasLength * scale * pressScale; }
        // Shrinks what follows about `centre` (canvas units).
        void Press(engine::Vec2 centre, float factor);
    };
    struct PixelRect {
        engine::Vec2 min, max;  // top-left and bottom-right
    };

    void Visit(const engine::Node& node, float alpha, Mapping mapping, std::vector<UiVertex>& out);
    // `pressed` is the button's press depth: 0 at rest, 1 held, a little past 0 as it springs back.
    void DrawImage(const engine::Image& image, const engine::Rect& rect, float alpha, float pressed,
                   const Mapping& mapping, std::vector<UiVertex>& out);
    void DrawFocusRing(const engine::Image* image, const engine::Rect& rect, float alpha,
                       const Mapping& mapping, std::vector<UiVertex>& out);
    void DrawLabel(const engine::Label& label, const engine::Rect& rect, float alpha, const Mapping& mapping,
                   std::vector<UiVertex>& out);
    void DrawIcon(const std::string& name, PixelRect rect, engine::Vec4 tint, float radialFill,
                  std::vector<UiVertex>& out);

    PixelRect ToPixels(const engine::Rect& rect, const Mapping& mapping) const;

    const IconAtlas& icons_;
    GlyphAtlas& glyphs_;
    const Palette* palette_ = nullptr;
    std::vector<std::size_t>* blurs_ = nullptr;
};

// The quads themselves, shared with anything else that draws UI-like shapes.
namespace ui_quads {
void Flat(std::vector<UiVertex>& out, engine::Vec2 min, engine::Vec2 max, engine::Vec4 top,
          engine::Vec4 bottom);
// A rounded rectangle with a soft edge of `soft` pixels (1 for a crisp, anti-aliased edge).
void RoundRect(std::vector<UiVertex>& out, engine::Vec2 min, engine::Vec2 max, float radius, float soft,
               engine::Vec4 top, engine::Vec4 bottom);
// The edge band `width` pixels wide, inward from the rounded rectangle min..max.
void Ring(std::vector<UiVertex>& out, engine::Vec2 min, engine::Vec2 max, float radius, float width,
          engine::Vec4 color);
void Textured(std::vector<UiVertex>& out, UiKind kind, engine::Vec2 min, engine::Vec2 max, engine::Vec2 uvMin,
              engine::Vec2 uvMax, engine::Vec4 color, engine::Vec4 shape = engine::Vec4(0.0f),
              float radialFill = -1.0f);
}  // namespace ui_quads

}  // namespace unstack::render
