/*
 * Turns a font file, or an atlas baked earlier, into one square single-channel texture of signed
 * distance fields, plus the metrics needed to place and kern glyphs. Load picks the path by the
 * leading bytes. With a font, Get looks a code point up and Add bakes it on first use: outline,
 * distance field, a place on a shelf, then texture coordinates. With a baked atlas, LoadBaked
 * fills the same tables and nothing is baked later. The replacement glyph must exist before the
 * first Get, because whatever cannot be drawn copies it. Growing the atlas rewrites stored texture
 * coordinates in place and raises generation_ and the dirty flag.
 */
#include "render/text/GlyphAtlas.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

// Only its zlib decoder is used, for a baked atlas: kept to this file so that nothing clashes with
// another copy of it in the program.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#define STBI_NO_FAILURE_STRINGS
#define STBI_NO_THREAD_LOCALS
#include <stb_image.h>

#include "engine/core/Log.h"
#include "render/text/Utf8.h"

namespace unstack::render {

using engine::Vec2;

// The parsed info points into data, so the two live and die together, and data must not be resized
// once a face has been initialised from it.
struct GlyphAtlas::Font {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
};

namespace {

// LoadFont clamps the requested bake size into this range, while LoadBaked refuses a file whose
// bake size lies outside it.
constexpr float kSmallestBake = 8.0f;
constexpr float kLargestBake = 256.0f;
// The field's extents in pixels at this bake size; at others they scale with it, so that in ems
// the field, the quads and the weights that thicken text stay the same at every bake size.
constexpr float kReferenceBake = 48.0f;
constexpr int kSpread = 6;          // distance (px) from the outline to a texel of 0 or 255
// The cell keeps more field than the quad shows: at the reference size the quad is inset by 6 - 4
// = 2 texels, so filtering at the quad's edge still reads this glyph's own field.
constexpr int kPadding = 6;         // field kept around the ink in a cell
constexpr int kQuadMargin = 4;      // field inside the quad: room for bold, shadows and the edge's smoothing
constexpr int kGutter = 1;          // between cells
constexpr float kFlatness = 0.03f;  // largest distance (px) of a flattened curve from the true one
// Past any real font: such a file is refused rather than read into memory.
constexpr std::uintmax_t kLargestFont = std::uintmax_t{256} << 20;

// Font files are big-endian, so the first byte is the highest. The caller must have checked that
// four bytes are there.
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
    // Comparing offset with size first keeps the subtraction from wrapping. The 12 bytes are the
    // face's header, which holds the table count at offset 4.
    if (offset > size || size - offset < 12) return false;
    const std::size_t tables = ReadU16(&data[offset + 4]);
    // Dividing the room rather than multiplying the count avoids overflow. With 100 bytes at
    // offset 0 there is room for (100 - 12) / 16 = 5 records, so a count of 6 is refused.
    if ((size - offset - 12) / 16 < tables) return false;
    for (std::size_t i = 0; i < tables; ++i) {
        const unsigned char* record = &data[offset + 12 + 16 * i];
        // Table positions count from the start of the file, not from the face, so in a collection
        // they are checked against the whole size.
        const std::size_t start = ReadU32(record + 8);
        const std::size_t length = ReadU32(record + 12);
        // Written as a subtraction because start + length could overflow where size_t has 32 bits.
        if (start > size || length > size - start) return false;
    }
    return true;
}

// The face's full name from the name table, ASCII only (that is all the face choice needs).
std::string NameOf(const stbtt_fontinfo& font) {
    // Tries the Microsoft English name first, then the Macintosh one; a font with neither gives an
    // empty name, which is still a usable face.
    std::string name;
    int length = 0;
    if (const char* text = stbtt_GetFontNameString(&font, &length, STBTT_PLATFORM_ID_MICROSOFT,
                                                   STBTT_MS_EID_UNICODE_BMP, STBTT_MS_LANG_ENGLISH, 4)) {
        // This name is UTF-16 with the high byte first, so an ASCII character is a zero followed
        // by its code. Other characters are dropped, and the i + 1 test ignores an odd last byte.
        for (int i = 0; i + 1 < length; i += 2) {
            if (text[i] == 0 && static_cast<unsigned char>(text[i + 1]) < 0x80) name.push_back(text[i + 1]);
        }
    } else if (const char* mac = stbtt_GetFontNameString(&font, &length, STBTT_PLATFORM_ID_MAC,
                                                         STBTT_MAC_EID_ROMAN, STBTT_MAC_LANG_ENGLISH, 4)) {
        name.assign(mac, static_cast<std::size_t>(length));
    }
    return name;
}

// Looks for SC as a whole word between spaces, hyphens or underscores: "Sans SC Bold" matches,
// "Script" and "SCBold" do not. The comparison is case-sensitive.
bool NamesSimplifiedChinese(std::string_view name) {
    std::size_t pos = 0;
    while (pos < name.size()) {
        // With no separator left, npos is brought down to the name's end, so the last word is
        // tested too and the loop then stops.
        const std::size_t end = std::min(name.find_first_of(" -_", pos), name.size());
        if (name.substr(pos, end - pos) == "SC") return true;
        pos = end + 1;
    }
    return false;
}

// Drawn as nothing and taking no room: controls, zero-width spaces and joiners, the byte-order mark.
bool Invisible(char32_t c) {
    // Add, LoadBaked and SaveBaked share this rule: Add gives such a code point an empty slot
    // without a warning, SaveBaked leaves it out, and LoadBaked refuses a file that contains one.
    // The no-break space U+00A0 is outside the ranges and comes from the font.
    return c < 0x20 || (c >= 0x7F && c < 0xA0) || (c >= 0x200B && c <= 0x200F) || c == 0x2060 || c == 0xFEFF;
}

// The direction from a to b matters, since DistanceField takes the sign of the winding from it.
struct Segment {
    Vec2 a, b;
};

// The outline in bake pixels (y down), curves flattened to within kFlatness.
std::vector<Segment> Outline(const stbtt_fontinfo& font, int glyph, float scale) {
    // Walks the font's drawing commands with a pen, closing each contour, so the segments form
    // loops that the winding count can rely on. A glyph without a shape gives an empty list.
    std::vector<Segment> segments;
    stbtt_vertex* vertices = nullptr;
    const int count = stbtt_GetGlyphShape(&font, glyph, &vertices);
    const auto at = [scale](int x, int y) {
        // Fonts measure y upwards and the bitmap runs downwards, hence the sign change.
        return Vec2(static_cast<float>(x) * scale, -static_cast<float>(y) * scale);
    };
    const auto add = [&](Vec2 a, Vec2 b) {
        // Drops segments of no length, because DistanceField divides by the squared length.
        if (a != b) segments.push_back({a, b});
    };
    const auto steps = [](float bend) {
        // Splitting a curve into n equal steps divides its error by n squared, so n is the root of
        // error over tolerance. An error of 0.75 px gives sqrt(0.75 / 0.03) = 5 steps. A straight
        // curve still needs one step, and 64 caps the cost of huge ones.
        return std::clamp(static_cast<int>(std::ceil(std::sqrt(bend / kFlatness))), 1, 64);
    };
    Vec2 start(0.0f), pen(0.0f);
    bool open = false;
    for (int i = 0; i < count; ++i) {
        const stbtt_vertex& v = vertices[i];
        const Vec2 to = at(v.x, v.y);
        switch (v.type) {
            case STBTT_vmove:
                // A move starts a new contour, so the one before is closed here. If it already
                // ended at its start, add drops the empty segment.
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
                // A quadratic strays from its chord by at most a quarter of this length, which is
                // the error that steps expects.
                const int n = steps(glm::length(pen - 2.0f * c + to) * 0.25f);
                Vec2 previous = pen;
                for (int k = 1; k <= n; ++k) {
                    const float t = static_cast<float>(k) / static_cast<float>(n);
                    const float u = 1.0f - t;
                    // At k = n, u is 0 and the point is exactly the curve's end, so the next
                    // segment starts where this one stopped and the contour has no gap.
                    const Vec2 p = u * u * pen + 2.0f * u * t * c + t * t * to;
                    add(previous, p);
                    previous = p;
                }
                pen = to;
                break;
            }
            case STBTT_vcubic: {
                const Vec2 c1 = at(v.cx, v.cy);
                const Vec2 c2 = at(v.cx1, v.cy1);
                const float bend =
                    std::max(glm::length(pen - 2.0f * c1 + c2), glm::length(c1 - 2.0f * c2 + to));
                // For a cubic, three quarters of the larger second difference bounds the distance
                // from the chord.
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
    // No further move follows the last contour, so it is closed here.
    if (open) add(pen, start);
    // The vertex array was allocated by stb_truetype and has to go back to it; the segments are
    // copies and outlive it.
    stbtt_FreeShape(&font, vertices);
    return segments;
}

// Empty texels mean a glyph without ink, such as a space; BakeGlyph then takes no room in the
// atlas.
struct Field {
    int left = 0, top = 0;  // bitmap origin relative to the pen, pixels, y down
    int width = 0, height = 0;
    std::vector<std::uint8_t> texels;
};

// The signed distance field of an outline: exact distances to the flattened outline, inside by
// the non-zero rule. Each segment only touches the pixels within the spread of it.
Field DistanceField(const std::vector<Segment>& segments, int spreadPixels, int padding) {
    Field field;
    if (segments.empty()) return field;
    Vec2 lo = segments.front().a, hi = lo;
    for (const Segment& s : segments) {
        lo = glm::min(lo, glm::min(s.a, s.b));
        hi = glm::max(hi, glm::max(s.a, s.b));
    }
    // Rounds outwards to whole pixels before padding. Ink from x = 1.2 to 7.9 with padding 6 gives
    // left = 1 - 6 = -5 and width = 8 + 6 + 5 = 19.
    field.left = static_cast<int>(std::floor(lo.x)) - padding;
    field.top = static_cast<int>(std::floor(lo.y)) - padding;
    field.width = static_cast<int>(std::ceil(hi.x)) + padding - field.left;
    field.height = static_cast<int>(std::ceil(hi.y)) + padding - field.top;
    const int w = field.width, h = field.height;
    // The centre of texel (0, 0). Distances and crossings are both measured at texel centres, so
    // the magnitude and the sign belong to the same point.
    const Vec2 origin(static_cast<float>(field.left) + 0.5f, static_cast<float>(field.top) + 0.5f);

    const float spread = static_cast<float>(spreadPixels);
    // Holds squared distances, which saves a root per segment and texel. Starting at the spread
    // squared makes texels that no segment reaches saturate to 0 or 255.
    std::vector<float> nearest(static_cast<std::size_t>(w) * h, spread * spread);
    for (const Segment& s : segments) {
        const Vec2 a = s.a - origin;
        const Vec2 d = s.b - s.a;
        // Finite only because Outline leaves out segments of no length.
        const float inverse = 1.0f / glm::dot(d, d);
        // The segment's box widened by the spread, in texel indices. Anything outside it is
        // farther away than the starting value, so skipping it changes nothing.
        const Vec2 from = glm::min(s.a, s.b) - origin - spread;
        const Vec2 to = glm::max(s.a, s.b) - origin + spread;
        const int x0 = std::max(0, static_cast<int>(std::floor(from.x)));
        const int y0 = std::max(0, static_cast<int>(std::floor(from.y)));
        const int x1 = std::min(w - 1, static_cast<int>(std::ceil(to.x)));
        const int y1 = std::min(h - 1, static_cast<int>(std::ceil(to.y)));
        for (int y = y0; y <= y1; ++y) {
            float* row = &nearest[static_cast<std::size_t>(y) * w];
            for (int x = x0; x <= x1; ++x) {
                const Vec2 p = Vec2(static_cast<float>(x), static_cast<float>(y)) - a;
                // Projects the texel onto the segment's line and clamps to its ends, so past an
                // end the distance is to the end point.
                const float t = std::clamp(glm::dot(p, d) * inverse, 0.0f, 1.0f);
                const Vec2 off = p - d * t;
                row[x] = std::min(row[x], glm::dot(off, off));
            }
        }
    }

    field.texels.resize(nearest.size());
    struct Crossing {
        float x;
        int direction;
    };
    std::vector<Crossing> crossings;
    // Maps a distance of one spread to half the byte range. With a spread of 6 the gain is 21.25:
    // on the outline 127.5 rounds to 128, 2 px inside gives 170, and 6 px outside gives 0.
    const float gain = 127.5f / spread;
    for (int y = 0; y < h; ++y) {
        const float cy = origin.y + static_cast<float>(y);
        crossings.clear();
        for (const Segment& s : segments) {
            // One end counts and the other does not, so a row passing exactly through a shared
            // vertex crosses once where the outline continues. Horizontal segments match neither
            // test, which also keeps the division below from being by zero.
            const bool down = s.a.y <= cy && cy < s.b.y;
            const bool up = s.b.y <= cy && cy < s.a.y;
            if (!down && !up) continue;
            const float t = (cy - s.a.y) / (s.b.y - s.a.y);
            crossings.push_back({s.a.x + t * (s.b.x - s.a.x), down ? 1 : -1});
        }
        // The sweep below moves through the crossings once from left to right, so they must be in
        // order of x.
        std::sort(crossings.begin(), crossings.end(),
                  [](const Crossing& l, const Crossing& r) { return l.x < r.x; });
        std::size_t next = 0;
        int winding = 0;
        for (int x = 0; x < w; ++x) {
            const float cx = origin.x + static_cast<float>(x);
            while (next < crossings.size() && crossings[next].x < cx) winding += crossings[next++].direction;
            const std::size_t i = static_cast<std::size_t>(y) * w + x;
            const float distance = std::sqrt(nearest[i]);
            // A non-zero winding is inside. An inner contour drawn the other way brings the sum
            // back to 0 and leaves a hole, while overlapping contours of one direction stay
            // filled.
            const float value = 127.5f + (winding != 0 ? distance : -distance) * gain;
            field.texels[i] = static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L));
        }
    }
    return field;
}

// A baked atlas file, little-endian throughout:
//   "UGAT", u16 version, u16 zero, u32 body length, u32 packed length, then the body as one zlib
//   stream of exactly the packed length, ending the file.
// The body:
//   f32 bake size, spread, ascent, descent, line gap; u16 atlas size; u8 face name length, the name;
//   u32 glyph count, u32 kerning count;
//   per glyph, by rising code point: u32 code point, u16 x0 y0 x1 y1 (its quad, atlas pixels, rows
//   top-down; equal edges for a blank), f32 bearing x y, f32 advance;
//   per kerning pair, by rising (left, right): u32 left, u32 right, f32 adjustment;
//   the texels, size x size, rows top-down, each stored as its difference from the one predicted from
//   its neighbours left, above and above left (the field is smooth, so the differences are small and
//   pack well).
constexpr unsigned char kBakedMagic[4] = {'U', 'G', 'A', 'T'};
// LoadBaked accepts exactly this number, so a change to the layout above needs a new one, and
// atlases baked before it must be baked again.
constexpr std::uint16_t kBakedVersion = 1;
// 4 for the code point, 4 x 2 for the quad, 8 for the bearing and 4 for the advance. LoadBaked
// sizes its tables from this, so it must match what SaveBaked writes per glyph.
constexpr std::size_t kBakedGlyphBytes = 24;
constexpr std::size_t kBakedKerningBytes = 12;
constexpr int kLargestBakedSize = 4096;
// 4096 x 4096 texels take 16 MiB, which leaves as much again for the tables. The limit also keeps
// the length within an int for the decoder.
constexpr std::uint32_t kLargestBody = 32u << 20;  // past a 4096 px atlas and its tables
constexpr float kLargestMetric = 65536.0f;         // pixels: past any glyph at any bake size

// Appends in little-endian order by shifting, so the file is the same on every machine:
// U16(0x1234) writes 34 then 12.
class ByteWriter {
public:
    void U8(std::uint8_t v) { bytes_.push_back(v); }
    void U16(std::uint16_t v) {
        U8(static_cast<std::uint8_t>(v));
        U8(static_cast<std::uint8_t>(v >> 8));
    }
    void U32(std::uint32_t v) {
        U16(static_cast<std::uint16_t>(v));
        U16(static_cast<std::uint16_t>(v >> 16));
    }
    void F32(float v) {
        // Copies the bits rather than converting the number, so a float comes back from the file
        // exactly as it was.
        std::uint32_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        U32(bits);
    }
    void Bytes(const void* data, std::size_t length) {
        const auto* p = static_cast<const std::uint8_t*>(data);
        bytes_.insert(bytes_.end(), p, p + length);
    }
    // Returned as a mutable reference so that a caller finished with the writer can move the bytes
    // out.
    std::vector<std::uint8_t>& Out() { return bytes_; }

private:
    std::vector<std::uint8_t> bytes_;
};

// Reads what is there and no further: a read past the end fails, and so does every one after it.
class ByteReader {
public:
    // Only a view: the bytes must outlive the reader and the spans it hands out.
    explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    // Failed reads return zeros or an empty span, so a caller can read a whole run of fields and
    // ask once at the end, before using any of them.
    bool Ok() const { return ok_; }
    std::size_t Left() const { return bytes_.size() - pos_; }
    std::uint8_t U8() {
        if (!Take(1)) return 0;
        return bytes_[pos_ - 1];
    }
    std::uint16_t U16() {
        if (!Take(2)) return 0;
        return static_cast<std::uint16_t>(bytes_[pos_ - 2] | (bytes_[pos_ - 1] << 8));
    }
    std::uint32_t U32() {
        if (!Take(4)) return 0;
        const std::uint8_t* p = &bytes_[pos_ - 4];
        return std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16) |
               (std::uint32_t{p[3]} << 24);
    }
    float F32() {
        const std::uint32_t bits = U32();
        float v = 0.0f;
        std::memcpy(&v, &bits, sizeof v);
        return v;
    }
    std::span<const std::uint8_t> Bytes(std::size_t length) {
        if (!Take(length)) return {};
        return bytes_.subspan(pos_ - length, length);
    }

private:
    // Moves the position forward first, which is why the readers index backwards from pos_. The
    // position never passes the end, so Left cannot wrap.
    bool Take(std::size_t length) {
        if (!ok_ || Left() < length) {
            ok_ = false;
            return false;
        }
        pos_ += length;
        return true;
    }
    std::span<const std::uint8_t> bytes_;
    std::size_t pos_ = 0;
    bool ok_ = true;
};

