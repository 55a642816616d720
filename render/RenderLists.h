#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "render/FrameLists.h"

namespace unstack::engine {
class Scene;
}

namespace unstack::render {

class GlyphAtlas;
class IconAtlas;
class Palette;
class SceneCollector;
class UiListBuilder;

// The CPU half of the renderer: the art it draws with (palette, icons, glyphs) and the render
// lists it builds from the scenes each frame. No GL here, so it runs and is measured headless.
class RenderLists {
public:
    struct Setup {
        std::string fontFile;     // the game's font (TrueType or OpenType)
        std::string paletteJson;  // the theme colours, as text
    };

    // Null with `error` set when the font or the palette cannot be read.
    static std::unique_ptr<RenderLists> Create(const Setup& setup, std::string& error);
    ~RenderLists();
    RenderLists(const RenderLists&) = delete;
    RenderLists& operator=(const RenderLists&) = delete;

    const FrameLists& Build(const std::vector<engine::Scene*>& scenes, engine::Vec2 screen);
    const FrameLists& Lists() const { return lists_; }

    const Palette& GetPalette() const { return *palette_; }
    const IconAtlas& Icons() const { return *icons_; }
    // The icon atlas's mip chain below the full image, halving down to one pixel: made here on the
    // CPU, since a software GL takes far longer to make it at start-up.
    const std::vector<std::vector<std::uint8_t>>& IconMips() const { return iconMips_; }
    GlyphAtlas& Glyphs() { return *glyphs_; }

private:
    RenderLists() = default;

    std::unique_ptr<Palette> palette_;
    std::unique_ptr<IconAtlas> icons_;
    std::unique_ptr<GlyphAtlas> glyphs_;
    std::unique_ptr<UiListBuilder> ui_;
    std::unique_ptr<SceneCollector> collector_;
    std::vector<std::vector<std::uint8_t>> iconMips_;
    FrameLists lists_;
};

}  // namespace unstack::render
