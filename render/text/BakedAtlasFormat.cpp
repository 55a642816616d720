#include "render/text/BakedAtlasFormat.h"

#include <algorithm>
#include <cmath>
#include <iterator>

// Only its zlib decoder is used: kept to this file so that nothing clashes with another copy of it
// in the program.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#define STBI_NO_FAILURE_STRINGS
#define STBI_NO_THREAD_LOCALS
#include <stb_image.h>

#include "render/text/ByteStream.h"
#include "render/text/CodePoints.h"
#include "render/text/Utf8.h"

namespace unstack::render {

namespace {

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
constexpr std::uint16_t kBakedVersion = 1;
constexpr std::size_t kBakedGlyphBytes = 24;
constexpr std::size_t kBakedKerningBytes = 12;
constexpr int kLargestBakedSize = 4096;
constexpr std::uint32_t kLargestBody = 32u << 20;  // past a 4096 px atlas and its tables
constexpr float kLargestMetric = 65536.0f;         // pixels: past any glyph at any bake size

// A texel continuing the slope of the three before it: left + above - above left, within 0..255.
std::uint8_t Predicted(const std::vector<std::uint8_t>& texels, int size, int x, int y) {
    const std::size_t i = static_cast<std::size_t>(y) * size + x;
    const int left = x > 0 ? texels[i - 1] : 0;
    const int above = y > 0 ? texels[i - size] : 0;
    const int corner = x > 0 && y > 0 ? texels[i - size - 1] : 0;
    return static_cast<std::uint8_t>(std::clamp(left + above - corner, 0, 255));
}

// A zlib stream of stored blocks: the bytes as they are, for whoever brings no packer.
std::vector<std::uint8_t> Stored(std::span<const std::uint8_t> bytes) {
    ByteWriter out;
    out.U8(0x78);
    out.U8(0x01);
    std::size_t pos = 0;
    do {
        const std::size_t length = std::min<std::size_t>(bytes.size() - pos, 0xFFFF);
        out.U8(pos + length == bytes.size() ? 1 : 0);  // the last block, stored
        out.U16(static_cast<std::uint16_t>(length));
        out.U16(static_cast<std::uint16_t>(~length));
        out.Bytes(bytes.data() + pos, length);
        pos += length;
    } while (pos < bytes.size());
    std::uint32_t a = 1, b = 0;
    for (std::uint8_t byte : bytes) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    for (int shift = 24; shift >= 0; shift -= 8) out.U8(static_cast<std::uint8_t>(((b << 16) | a) >> shift));
    return std::move(out.Out());
}

bool Metric(float v) {
    return std::isfinite(v) && std::fabs(v) <= kLargestMetric;
}

// The body unpacked from the file's one zlib stream, checked against its header; false with
// `error` set when it cannot be.
bool Unpack(std::span<const std::uint8_t> bytes, std::vector<std::uint8_t>& body, std::string& error) {
    ByteReader head(bytes);
    const auto magic = head.Bytes(sizeof kBakedMagic);
    if (!head.Ok() || !std::equal(magic.begin(), magic.end(), std::begin(kBakedMagic))) {
        error = "not a baked glyph atlas";
        return false;
    }
    const std::uint16_t version = head.U16();
    const std::uint16_t reserved = head.U16();
    const std::uint32_t bodyLength = head.U32();
    const std::uint32_t packedLength = head.U32();
    if (!head.Ok()) {
        error = "the baked glyph atlas is cut short in its header";
        return false;
    }
    if (version != kBakedVersion || reserved != 0) {
        error = "the baked glyph atlas is of version " + std::to_string(version) + ", not " +
                std::to_string(kBakedVersion);
        return false;
    }
    if (bodyLength > kLargestBody) {
        error = "the baked glyph atlas claims " + std::to_string(bodyLength) + " bytes, past the largest";
        return false;
    }
    if (packedLength != head.Left()) {
        error = "the baked glyph atlas holds " + std::to_string(head.Left()) + " packed bytes, not the " +
                std::to_string(packedLength) + " its header gives";
        return false;
    }
    const auto packed = head.Bytes(packedLength);
    body.assign(bodyLength, 0);
    // The decoder writes into the buffer given and no further; it fails on more or on a broken stream.
    const int unpacked =
        bodyLength == 0 ? -1
                        : stbi_zlib_decode_buffer(
                              reinterpret_cast<char*>(body.data()), static_cast<int>(bodyLength),
                              reinterpret_cast<const char*>(packed.data()), static_cast<int>(packedLength));
    if (unpacked < 0 || static_cast<std::uint32_t>(unpacked) != bodyLength) {
        error = "the baked glyph atlas's packed body does not unpack to the " + std::to_string(bodyLength) +
                " bytes its header gives";
        return false;
    }
    return true;
}

}  // namespace

bool StartsAsBakedAtlas(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= sizeof kBakedMagic &&
           std::equal(std::begin(kBakedMagic), std::end(kBakedMagic), bytes.begin());
}

std::vector<std::uint8_t> WriteBakedAtlas(
    const BakedAtlas& atlas,
    const std::function<std::vector<std::uint8_t>(std::span<const std::uint8_t>)>& deflate) {
    ByteWriter body;
    body.F32(atlas.bakeSize);
    body.F32(atlas.spread);
    body.F32(atlas.ascent);
    body.F32(atlas.descent);
    body.F32(atlas.lineGap);
    body.U16(static_cast<std::uint16_t>(atlas.size));
    const std::size_t nameLength = std::min<std::size_t>(atlas.faceName.size(), 255);
    body.U8(static_cast<std::uint8_t>(nameLength));
    body.Bytes(atlas.faceName.data(), nameLength);
    body.U32(static_cast<std::uint32_t>(atlas.glyphs.size()));
    body.U32(static_cast<std::uint32_t>(atlas.kerning.size()));
    for (const BakedAtlas::Glyph& glyph : atlas.glyphs) {
        body.U32(glyph.codepoint);
        body.U16(static_cast<std::uint16_t>(glyph.x0));
        body.U16(static_cast<std::uint16_t>(glyph.y0));
        body.U16(static_cast<std::uint16_t>(glyph.x1));
        body.U16(static_cast<std::uint16_t>(glyph.y1));
        body.F32(glyph.bearing.x);
        body.F32(glyph.bearing.y);
        body.F32(glyph.advance);
    }
    for (const BakedAtlas::Kerning& pair : atlas.kerning) {
        body.U32(pair.left);
        body.U32(pair.right);
        body.F32(pair.adjustment);
    }
    const int size = atlas.size;
    std::vector<std::uint8_t> residues(atlas.pixels.size());
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * size + x;
            residues[i] = static_cast<std::uint8_t>(atlas.pixels[i] - Predicted(atlas.pixels, size, x, y));
        }
    }
    body.Bytes(residues.data(), residues.size());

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