// A texel continuing the slope of the three before it: left + above - above left, within 0..255.
std::uint8_t Predicted(const std::vector<std::uint8_t>& texels, int size, int x, int y) {
    // Neighbours outside the image count as 0, so the first texel is predicted as 0. With 100 to
    // the left, 110 above and 90 at the corner the prediction is 120; 250, 250 and 200 would give
    // 300 and are clamped to 255.
    const std::size_t i = static_cast<std::size_t>(y) * size + x;
    const int left = x > 0 ? texels[i - 1] : 0;
    const int above = y > 0 ? texels[i - size] : 0;
    const int corner = x > 0 && y > 0 ? texels[i - size - 1] : 0;
    return static_cast<std::uint8_t>(std::clamp(left + above - corner, 0, 255));
}

// A zlib stream of stored blocks: the bytes as they are, for whoever brings no packer.
std::vector<std::uint8_t> Stored(std::span<const std::uint8_t> bytes) {
    ByteWriter out;
    // The two bytes of a zlib header; the reader checks them before any block.
    out.U8(0x78);
    out.U8(0x01);
    std::size_t pos = 0;
    // Runs at least once, so that empty input still gets the final block a valid stream needs.
    do {
        // A stored block has a 16-bit length. 70000 bytes become one block of 65535 and a last one
        // of 4465.
        const std::size_t length = std::min<std::size_t>(bytes.size() - pos, 0xFFFF);
        out.U8(pos + length == bytes.size() ? 1 : 0);  // the last block, stored
        out.U16(static_cast<std::uint16_t>(length));
        // The length's complement follows it, as the format's own check on the length.
        out.U16(static_cast<std::uint16_t>(~length));
        out.Bytes(bytes.data() + pos, length);
        pos += length;
    } while (pos < bytes.size());
    // The Adler-32 checksum of the unpacked bytes. Reducing at each step keeps both sums within 32
    // bits for input of any length.
    std::uint32_t a = 1, b = 0;
    for (std::uint8_t byte : bytes) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    // The checksum goes out with its highest byte first, unlike the little-endian fields that
    // ByteWriter writes.
    for (int shift = 24; shift >= 0; shift -= 8) out.U8(static_cast<std::uint8_t>(((b << 16) | a) >> shift));
    return std::move(out.Out());
}

