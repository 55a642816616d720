#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/math/Math.h"
#include "render/text/ShelfPacker.h"

namespace unstack::render {

class FontFace;

// One glyph as baked in the atlas. Metrics are in bake pixels with y up from the baseline.
// `bearing` is the offset from the pen (on the baseline) to the quad's bottom-left corner and
// `size` the quad's size; the quad covers the ink plus a margin of distance field, enough for the
// shader to thicken bold text and shadows. The atlas stores rows top-down, so `uvMin` is the
// texture corner at the quad's top-left and `uvMax` the one at its bottom-right.
struct Glyph {
    engine::Vec2 uvMin{0.0f};
    engine::Vec2 uvMax{0.0f};
    engine::Vec2 bearing{0.0f};
    engine::Vec2 size{0.0f};  // zero for blank glyphs (spaces): they advance and draw nothing
    float advance = 0.0f;
    bool missing = false;  // drawn with the replacement: the font lacks it, or the atlas was full

    bool Blank() const { return size.x <= 0.0f || size.y <= 0.0f; }
};

// A single-channel signed-distance atlas of the game's font, baked glyph by glyph on demand.
// A texel is 0.5 on the outline, rising inward and falling outward by 0.5 per Spread() pixels.
// No GL here: the renderer uploads Pixels() whenever TakeDirty() says so.
//
// An atlas can also be loaded already baked (SaveBaked's bytes, made at build time for a fixed
// character set): then it holds no font, bakes nothing, and draws any code point it lacks with
// the replacement glyph.
class GlyphAtlas {
public:
    struct Options {
        int initialSize = 1024;
        int maxSize = 2048;
        float bakeSize = 48.0f;  // pixels per em
    };

    // Null with `error` set when the file cannot be read or is neither a TrueType/OpenType font
    // nor a baked atlas (told apart by their first bytes; the options apply to a font only).
    // In a collection, the face named for simplified Chinese is taken, else the first.
    static std::unique_ptr<GlyphAtlas> Load(const std::string& fontFile, std::string& error);
    static std::unique_ptr<GlyphAtlas> Load(const std::string& fontFile, const Options& options,
                                            std::string& error);
    // A baked atlas from untrusted bytes; null with `error` saying why when they are not one.
    static std::unique_ptr<GlyphAtlas> LoadBaked(std::span<const std::uint8_t> bytes, std::string& error);
    // Packs bytes into one zlib stream.
    using Deflate = std::function<std::vector<std::uint8_t>(std::span<const std::uint8_t>)>;
    // The atlas as it stands, for LoadBaked: every glyph got so far that the font has, its
    // pixels, the metrics, and the kerning between those glyphs. Packed by `deflate` when given
    // (the build's baker brings zlib), else stored as it is.
    std::vector<std::uint8_t> SaveBaked(const Deflate& deflate = {});
    // False when loaded from baked bytes.
    bool HasFont() const { return font_ != nullptr; }
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    // Bakes on first use. A code point the font lacks is reported once and drawn with the
    // replacement glyph; so is every new glyph once the atlas is full at its largest size.
    // Control characters and zero-width marks come back blank with no advance. The reference stays
    // valid for the atlas's life; its uv changes when the atlas grows.
    const Glyph& Get(char32_t codepoint);
    // Bakes every code point of the text now, so that no frame has to.
    void Prewarm(std::string_view utf8);

    float BakeSize() const { return bakeSize_; }  // pixels per em
    float Spread() const { return spread_; }      // pixels from the outline to 0 or 1
    float Ascent() const { return ascent_; }
    float Descent() const { return descent_; }  // below the baseline: negative
    float LineGap() const { return lineGap_; }
    // The pair's adjustment to the advance, bake pixels (0 when the font lacks either).
    float Kerning(char32_t left, char32_t right);

    std::string_view FaceName() const { return faceName_; }

    int Size() const { return size_; }
    const std::uint8_t* Pixels() const { return pixels_.data(); }
    // True once after glyphs were added or the atlas grew.
    bool TakeDirty();
    // Counts every change of the pixels. Baked glyphs keep their uv until Size() changes, so a
    // cached layout goes stale only then.
    std::uint64_t Generation() const { return generation_; }

private:
    struct Baked {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // the quad in atlas pixels, rows top-down
        engine::Vec2 bearing{0.0f};
        engine::Vec2 size{0.0f};
        bool blank = true;
    };
    struct Slot {
        Glyph glyph;
        int glyphIndex = 0;
    };

    GlyphAtlas() = default;
    static std::unique_ptr<GlyphAtlas> LoadFont(std::vector<unsigned char> data, const std::string& fontFile,
                                                const Options& options, std::string& error);
    const Glyph& Add(char32_t codepoint);
    Slot SlotOf(int glyphIndex, const Baked& baked) const;
    const Baked* BakeGlyph(int glyphIndex);
    bool Place(int width, int height, int& x, int& y);
    bool Grow();
    void SetUv(Glyph& glyph, const Baked& baked) const;

    std::unique_ptr<FontFace> font_;
    std::string faceName_;
    float bakeSize_ = 48.0f;
    float spread_ = 8.0f;
    int padding_ = 6;     // pixels of field kept around the ink in a cell
    int quadMargin_ = 4;  // of which this many lie inside the quad
    float scale_ = 1.0f;  // font units to bake pixels
    float ascent_ = 0.0f, descent_ = 0.0f, lineGap_ = 0.0f;

    std::unordered_map<int, Baked> baked_;  // by glyph index: code points sharing a glyph share pixels
    std::unordered_map<char32_t, Slot> glyphs_;
    std::array<const Glyph*, 128> ascii_{};
    std::unordered_map<std::uint64_t, float> kerning_;
    int replacementIndex_ = 0;
    bool warnedFull_ = false;

    std::vector<std::uint8_t> pixels_;
    ShelfPacker packer_;
    int size_ = 0;
    int maxSize_ = 0;
    bool dirty_ = false;
    std::uint64_t generation_ = 0;
};

}  // namespace unstack::render