bool ReadBakedAtlas(std::span<const std::uint8_t> bytes, BakedAtlas& atlas, std::string& error) {
    std::vector<std::uint8_t> body;
    if (!Unpack(bytes, body, error)) return false;

    ByteReader in(body);
    atlas.bakeSize = in.F32();
    atlas.spread = in.F32();
    atlas.ascent = in.F32();
    atlas.descent = in.F32();
    atlas.lineGap = in.F32();
    const int size = in.U16();
    const auto name = in.Bytes(in.U8());
    const std::uint32_t glyphCount = in.U32();
    const std::uint32_t kerningCount = in.U32();
    if (!in.Ok()) {
        error = "the baked glyph atlas is cut short in its metrics";
        return false;
    }
    if (!(atlas.bakeSize >= kSmallestBake && atlas.bakeSize <= kLargestBake) ||
        !(atlas.spread > 0.0f && atlas.spread <= atlas.bakeSize) || !Metric(atlas.ascent) ||
        !Metric(atlas.descent) || !Metric(atlas.lineGap)) {
        error = "the baked glyph atlas's metrics are out of range";
        return false;
    }
    if (size < 16 || size > kLargestBakedSize) {
        error = "the baked glyph atlas's size " + std::to_string(size) + " is out of range";
        return false;
    }
    atlas.size = size;
    atlas.faceName.assign(name.begin(), name.end());
    // Counts are checked against what is left before anything is made from them.
    const std::size_t texels = static_cast<std::size_t>(size) * size;
    if (glyphCount > in.Left() / kBakedGlyphBytes ||
        kerningCount > (in.Left() - glyphCount * kBakedGlyphBytes) / kBakedKerningBytes ||
        in.Left() != glyphCount * kBakedGlyphBytes + kerningCount * kBakedKerningBytes + texels) {
        error = "the baked glyph atlas's " + std::to_string(glyphCount) + " glyphs, " +
                std::to_string(kerningCount) + " kerning pairs and " + std::to_string(size) +
                " px texels do not fill its " + std::to_string(body.size()) + " bytes";
        return false;
    }

    atlas.glyphs.resize(glyphCount);
    bool visibleReplacement = false;
    for (std::uint32_t i = 0; i < glyphCount; ++i) {
        BakedAtlas::Glyph& glyph = atlas.glyphs[i];
        glyph.codepoint = in.U32();
        glyph.x0 = in.U16();
        glyph.y0 = in.U16();
        glyph.x1 = in.U16();
        glyph.y1 = in.U16();
        const float bearingX = in.F32();  // one read after the other: argument order is unspecified
        glyph.bearing = engine::Vec2(bearingX, in.F32());
        glyph.advance = in.F32();
        const char32_t codepoint = glyph.codepoint;
        if ((i > 0 && codepoint <= atlas.glyphs[i - 1].codepoint) || codepoint > 0x10FFFF) {
            error = "the baked glyph atlas's glyphs are not in order of rising code points";
            return false;
        }
        if (Invisible(codepoint)) {  // drawn as nothing whatever a file says
            error =
                "the baked glyph atlas gives a glyph to " + CodeName(codepoint) + ", which draws as nothing";
            return false;
        }
        if (glyph.x0 > glyph.x1 || glyph.y0 > glyph.y1 || glyph.x1 > size || glyph.y1 > size) {
            error = "the baked glyph atlas's glyph " + CodeName(codepoint) + " lies outside its pixels";
            return false;
        }
        if (!Metric(glyph.bearing.x) || !Metric(glyph.bearing.y) || !Metric(glyph.advance)) {
            error = "the baked glyph atlas's glyph " + CodeName(codepoint) + " has metrics out of range";
            return false;
        }
        if (codepoint == kReplacementCharacter)
            visibleReplacement = glyph.x0 != glyph.x1 && glyph.y0 != glyph.y1;
    }
    if (!visibleReplacement) {
        error = "the baked glyph atlas has no visible replacement glyph";
        return false;
    }
    const auto key = [](const BakedAtlas::Kerning& k) { return (std::uint64_t{k.left} << 32) | k.right; };
    atlas.kerning.resize(kerningCount);
    for (std::uint32_t i = 0; i < kerningCount; ++i) {
        BakedAtlas::Kerning& pair = atlas.kerning[i];
        pair.left = in.U32();
        pair.right = in.U32();
        pair.adjustment = in.F32();
        if (i > 0 && key(pair) <= key(atlas.kerning[i - 1])) {
            error = "the baked glyph atlas's kerning pairs are not in rising order";
            return false;
        }
        if (!Metric(pair.adjustment)) {
            error = "the baked glyph atlas's kerning is out of range";
            return false;
        }
    }
    const auto residues = in.Bytes(texels);
    atlas.pixels.resize(texels);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * size + x;
            atlas.pixels[i] = static_cast<std::uint8_t>(residues[i] + Predicted(atlas.pixels, size, x, y));
        }
    }
    return true;
}

}  // namespace unstack::render