// Refuses NaN and infinities as well as large values of either sign, so numbers from a file cannot
// spoil a text layout.
bool Metric(float v) {
    return std::isfinite(v) && std::fabs(v) <= kLargestMetric;
}

std::string CodeName(char32_t codepoint) {
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(codepoint));
    return code;
}

std::string MissingMessage(char32_t codepoint) {
    std::string text = "Missing glyph " + CodeName(codepoint);
    // The character itself is added only when it can be seen and encoded: surrogates and values
    // past U+10FFFF show their number alone. A missing A reads: Missing glyph U+0041 'A' in the
    // game's font.
    if (!Invisible(codepoint) && !(codepoint >= 0xD800 && codepoint <= 0xDFFF) && codepoint <= 0x10FFFF) {
        text += " '";
        AppendUtf8(text, codepoint);
        text += "'";
    }
    text += " in the game's font";
    return text;
}

}  // namespace

std::unique_ptr<GlyphAtlas> GlyphAtlas::Load(const std::string& fontFile, std::string& error) {
    return Load(fontFile, Options{}, error);
}

std::unique_ptr<GlyphAtlas> GlyphAtlas::Load(const std::string& fontFile, const Options& options,
                                             std::string& error) {
    std::vector<unsigned char> data;
    {
        // The forms that take an error code report failure through it instead of throwing, so a
        // bad path ends as a message in error.
        std::error_code fault;
        if (!std::filesystem::is_regular_file(fontFile, fault)) {
            error = "cannot open " + fontFile;
            return nullptr;
        }
        const std::uintmax_t length = std::filesystem::file_size(fontFile, fault);
        // Checked before the buffer is made, so an oversized file costs no memory.
        if (fault || length > kLargestFont) {
            error = "cannot read " + fontFile;
            return nullptr;
        }
        std::ifstream in(fontFile, std::ios::binary);
        data.resize(static_cast<std::size_t>(length));
        // A file that became shorter after its size was taken fails here, because fewer bytes
        // arrive than were asked for.
        if (!in || !in.read(reinterpret_cast<char*>(data.data()), static_cast<std::streamsize>(length))) {
            error = "cannot read " + fontFile;
            return nullptr;
        }
    }
    // The content decides, not the file's extension. A file shorter than the magic goes on to the
    // font path, which refuses it.
    if (data.size() >= sizeof kBakedMagic &&
        std::equal(std::begin(kBakedMagic), std::end(kBakedMagic), data.begin())) {
        std::string fault;
        auto atlas = LoadBaked(data, fault);
        // LoadBaked sees only bytes, so the file's name is put in front of its message here.
        if (!atlas) error = fontFile + ": " + fault;
        return atlas;
    }
#ifdef UNSTACK_GLYPHS_BAKED_ONLY
    // A build that ships its atlas baked leaves the font reader and the baker out.
    (void)options;
    error = fontFile + " is not a baked glyph atlas, the only kind this build reads";
    return nullptr;
#else
    // The bytes are moved rather than copied, since the font goes on reading them for as long as
    // the atlas bakes.
    return LoadFont(std::move(data), fontFile, options, error);
#endif
}

