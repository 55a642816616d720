/*
 * Opens a font through stb_truetype and answers questions about a single face of it. Open checks
 * the bytes before the library parses them, picks a face, and keeps the bytes together with the
 * parsed info; the other methods query that info. Outline turns the library's lines and curves
 * into the straight segments that FieldOf measures.
 */
#include "render/text/FontFace.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

#include "render/text/Utf8.h"

namespace unstack::render {

using engine::Vec2;

// The parsed info points into data, so the bytes must stay alive and unchanged as long as info is
// used.
struct FontFace::Reader {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
};

namespace {

constexpr float kFlatness = 0.03f;  // largest distance (px) of a flattened curve from the true one

// Font files store their numbers high byte first.
std::uint32_t ReadU32(const unsigned char* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}
std::uint16_t ReadU16(const unsigned char* p) {
    return static_cast<std::uint16_t>((p[0] << 8) | p[1]);
}

// stb_truetype trusts the file; check that the face's table directory and tables lie inside it,
// so a truncated or foreign file is refused rather than read past its end.
bool TablesInside(const std::vector<unsigned char>& data, std::size_t offset) {
    const std::size_t size = data.size();
    // A table directory has a 12-byte header followed by 16-byte records. The size is tested by
    // subtraction and division, so a large offset or count can't wrap the arithmetic.
    if (offset > size || size - offset < 12) return false;
    const std::size_t tables = ReadU16(&data[offset + 4]);
    if ((size - offset - 12) / 16 < tables) return false;
    for (std::size_t i = 0; i < tables; ++i) {
        const unsigned char* record = &data[offset + 12 + 16 * i];
        // Table offsets count from the start of the whole file, not from the face, so they are
        // checked against the full size.
        const std::size_t start = ReadU32(record + 8);
        const std::size_t length = ReadU32(record + 12);
        if (start > size || length > size - start) return false;
    }
    return true;
}

// The face's full name from the name table, ASCII only.
std::string NameOf(const stbtt_fontinfo& font) {
    std::string name;
    int length = 0;
    if (const char* text = stbtt_GetFontNameString(&font, &length, STBTT_PLATFORM_ID_MICROSOFT,
                                                   STBTT_MS_EID_UNICODE_BMP, STBTT_MS_LANG_ENGLISH, 4)) {
        // Microsoft names are big-endian UTF-16. A unit is kept if its high byte is zero and its
        // low byte is below 0x80; the others are dropped, and an odd last byte is ignored.
        for (int i = 0; i + 1 < length; i += 2) {
            if (text[i] == 0 && static_cast<unsigned char>(text[i + 1]) < 0x80) name.push_back(text[i + 1]);
        }
    } else if (const char* mac = stbtt_GetFontNameString(&font, &length, STBTT_PLATFORM_ID_MAC,
                                                         STBTT_MAC_EID_ROMAN, STBTT_MAC_LANG_ENGLISH, 4)) {
        name.assign(mac, static_cast<std::size_t>(length));
    }
    return name;
}

// Looks for SC as a whole word between spaces, hyphens and underscores: "Sample Sans SC" matches,
// "Sample Script" and "SampleSC" don't.
bool NamesSimplifiedChinese(std::string_view name) {
    std::size_t pos = 0;
    while (pos < name.size()) {
        // For the last word find_first_of gives npos, which the min turns into the end of the
        // name.
        const std::size_t end = std::min(name.find_first_of(" -_", pos), name.size());
        if (name.substr(pos, end - pos) == "SC") return true;
        pos = end + 1;
    }
    return false;
}

}  // namespace

// Defined here, where Reader is complete, because the unique_ptr to it must be able to delete it.
FontFace::FontFace() = default;
FontFace::~FontFace() = default;

std::unique_ptr<FontFace> FontFace::Open(std::vector<unsigned char> bytes, const std::string& fontFile,
                                         std::string& error) {
    std::unique_ptr<FontFace> face(new FontFace());
    face->reader_ = std::make_unique<Reader>();
    // The bytes move to their final home before any info is initialised from them.
    face->reader_->data = std::move(bytes);
    const std::vector<unsigned char>& data = face->reader_->data;
    const bool collection = data.size() >= 12 && std::equal(data.begin(), data.begin() + 4, "ttcf");
    int faces = data.size() >= 12 ? stbtt_GetNumberOfFonts(data.data()) : 0;
    // A collection lists a 4-byte offset per face after its 12-byte header. If the claimed count
    // doesn't fit in the file, no face is read. The max keeps a negative count from becoming huge
    // in the cast.
    if (collection && (data.size() - 12) / 4 < static_cast<std::size_t>(std::max(faces, 0))) faces = 0;
    if (faces <= 0) {
        error = fontFile + " is not a TrueType or OpenType font";
        return nullptr;
    }

    int chosen = -1;
    for (int index = 0; index < faces; ++index) {
        const int offset = stbtt_GetFontOffsetForIndex(data.data(), index);
        stbtt_fontinfo info{};
        // The order matters: TablesInside must pass before stbtt_InitFont follows the table
        // offsets. A face that fails is skipped, so one bad face doesn't rule out the rest of a
        // collection.
        if (offset < 0 || !TablesInside(data, static_cast<std::size_t>(offset)) ||
            !stbtt_InitFont(&info, data.data(), offset)) {
            continue;
        }
        const std::string name = NameOf(info);
        // The first readable face is taken provisionally; a later one named SC replaces it and
        // ends the search.
        if (chosen < 0 || NamesSimplifiedChinese(name)) {
            chosen = index;
            face->reader_->info = info;
            face->name_ = name;
        }
        if (NamesSimplifiedChinese(name)) break;
    }
    if (chosen < 0) {
        error = fontFile + " is not a TrueType or OpenType font";
        return nullptr;
    }
    return face;
}

float FontFace::ScaleForEm(float pixelsPerEm) const {
    return stbtt_ScaleForMappingEmToPixels(&reader_->info, pixelsPerEm);
}

void FontFace::VerticalMetrics(int& ascent, int& descent, int& lineGap) const {
    stbtt_GetFontVMetrics(&reader_->info, &ascent, &descent, &lineGap);
}

int FontFace::GlyphIndex(char32_t codepoint) const {
    return stbtt_FindGlyphIndex(&reader_->info, static_cast<int>(codepoint));
}

int FontFace::ReplacementGlyph() const {
    for (char32_t codepoint : {kReplacementCharacter, char32_t{'?'}}) {
        // Index 0 means the face lacks the character, and a mapped glyph without ink would show
        // nothing, so both move on to the next candidate.
        const int index = GlyphIndex(codepoint);
        if (index != 0 && !stbtt_IsGlyphEmpty(&reader_->info, index)) return index;
    }
    return 0;
}

int FontFace::Advance(int glyphIndex) const {
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&reader_->info, glyphIndex, &advance, &bearing);
    return advance;
}

