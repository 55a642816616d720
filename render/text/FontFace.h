#pragma once

#include <memory>
#include <string>
#include <vector>

#include "render/text/DistanceField.h"

namespace unstack::render {

// One face of a TrueType or OpenType font held in memory: its name, metrics, glyphs, kerning and
// outlines. Metrics are in font units; the caller scales them to its bake size.
class FontFace {
public:
    // Null with `error` set when `data` holds no face that can be read (a truncated or foreign
    // file); `fontFile` names it there. In a collection, the face named for simplified Chinese is
    // taken, else the first.
    static std::unique_ptr<FontFace> Open(std::vector<unsigned char> data, const std::string& fontFile,
                                          std::string& error);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    // The face's full name, ASCII only (that is all the face choice needs).
    const std::string& Name() const { return name_; }
    // Font units to pixels at `pixelsPerEm`.
    float ScaleForEm(float pixelsPerEm) const;
    void VerticalMetrics(int& ascent, int& descent, int& lineGap) const;

    int GlyphIndex(char32_t codepoint) const;  // 0, the undefined glyph, when the face lacks it
    // The stand-in for what the face lacks: its own replacement character, else '?', else the
    // undefined glyph; something with ink unless the undefined glyph has none either.
    int ReplacementGlyph() const;
    int Advance(int glyphIndex) const;
    int KernAdvance(int left, int right) const;  // by glyph index
    // The outline in bake pixels (y down) at `scale` pixels per font unit, curves flattened.
    std::vector<OutlineSegment> Outline(int glyphIndex, float scale) const;

private:
    struct Reader;

    FontFace();

    std::unique_ptr<Reader> reader_;
    std::string name_;
};

}  // namespace unstack::render