std::unique_ptr<GlyphAtlas> GlyphAtlas::LoadFont(std::vector<unsigned char> bytes,
                                                 const std::string& fontFile, const Options& options,
                                                 std::string& error) {
    auto font = std::make_unique<Font>();
    font->data = std::move(bytes);
    const std::vector<unsigned char>& data = font->data;
    const bool collection = data.size() >= 12 && std::equal(data.begin(), data.begin() + 4, "ttcf");
    // The 12 bytes are checked first because stb_truetype reads the header without knowing the
    // length.
    int faces = data.size() >= 12 ? stbtt_GetNumberOfFonts(data.data()) : 0;
    // A collection lists a 4-byte offset per face after its 12-byte header. A 20-byte file has
    // room for two, so a claim of three is treated as no font at all.
    if (collection && (data.size() - 12) / 4 < static_cast<std::size_t>(std::max(faces, 0))) faces = 0;
    if (faces <= 0) {
        error = fontFile + " is not a TrueType or OpenType font";
        return nullptr;
    }

    std::unique_ptr<GlyphAtlas> atlas(new GlyphAtlas());
    // The first usable face is the fallback. A later one whose name says SC replaces it and ends
    // the search, and faces that fail the checks are passed over.
    int chosen = -1;
    for (int face = 0; face < faces; ++face) {
        const int offset = stbtt_GetFontOffsetForIndex(data.data(), face);
        stbtt_fontinfo info{};
        if (offset < 0 || !TablesInside(data, static_cast<std::size_t>(offset)) ||
            !stbtt_InitFont(&info, data.data(), offset)) {
            continue;
        }
        const std::string name = NameOf(info);
        if (chosen < 0 || NamesSimplifiedChinese(name)) {
            chosen = face;
            // The copied info still points into font->data, whose storage stays put when the
            // owning pointer is moved into the atlas below.
            font->info = info;
            atlas->faceName_ = name;
        }
        if (NamesSimplifiedChinese(name)) break;
    }
    if (chosen < 0) {
        error = fontFile + " is not a TrueType or OpenType font";
        return nullptr;
    }

    // Must come before BakeGlyph, which reads the outlines through font_.
    atlas->font_ = std::move(font);
    const stbtt_fontinfo& info = atlas->font_->info;
    atlas->bakeSize_ = std::clamp(options.bakeSize, kSmallestBake, kLargestBake);
    const auto scaled = [&](int pixels) {
        // Scales a reference extent to this bake size, at least 1. At 96 px the spread, padding
        // and margin become 12, 12 and 8; at 8 px all three are 1.
        return std::max(
            1, static_cast<int>(std::lround(static_cast<float>(pixels) * atlas->bakeSize_ / kReferenceBake)));
    };
    // Kept as a float but holding a whole number, so the cast back to int in BakeGlyph loses
    // nothing.
    atlas->spread_ = static_cast<float>(scaled(kSpread));
    atlas->padding_ = scaled(kPadding);
    // The margin may not exceed the padding, or the inset in BakeGlyph would turn negative and the
    // quad would reach outside its cell.
    atlas->quadMargin_ = std::min(scaled(kQuadMargin), atlas->padding_);
    atlas->scale_ = stbtt_ScaleForMappingEmToPixels(&info, atlas->bakeSize_);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    atlas->ascent_ = static_cast<float>(ascent) * atlas->scale_;
    atlas->descent_ = static_cast<float>(descent) * atlas->scale_;
    atlas->lineGap_ = static_cast<float>(gap) * atlas->scale_;

    atlas->size_ = std::max(options.initialSize, 16);
    // A maximum below the starting size is raised to it, which simply means the atlas never grows.
    atlas->maxSize_ = std::max(options.maxSize, atlas->size_);
    atlas->pixels_.assign(static_cast<std::size_t>(atlas->size_) * atlas->size_, 0);

    // The stand-in for what the font lacks: its own replacement character, else '?', else the
    // undefined glyph; always something with ink, never a blank.
    int replacementIndex = 0;  // the undefined glyph, when nothing better has ink
    for (int codepoint : {0xFFFD, int{'?'}}) {
        const int index = stbtt_FindGlyphIndex(&info, codepoint);
        if (index != 0 && !stbtt_IsGlyphEmpty(&info, index)) {
            replacementIndex = index;
            break;
        }
    }
    // Baked before any other glyph, so a full atlas later on still has something to draw in place
    // of what did not fit.
    const Baked* replacement = atlas->BakeGlyph(replacementIndex);
    if (!replacement) {
        error = "the glyph atlas cannot hold the font's replacement glyph";
        return nullptr;
    }
    // The undefined glyph was taken without a test for ink, so a font where it is empty is caught
    // here.
    if (replacement->blank) {
        error = fontFile + " has no visible replacement glyph";
        return nullptr;
    }
    atlas->replacementIndex_ = replacementIndex;
    Slot slot;
    slot.glyphIndex = atlas->replacementIndex_;
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&info, slot.glyphIndex, &advance, &bearing);
    slot.glyph.advance = static_cast<float>(advance) * atlas->scale_;
    slot.glyph.bearing = replacement->bearing;
    slot.glyph.size = replacement->size;
    // Follows the baking because BakeGlyph may have grown the atlas, and the coordinates depend on
    // its final size.
    atlas->SetUv(slot.glyph, *replacement);
    // Add copies this slot for whatever it cannot draw. It is not marked missing, so SaveBaked
    // writes it out, as LoadBaked requires.
    atlas->glyphs_.emplace(kReplacementCharacter, slot);
    return atlas;
}