int FontFace::KernAdvance(int left, int right) const {
    return stbtt_GetGlyphKernAdvance(&reader_->info, left, right);
}

std::vector<OutlineSegment> FontFace::Outline(int glyphIndex, float scale) const {
    const stbtt_fontinfo& font = reader_->info;
    std::vector<OutlineSegment> segments;
    stbtt_vertex* vertices = nullptr;
    const int count = stbtt_GetGlyphShape(&font, glyphIndex, &vertices);
    const auto at = [scale](int x, int y) {
        // Font units have y up, the bitmap y down, so y changes sign here.
        return Vec2(static_cast<float>(x) * scale, -static_cast<float>(y) * scale);
    };
    const auto add = [&](Vec2 a, Vec2 b) {
        // Drops zero-length pieces, for which FieldOf would divide by zero.
        if (a != b) segments.push_back({a, b});
    };
    // Splitting a curve into n equal steps divides its chord error by n squared, so n is the root
    // of bend over the tolerance. A bend of 1 px gives sqrt(1 / 0.03) = 5.8, so 6 steps and an
    // error of about 0.028 px. The cap of 64 bounds the work on very large curves.
    const auto steps = [](float bend) {
        return std::clamp(static_cast<int>(std::ceil(std::sqrt(bend / kFlatness))), 1, 64);
    };
    Vec2 start(0.0f), pen(0.0f);
    bool open = false;
    for (int i = 0; i < count; ++i) {
        const stbtt_vertex& v = vertices[i];
        const Vec2 to = at(v.x, v.y);
        switch (v.type) {
            case STBTT_vmove:
                // A new contour begins, so the previous one is closed first; the winding count
                // needs closed loops.
                if (open) add(pen, start);
                start = pen = to;
                open = true;
                break;
            case STBTT_vline:
                add(pen, to);
                pen = to;
                break;
            case STBTT_vcurve: {
                const Vec2 c = at(v.cx, v.cy);
                // The error of a single chord across a quadratic is at most a quarter of this
                // second difference.
                const int n = steps(glm::length(pen - 2.0f * c + to) * 0.25f);
                Vec2 previous = pen;
                for (int k = 1; k <= n; ++k) {
                    const float t = static_cast<float>(k) / static_cast<float>(n);
                    const float u = 1.0f - t;
                    const Vec2 p = u * u * pen + 2.0f * u * t * c + t * t * to;
                    add(previous, p);
                    previous = p;
                }
                // The pen moves only after the loop, since the points above are computed from the
                // curve's start.
                pen = to;
                break;
            }
            case STBTT_vcubic: {
                const Vec2 c1 = at(v.cx, v.cy);
                const Vec2 c2 = at(v.cx1, v.cy1);
                const float bend =
                    std::max(glm::length(pen - 2.0f * c1 + c2), glm::length(c1 - 2.0f * c2 + to));
                // For a cubic, three quarters of the larger second difference bounds the error of
                // a single chord.
                const int n = steps(bend * 0.75f);
                Vec2 previous = pen;
                for (int k = 1; k <= n; ++k) {
                    const float t = static_cast<float>(k) / static_cast<float>(n);
                    const float u = 1.0f - t;
                    const Vec2 p =
                        u * u * u * pen + 3.0f * u * u * t * c1 + 3.0f * u * t * t * c2 + t * t * t * to;
                    add(previous, p);
                    previous = p;
                }
                pen = to;
                break;
            }
            default:
                break;
        }
    }
    // No move follows the last contour, so it is closed here.
    if (open) add(pen, start);
    stbtt_FreeShape(&font, vertices);
    return segments;
}

}  // namespace unstack::render