std::unique_ptr<GlyphAtlas> GlyphAtlas::LoadBaked(std::span<const std::uint8_t> bytes, std::string& error) {
    ByteReader head(bytes);
    const auto magic = head.Bytes(sizeof kBakedMagic);
    if (!head.Ok() || !std::equal(magic.begin(), magic.end(), std::begin(kBakedMagic))) {
        error = "not a baked glyph atlas";
        return nullptr;
    }
    const std::uint16_t version = head.U16();
    const std::uint16_t reserved = head.U16();
    const std::uint32_t bodyLength = head.U32();
    const std::uint32_t packedLength = head.U32();
    if (!head.Ok()) {
        error = "the baked glyph atlas is cut short in its header";
        return nullptr;
    }
    if (version != kBakedVersion || reserved != 0) {
        error = "the baked glyph atlas is of version " + std::to_string(version) + ", not " +
                std::to_string(kBakedVersion);
        return nullptr;
    }
    // Comes before the body is allocated, so a false length in the header cannot ask for more than
    // the limit.
    if (bodyLength > kLargestBody) {
        error = "the baked glyph atlas claims " + std::to_string(bodyLength) + " bytes, past the largest";
        return nullptr;
    }
    // The packed data must run exactly to the end: a shortened file and one with bytes after it
    // are both refused.
    if (packedLength != head.Left()) {
        error = "the baked glyph atlas holds " + std::to_string(head.Left()) + " packed bytes, not the " +
                std::to_string(packedLength) + " its header gives";
        return nullptr;
    }
    const auto packed = head.Bytes(packedLength);
    std::vector<std::uint8_t> body(bodyLength);
    // The decoder writes into the buffer given and no further; it fails on more or on a broken stream.
    const int unpacked =
        bodyLength == 0 ? -1
                        : stbi_zlib_decode_buffer(
                              reinterpret_cast<char*>(body.data()), static_cast<int>(bodyLength),
                              reinterpret_cast<const char*>(packed.data()), static_cast<int>(packedLength));
    // A stream that unpacks to fewer bytes than promised is refused as well, since the rest of the
    // buffer would be zeros rather than data.
    if (unpacked < 0 || static_cast<std::uint32_t>(unpacked) != bodyLength) {
        error = "the baked glyph atlas's packed body does not unpack to the " + std::to_string(bodyLength) +
                " bytes its header gives";
        return nullptr;
    }

    // The name and the residues read below are views into body, so they must be copied or decoded
    // before this function returns.
    ByteReader in(body);
    std::unique_ptr<GlyphAtlas> atlas(new GlyphAtlas());
    atlas->bakeSize_ = in.F32();
    atlas->spread_ = in.F32();
    atlas->ascent_ = in.F32();
    atlas->descent_ = in.F32();
    atlas->lineGap_ = in.F32();
    const int size = in.U16();
    const auto name = in.Bytes(in.U8());
    const std::uint32_t glyphCount = in.U32();
    const std::uint32_t kerningCount = in.U32();
    if (!in.Ok()) {
        error = "the baked glyph atlas is cut short in its metrics";
        return nullptr;
    }
    // Written as negated ranges because comparisons with NaN are false: a NaN bake size or spread
    // is refused too.
    if (!(atlas->bakeSize_ >= kSmallestBake && atlas->bakeSize_ <= kLargestBake) ||
        !(atlas->spread_ > 0.0f && atlas->spread_ <= atlas->bakeSize_) || !Metric(atlas->ascent_) ||
        !Metric(atlas->descent_) || !Metric(atlas->lineGap_)) {
        error = "the baked glyph atlas's metrics are out of range";
        return nullptr;
    }
    if (size < 16 || size > kLargestBakedSize) {
        error = "the baked glyph atlas's size " + std::to_string(size) + " is out of range";
        return nullptr;
    }
    atlas->faceName_.assign(name.begin(), name.end());
    // Counts are checked against what is left before anything is made from them.
    const std::size_t texels = static_cast<std::size_t>(size) * size;
    // The two divisions bound the counts, so the products in the last test cannot overflow. An
    // atlas of 16 px with 2 glyphs and 1 pair must have exactly 48 + 12 + 256 = 316 bytes left.
    // Past this point the reads cannot run out, so they go unchecked.
    if (glyphCount > in.Left() / kBakedGlyphBytes ||
        kerningCount > (in.Left() - glyphCount * kBakedGlyphBytes) / kBakedKerningBytes ||
        in.Left() != glyphCount * kBakedGlyphBytes + kerningCount * kBakedKerningBytes + texels) {
        error = "the baked glyph atlas's " + std::to_string(glyphCount) + " glyphs, " +
                std::to_string(kerningCount) + " kerning pairs and " + std::to_string(size) +
                " px texels do not fill its " + std::to_string(bodyLength) + " bytes";
        return nullptr;
    }

    // With the maximum equal to the size, Grow has nothing to grow into; a baked atlas stays as it
    // was loaded.
    atlas->size_ = atlas->maxSize_ = size;
    std::uint32_t previous = 0;
    for (std::uint32_t i = 0; i < glyphCount; ++i) {
        const std::uint32_t codepoint = in.U32();
        Baked baked;
        baked.x0 = in.U16();
        baked.y0 = in.U16();
        baked.x1 = in.U16();
        baked.y1 = in.U16();
        Slot slot;
        const float bearingX = in.F32();  // one read after the other: argument order is unspecified
        slot.glyph.bearing = Vec2(bearingX, in.F32());
        slot.glyph.advance = in.F32();
        // Strictly rising order also rules out duplicates, which emplace would otherwise drop in
        // silence.
        if ((i > 0 && codepoint <= previous) || codepoint > 0x10FFFF) {
            error = "the baked glyph atlas's glyphs are not in order of rising code points";
            return nullptr;
        }
        if (Invisible(codepoint)) {  // drawn as nothing whatever a file says
            error =
                "the baked glyph atlas gives a glyph to " + CodeName(codepoint) + ", which draws as nothing";
            return nullptr;
        }
        // The right and bottom edges are exclusive, so they may equal the size. Together the four
        // tests keep the whole quad inside the texture.
        if (baked.x0 > baked.x1 || baked.y0 > baked.y1 || baked.x1 > size || baked.y1 > size) {
            error = "the baked glyph atlas's glyph " + CodeName(codepoint) + " lies outside its pixels";
            return nullptr;
        }
        if (!Metric(slot.glyph.bearing.x) || !Metric(slot.glyph.bearing.y) || !Metric(slot.glyph.advance)) {
            error = "the baked glyph atlas's glyph " + CodeName(codepoint) + " has metrics out of range";
            return nullptr;
        }
        previous = codepoint;
        baked.blank = baked.x0 == baked.x1 || baked.y0 == baked.y1;
        if (!baked.blank) {
            baked.size =
                Vec2(static_cast<float>(baked.x1 - baked.x0), static_cast<float>(baked.y1 - baked.y0));
            slot.glyph.size = baked.size;
            atlas->SetUv(slot.glyph, baked);
        } else {
            // A blank such as a space keeps its advance but no bearing, so it only moves the pen.
            slot.glyph.bearing = Vec2(0.0f);
        }
        const Glyph& glyph = atlas->glyphs_.emplace(codepoint, slot).first->second.glyph;
        // The fast table points at the entry in glyphs_, which relies on that container keeping
        // its elements in place as more are added.
        if (codepoint < atlas->ascii_.size()) atlas->ascii_[codepoint] = &glyph;
    }
    const auto replacement = atlas->glyphs_.find(kReplacementCharacter);
    if (replacement == atlas->glyphs_.end() || replacement->second.glyph.Blank()) {
        error = "the baked glyph atlas has no visible replacement glyph";
        return nullptr;
    }
    std::uint64_t previousPair = 0;
    for (std::uint32_t i = 0; i < kerningCount; ++i) {
        const std::uint32_t left = in.U32();
        const std::uint32_t right = in.U32();
        const float kern = in.F32();
        // The left code point fills the upper half, so comparing keys orders pairs by left, then
        // right. The pair U+0041, U+0056 has the key 0x4100000056.
        const std::uint64_t key = (std::uint64_t{left} << 32) | right;
        if (i > 0 && key <= previousPair) {
            error = "the baked glyph atlas's kerning pairs are not in rising order";
            return nullptr;
        }
        if (!Metric(kern)) {
            error = "the baked glyph atlas's kerning is out of range";
            return nullptr;
        }
        previousPair = key;
        atlas->kerning_.emplace(key, kern);
    }
    const auto residues = in.Bytes(texels);
    atlas->pixels_.resize(texels);
    // Rows from the top and texels from the left: Predicted reads the three neighbours from
    // pixels_, and this order has them decoded already.
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * size + x;
            // The sum wraps at 256, undoing the wrapped difference in SaveBaked. Where 120 was
            // predicted for a texel of 118, the file holds 254, and 120 + 254 = 374 wraps back to
            // 118.
            atlas->pixels_[i] =
                static_cast<std::uint8_t>(residues[i] + Predicted(atlas->pixels_, size, x, y));
        }
    }
    // Makes the first TakeDirty report true, so the loaded pixels get picked up like freshly baked
    // ones.
    atlas->dirty_ = true;
    atlas->generation_ = 1;
    return atlas;
}

// Writes what has been asked for so far, so the wanted characters must go through Prewarm or Get
// first. Not const, because Kerning caches the pairs it looks up.
std::vector<std::uint8_t> GlyphAtlas::SaveBaked(const Deflate& deflate) {
    std::map<char32_t, const Slot*> kept;  // ordered: the file wants rising code points
    for (const auto& [codepoint, slot] : glyphs_) {
        // Missing glyphs are copies of the replacement. Leaving them out lets the loaded atlas
        // report them as missing again.
        if (!slot.glyph.missing && !Invisible(codepoint)) kept.emplace(codepoint, &slot);
    }
    std::vector<std::pair<std::uint64_t, float>> pairs;
    // Tries every ordered pair, so 1000 glyphs mean a million lookups. Both loops run over the
    // sorted map, which puts the pairs in the rising order that LoadBaked demands.
    for (const auto& [left, a] : kept) {
        for (const auto& [right, b] : kept) {
            const float kern = Kerning(left, right);
            if (kern != 0.0f) pairs.emplace_back((std::uint64_t{left} << 32) | right, kern);
        }
    }

    ByteWriter body;
    body.F32(bakeSize_);
    body.F32(spread_);
    body.F32(ascent_);
    body.F32(descent_);
    body.F32(lineGap_);
    body.U16(static_cast<std::uint16_t>(size_));
    // The length is stored in one byte, so a longer name is cut at 255 bytes.
    const std::size_t nameLength = std::min<std::size_t>(faceName_.size(), 255);
    body.U8(static_cast<std::uint8_t>(nameLength));
    body.Bytes(faceName_.data(), nameLength);
    body.U32(static_cast<std::uint32_t>(kept.size()));
    body.U32(static_cast<std::uint32_t>(pairs.size()));
    const float size = static_cast<float>(size_);
    for (const auto& [codepoint, slot] : kept) {
        const Glyph& glyph = slot->glyph;
        body.U32(codepoint);
        if (glyph.Blank()) {
            // Four equal edges mark a blank for LoadBaked; the real advance still follows after
            // the branch.
            for (int i = 0; i < 4; ++i) body.U16(0);
            body.F32(0.0f);
            body.F32(0.0f);
        } else {
            // Reverses SetUv: coordinate times size gives the texel edge back, and rounding
            // removes the small error of the division.
            body.U16(static_cast<std::uint16_t>(std::lround(glyph.uvMin.x * size)));
            body.U16(static_cast<std::uint16_t>(std::lround(glyph.uvMin.y * size)));
            body.U16(static_cast<std::uint16_t>(std::lround(glyph.uvMax.x * size)));
            body.U16(static_cast<std::uint16_t>(std::lround(glyph.uvMax.y * size)));
            body.F32(glyph.bearing.x);
            body.F32(glyph.bearing.y);
        }
        body.F32(glyph.advance);
    }
    for (const auto& [key, kern] : pairs) {
        body.U32(static_cast<std::uint32_t>(key >> 32));
        body.U32(static_cast<std::uint32_t>(key));
        body.F32(kern);
    }
    std::vector<std::uint8_t> residues(pixels_.size());
    for (int y = 0; y < size_; ++y) {
        for (int x = 0; x < size_; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * size_ + x;
            // Predicted from the true pixels, which are the same values LoadBaked has rebuilt when
            // it reaches this texel. Taking them from the residues would break the round trip.
            residues[i] = static_cast<std::uint8_t>(pixels_[i] - Predicted(pixels_, size_, x, y));
        }
    }
    body.Bytes(residues.data(), residues.size());

    // Whatever deflate returns must be a zlib stream, as that is what LoadBaked unpacks. With no
    // function given, the body is wrapped unpacked and the file is a little larger than its body.
    const std::vector<std::uint8_t> packed = deflate ? deflate(body.Out()) : Stored(body.Out());
    ByteWriter file;
    file.Bytes(kBakedMagic, sizeof kBakedMagic);
    file.U16(kBakedVersion);
    file.U16(0);
    file.U32(static_cast<std::uint32_t>(body.Out().size()));
    file.U32(static_cast<std::uint32_t>(packed.size()));
    file.Bytes(packed.data(), packed.size());
    return std::move(file.Out());
}

// Defined here because Font is complete only in this source, and destroying the atlas destroys its
// font.
GlyphAtlas::~GlyphAtlas() = default;

// Tries the direct table for low code points, then the map, and bakes only on a first request. The
// reference is to the stored entry, whose texture coordinates change in place when the atlas
// grows.
const Glyph& GlyphAtlas::Get(char32_t codepoint) {
    if (codepoint < ascii_.size() && ascii_[codepoint]) return *ascii_[codepoint];
    if (auto it = glyphs_.find(codepoint); it != glyphs_.end()) return it->second.glyph;
    return Add(codepoint);
}

// Every outcome is stored, failures included, so a code point is baked or warned about once and
// later calls stop at the lookup. An invisible one keeps the slot's default values.
const Glyph& GlyphAtlas::Add(char32_t codepoint) {
    Slot slot;
    if (!Invisible(codepoint)) {
        const Slot& replacement = glyphs_.at(kReplacementCharacter);
        // A baked atlas was loaded with every glyph it has: what it lacks is missing.
#ifdef UNSTACK_GLYPHS_BAKED_ONLY
        constexpr int index = 0;
#else
        const int index = font_ ? stbtt_FindGlyphIndex(&font_->info, static_cast<int>(codepoint)) : 0;
#endif
        if (index == 0) {
            engine::Log::Warning(MissingMessage(codepoint));
            // The copy carries the replacement's glyph index too, which lets Grow find the right
            // cell when it refreshes this slot.
            slot = replacement;
            slot.glyph.missing = true;
        } else if (const Baked* baked = BakeGlyph(index)) {
            // Recorded so that Grow can find the baked cell again and recompute the coordinates.
            slot.glyphIndex = index;
            int advance = 0, bearing = 0;
            stbtt_GetGlyphHMetrics(&font_->info, index, &advance, &bearing);
            slot.glyph.advance = static_cast<float>(advance) * scale_;
            slot.glyph.bearing = baked->bearing;
            slot.glyph.size = baked->size;
            // Must follow BakeGlyph, which may have doubled the atlas; the size used here is then
            // the new one.
            SetUv(slot.glyph, *baked);
        } else {
            // Said once per atlas, since after the first failure many more glyphs are likely to
            // fail the same way.
            if (!warnedFull_) {
                engine::Log::Warning("The glyph atlas is full at " + std::to_string(size_) +
                                     " px; further glyphs use the replacement glyph");
                warnedFull_ = true;
            }
            slot = replacement;
            slot.glyph.missing = true;
        }
    }
    const Glyph& glyph = glyphs_.emplace(codepoint, slot).first->second.glyph;
    if (codepoint < ascii_.size()) ascii_[codepoint] = &glyph;
    return glyph;
}

// Bakes ahead of use, so that drawing this text later finds its glyphs ready. The results are not
// needed here, only the entries that Get leaves behind.
void GlyphAtlas::Prewarm(std::string_view utf8) {
    std::size_t pos = 0;
    while (pos < utf8.size()) Get(DecodeUtf8(utf8, pos));
}

float GlyphAtlas::Kerning(char32_t left, char32_t right) {
    const std::uint64_t key = (std::uint64_t{left} << 32) | right;
    // Serves both kinds of atlas: pairs loaded from a baked file, and pairs already worked out
    // from the font.
    if (auto it = kerning_.find(key); it != kerning_.end()) return it->second;
    if (!font_) return 0.0f;  // a baked atlas holds every pair that is not zero
#ifdef UNSTACK_GLYPHS_BAKED_ONLY
    return 0.0f;
#else
    const stbtt_fontinfo& info = font_->info;
    const int a = stbtt_FindGlyphIndex(&info, static_cast<int>(left));
    const int b = stbtt_FindGlyphIndex(&info, static_cast<int>(right));
    const float kern = a && b ? static_cast<float>(stbtt_GetGlyphKernAdvance(&info, a, b)) * scale_ : 0.0f;
    // Zeros are cached as well, so the many pairs without kerning are not searched for again.
    kerning_.emplace(key, kern);
    return kern;
#endif
}

// Reading clears the flag, so one consumer should ask, and it must upload when told true. Others
// can compare generation_, which this leaves alone.
bool GlyphAtlas::TakeDirty() {
    const bool was = dirty_;
    dirty_ = false;
    return was;
}

// Keyed by glyph index, so code points that share a glyph share one cell. Null means that no room
// was left, and that result is not cached; a glyph without ink is cached as blank.
const GlyphAtlas::Baked* GlyphAtlas::BakeGlyph(int glyphIndex) {
    if (auto it = baked_.find(glyphIndex); it != baked_.end()) return &it->second;
    const Field field =
        DistanceField(Outline(font_->info, glyphIndex, scale_), static_cast<int>(spread_), padding_);
    Baked baked;
    if (!field.texels.empty()) {
        int x = 0, y = 0;
        // Place may grow the atlas, replacing pixels_ and size_, so both are read only afterwards.
        // The gutter is added to the right and below, keeping neighbouring fields apart under
        // filtering.
        if (!Place(field.width + kGutter, field.height + kGutter, x, y)) return nullptr;
        for (int row = 0; row < field.height; ++row) {
            std::copy_n(&field.texels[static_cast<std::size_t>(row) * field.width], field.width,
                        &pixels_[static_cast<std::size_t>(y + row) * size_ + x]);
        }
        const int inset = padding_ - quadMargin_;
        baked.blank = false;
        baked.x0 = x + inset;
        baked.y0 = y + inset;
        baked.x1 = x + field.width - inset;
        baked.y1 = y + field.height - inset;
        // The bearing leads from the pen to the quad's lower left corner with y up. With top =
        // -40, height = 52 and inset = 2 the lower edge is 10 px below the baseline, so y is -10.
        baked.bearing = Vec2(static_cast<float>(field.left + inset),
                             -static_cast<float>(field.top + field.height - inset));
        baked.size = Vec2(static_cast<float>(baked.x1 - baked.x0), static_cast<float>(baked.y1 - baked.y0));
        dirty_ = true;
        ++generation_;
    }
    return &baked_.emplace(glyphIndex, baked).first->second;
}

bool GlyphAtlas::Place(int width, int height, int& x, int& y) {
    // Each pass either places the cell, doubles the atlas and tries again, or gives up once Grow
    // refuses.
    for (;;) {
        // The shelf that wastes least height, unless a new shelf would waste less.
        Shelf* best = nullptr;
        for (Shelf& shelf : shelves_) {
            // Among the shelves with enough height and width left, keeps the lowest one.
            if (shelf.height >= height && shelf.x + width <= size_ &&
                (!best || shelf.height < best->height)) {
                best = &shelf;
            }
        }
        const bool roomBelow = nextShelfY_ + height <= size_ && width <= size_;
        // Accepts a shelf that wastes up to a quarter of the cell's height: a cell of 40 goes on a
        // shelf of 50 but not of 51. When no new shelf fits below, any shelf that holds it will
        // do, which puts off growing.
        if (best && (best->height - height <= height / 4 || !roomBelow)) {
            x = best->x;
            y = best->y;
            best->x += width;
            return true;
        }
        if (roomBelow) {
            // The new shelf is exactly as high as this cell, and its free space begins after the
            // cell's width.
            shelves_.push_back({nextShelfY_, height, width});
            x = 0;
            y = nextShelfY_;
            nextShelfY_ += height;
            return true;
        }
        if (!Grow()) return false;
    }
}

bool GlyphAtlas::Grow() {
    // The size only doubles, so a maximum that is not a doubling of the start is never reached:
    // from 1024 with a maximum of 3000 the atlas stops at 2048.
    if (size_ * 2 > maxSize_) return false;
    const int grown = size_ * 2;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(grown) * grown, 0);
    // Copied row by row because the row length changes. Each texel keeps its x and y, so the baked
    // cells and the shelves remain valid and gain room to the right and below.
    for (int row = 0; row < size_; ++row) {
        std::copy_n(&pixels_[static_cast<std::size_t>(row) * size_], size_,
                    &pixels[static_cast<std::size_t>(row) * grown]);
    }
    pixels_ = std::move(pixels);
    size_ = grown;
    for (auto& [codepoint, slot] : glyphs_) {
        // Coordinates are fractions of the size, so they are all recomputed. Slots showing the
        // replacement carry its index and are refreshed too; blanks have no cell to look up.
        if (!slot.glyph.Blank()) SetUv(slot.glyph, baked_.at(slot.glyphIndex));
    }
    dirty_ = true;
    // Tells holders of copied coordinates that these no longer match the texture, even though the
    // glyphs look the same.
    ++generation_;
    return true;
}

// Turns texel edges into fractions of the present size: an edge at 512 is 0.5 in an atlas of 1024
// and 0.25 once it has grown to 2048.
void GlyphAtlas::SetUv(Glyph& glyph, const Baked& baked) const {
    const float size = static_cast<float>(size_);
    glyph.uvMin = Vec2(static_cast<float>(baked.x0), static_cast<float>(baked.y0)) / size;
    glyph.uvMax = Vec2(static_cast<float>(baked.x1), static_cast<float>(baked.y1)) / size;
}

}  // namespace unstack::render
