/*
 * Bakes glyphs from a font, saves them as bytes and loads them back, then checks that the loaded
 * atlas matches the font's in glyphs, pixels, kerning and text layout. The fixture bakes once for
 * the whole suite, and the font's atlas is then shared, so tests ask it for characters of kText
 * and the replacement; others go to a loaded copy. The last test damages the saved bytes, either
 * directly or by editing the unpacked body and packing it again with Store, and expects a reason
 * for each refusal.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "render/text/GlyphAtlas.h"
#include "render/text/TextLayout.h"
#include "render/text/Utf8.h"
#include "tests/render/text/FontFile.h"

using namespace unstack::render;
using testing_text::LoadAtlas;
using unstack::engine::LogCapture;
using unstack::engine::Rect;

namespace {

// Latin with kerning pairs, digits, a space, Chinese and full-width punctuation, and the
// replacement: what the game's text is made of.
const std::string kText =
    "AVATAR Today, Level 12! Tap WAVE -> 0123456789 \xE5\x85\xB3\xE5\x8D\xA1\xE3\x80\x82\xEF\xBC\x81";

// Keeps embedded zero bytes, provided the caller's string was built with an explicit length.
std::vector<std::uint8_t> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

// A zlib stream of stored blocks: any body the tests write packs without a compressor.
std::vector<std::uint8_t> Store(std::span<const std::uint8_t> body) {
    // The two bytes of a zlib header; read as one number, 0x7801 is a multiple of 31, as the
    // format requires.
    std::vector<std::uint8_t> out{0x78, 0x01};
    std::size_t pos = 0;
    // Runs at least once, so an empty body still gets the final block a stream must have.
    do {
        // A stored block has a 16-bit length. A body of 70000 bytes becomes blocks of 65535 and
        // 4465.
        const std::size_t length = std::min<std::size_t>(body.size() - pos, 65535);
        // 1 marks the last block, 0 one with more to follow; the type bits stay 0 for stored data.
        out.push_back(pos + length == body.size() ? 1 : 0);
        out.push_back(static_cast<std::uint8_t>(length));
        out.push_back(static_cast<std::uint8_t>(length >> 8));
        // The length is repeated with its bits inverted, low byte first: a length of 5 is written
        // 05 00 FA FF.
        out.push_back(static_cast<std::uint8_t>(~length));
        out.push_back(static_cast<std::uint8_t>(~length >> 8));
        out.insert(out.end(), body.begin() + static_cast<std::ptrdiff_t>(pos),
                   body.begin() + static_cast<std::ptrdiff_t>(pos + length));
        pos += length;
    } while (pos < body.size());
    // The Adler-32 checksum of the unpacked bytes. For a body of the single byte 5, a and b both
    // end at 6, giving 0x00060006.
    std::uint32_t a = 1, b = 0;
    for (std::uint8_t byte : body) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    const std::uint32_t adler = (b << 16) | a;
    // High byte first, unlike the block lengths above.
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(adler >> shift));
    return out;
}

// Overwrites four bytes in place, low byte first. The range is not checked, so at + 4 must lie
// within the vector.
void PutU32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}
// Stores the exact bit pattern, so NaN and infinity can be planted in a body.
void PutF32(std::vector<std::uint8_t>& bytes, std::size_t at, float v) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    PutU32(bytes, at, bits);
}
// The top byte is widened to unsigned before its shift, as 0xFF << 24 does not fit in an int; the
// lower three bytes do.
std::uint32_t GetU32(std::span<const std::uint8_t> bytes, std::size_t at) {
    return bytes[at] | (bytes[at + 1] << 8) | (bytes[at + 2] << 16) | (std::uint32_t{bytes[at + 3]} << 24);
}

// Compares for exact equality, without a tolerance: saving and loading must not round a value. The
// trace names the character in a failure.
void ExpectSameGlyph(const Glyph& baked, const Glyph& loaded, char32_t c) {
    SCOPED_TRACE(testing::Message() << "U+" << std::hex << static_cast<unsigned>(c));
    EXPECT_EQ(loaded.uvMin, baked.uvMin);
    EXPECT_EQ(loaded.uvMax, baked.uvMax);
    EXPECT_EQ(loaded.bearing, baked.bearing);
    EXPECT_EQ(loaded.size, baked.size);
    EXPECT_EQ(loaded.advance, baked.advance);
    EXPECT_EQ(loaded.missing, baked.missing);
}

// The atlas and its saved bytes are static and made once. Tests load or copy from the bytes and
// leave them unchanged.
class BakedGlyphAtlasTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        GlyphAtlas::Options options;
        options.initialSize = 128;
        options.bakeSize = 32.0f;
        font_ = LoadAtlas(options).release();
        // Must come before the save, which is expected to hold just the characters baked so far
        // and the replacement.
        font_->Prewarm(kText);
        saved_ = new std::vector<std::uint8_t>(font_->SaveBaked());
    }
    static void TearDownTestSuite() {
        delete font_;
        delete saved_;
        font_ = nullptr;
        saved_ = nullptr;
    }
    static GlyphAtlas& font() { return *font_; }
    static const std::vector<std::uint8_t>& saved() { return *saved_; }

    // EXPECT is used because ASSERT can't return from a function with a result; callers must check
    // for null themselves.
    static std::unique_ptr<GlyphAtlas> Loaded() {
        std::string error;
        auto atlas = GlyphAtlas::LoadBaked(saved(), error);
        EXPECT_TRUE(atlas) << error;
        return atlas;
    }
    // The saved atlas with its body changed by `edit`, packed again; the header keeps the body's
    // length as it was.
    static std::vector<std::uint8_t> Edited(const std::function<void(std::vector<std::uint8_t>&)>& edit) {
        // SaveBaked hands over the unpacked body and takes back the packed bytes. An edit that
        // keeps the size still unpacks to the length in the header, so the loader gets as far as
        // the field that was changed.
        return font().SaveBaked([&](std::span<const std::uint8_t> body) {
            std::vector<std::uint8_t> changed(body.begin(), body.end());
            edit(changed);
            return Store(changed);
        });
    }

    static GlyphAtlas* font_;
    static std::vector<std::uint8_t>* saved_;
};
GlyphAtlas* BakedGlyphAtlasTest::font_ = nullptr;
std::vector<std::uint8_t>* BakedGlyphAtlasTest::saved_ = nullptr;

// Where the glyph table starts in a body: after the five metrics, the size and the face's name.
std::size_t GlyphTable(std::span<const std::uint8_t> body) {
    // Five metrics of 4 bytes, 2 bytes of size, 1 byte for the name's length (body[22]), the name,
    // then two 4-byte counts. A name of 10 bytes puts the table at 20 + 2 + 1 + 10 + 8 = 41. The
    // glyph count sits 8 bytes before the table and the kerning count 4.
    return 20 + 2 + 1 + body[22] + 8;
}

TEST_F(BakedGlyphAtlasTest, LoadedGlyphsPixelsMetricsAndKerningEqualTheBakedOnes) {
    const auto loaded = Loaded();
    ASSERT_TRUE(loaded);
    EXPECT_FALSE(loaded->HasFont());
    EXPECT_EQ(loaded->BakeSize(), 32.0f);
    EXPECT_EQ(loaded->Spread(), font().Spread());
    EXPECT_EQ(loaded->Ascent(), font().Ascent());
    EXPECT_EQ(loaded->Descent(), font().Descent());
    EXPECT_EQ(loaded->LineGap(), font().LineGap());
    EXPECT_EQ(loaded->FaceName(), font().FaceName());
    ASSERT_EQ(loaded->Size(), font().Size());
    // A texel is one byte, so this count is also the length to compare.
    const std::size_t texels = static_cast<std::size_t>(font().Size()) * font().Size();
    EXPECT_EQ(std::memcmp(loaded->Pixels(), font().Pixels(), texels), 0);
    // A fresh atlas reports its pixels as changed once; taking the flag clears it.
    EXPECT_TRUE(loaded->TakeDirty());
    EXPECT_FALSE(loaded->TakeDirty());

    // The replacement is in the saved set although kText does not contain it.
    const std::u32string chars = DecodeUtf8(kText) + U'\uFFFD';
    int kerned = 0;
    for (char32_t left : chars) {
        ExpectSameGlyph(font().Get(left), loaded->Get(left), left);
        // Both orders of a pair are covered, since AV and VA can be kerned differently.
        for (char32_t right : chars) {
            EXPECT_EQ(loaded->Kerning(left, right), font().Kerning(left, right));
            kerned += font().Kerning(left, right) != 0.0f;
        }
    }
    EXPECT_GT(kerned, 0);  // the text has pairs the font kerns: AV, Ta, WA
}

TEST_F(BakedGlyphAtlasTest, TextLaysOutAsFromTheFont) {
    const auto loaded = Loaded();
    ASSERT_TRUE(loaded);
    TextBox box;
    box.rect = Rect{{0.0f, 0.0f}, {300.0f, 120.0f}};
    box.fontSize = 40.0f;
    for (const std::string& text :
         {kText, std::string("<b>WAVE</b> <size=20>Today</size>"),
          std::string("\xE5\x85\xB3\xE5\x8D\xA1 12\n<color=#ff0000>AVATAR</color>")}) {
        SCOPED_TRACE(text);
        const auto fromFont = LayoutText(font(), text, box);
        const auto fromFile = LayoutText(*loaded, text, box);
        ASSERT_EQ(fromFile.quads.size(), fromFont.quads.size());
        // Without this, a layout with no quads would pass the loop below unchecked.
        ASSERT_FALSE(fromFont.quads.empty());
        for (std::size_t i = 0; i < fromFont.quads.size(); ++i) {
            EXPECT_EQ(fromFile.quads[i].min, fromFont.quads[i].min);
            EXPECT_EQ(fromFile.quads[i].max, fromFont.quads[i].max);
            EXPECT_EQ(fromFile.quads[i].uvMin, fromFont.quads[i].uvMin);
            EXPECT_EQ(fromFile.quads[i].weight, fromFont.quads[i].weight);
        }
        EXPECT_EQ(fromFile.fontSize, fromFont.fontSize);
    }
}

// The browser bakes smaller than the desktop; its field and quads scale with the bake, so text
// takes the same room in a tight box and only the pixels are coarser.
TEST(GlyphAtlasBakeSize, ASmallerBakeLaysOutAsTheDefaultOne) {
    GlyphAtlas::Options small;
    small.bakeSize = 24.0f;
    const auto coarse = LoadAtlas(small);
    const auto fine = LoadAtlas();
    // The spread is a fixed share of the bake size, which keeps the padding around a glyph equal
    // once it is scaled.
    EXPECT_EQ(coarse->Spread() / coarse->BakeSize(), fine->Spread() / fine->BakeSize());
    TextBox box;
    box.rect = Rect{{0.0f, 0.0f}, {400.0f, 100.0f}};
    box.fontSize = 120.0f;  // shrinks to fit the box's height
    for (const std::string& text : {std::string("Unstack"), std::string("<b>Level 12</b>")}) {
        SCOPED_TRACE(text);
        const auto a = LayoutText(*coarse, text, box);
        const auto b = LayoutText(*fine, text, box);
        ASSERT_EQ(a.quads.size(), b.quads.size());
        // The fitted sizes may differ a little, so they are held to 1 percent and not to equality.
        EXPECT_NEAR(a.fontSize, b.fontSize, b.fontSize * 0.01f);
        // If the text fitted at size 96, a texel of the 24-pixel bake would cover 96 / 24 = 4
        // units, and edges could differ by that much.
        const float pixel = b.fontSize / small.bakeSize;  // a texel of the coarser bake
        for (std::size_t i = 0; i < a.quads.size(); ++i) {
            EXPECT_NEAR(a.quads[i].min.x, b.quads[i].min.x, pixel);
            EXPECT_NEAR(a.quads[i].max.x, b.quads[i].max.x, pixel);
            EXPECT_NEAR(a.quads[i].min.y, b.quads[i].min.y, pixel);
            EXPECT_NEAR(a.quads[i].max.y, b.quads[i].max.y, pixel);
        }
    }
}

TEST_F(BakedGlyphAtlasTest, LoadTellsABakedFileFromAFont) {
    const std::string path = testing::TempDir() + "baked.glyphs";
    // The temporary stream closes at the end of the statement, so the bytes are on disk before
    // Load opens the file.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(saved().data()), static_cast<std::streamsize>(saved().size()));
    std::string error;
    const auto loaded = GlyphAtlas::Load(path, error);
    ASSERT_TRUE(loaded) << error;
    EXPECT_FALSE(loaded->HasFont());
    ExpectSameGlyph(font().Get('W'), loaded->Get('W'), 'W');

    // Losing one byte must be enough for a refusal. The message then starts with the path, which
    // LoadBaked is not given.
    std::vector<std::uint8_t> cut(saved().begin(), saved().end() - 1);
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(cut.data()), static_cast<std::streamsize>(cut.size()));
    EXPECT_FALSE(GlyphAtlas::Load(path, error));
    EXPECT_NE(error.find(path + ": "), std::string::npos) << error;
}

TEST_F(BakedGlyphAtlasTest, ACharacterOutsideTheSetIsDrawnWithTheReplacementAndReportedOnce) {
    const auto loaded = Loaded();
    ASSERT_TRUE(loaded);
    LogCapture log;
    // Clears the flag set by loading, so a change reported later could come just from the lookups
    // below.
    loaded->TakeDirty();
    const std::uint64_t generation = loaded->Generation();
    // This reference is read again after 'z' is looked up, so a lookup must not move glyphs
    // already handed out.
    const Glyph& replacement = loaded->Get(kReplacementCharacter);
    const Glyph& z = loaded->Get('z');  // the font has it; the set does not
    EXPECT_TRUE(z.missing);
    EXPECT_EQ(z.uvMin, replacement.uvMin);
    EXPECT_EQ(z.uvMax, replacement.uvMax);
    EXPECT_EQ(z.advance, replacement.advance);
    // The second lookup gives the same stored entry, not a new one.
    EXPECT_EQ(&loaded->Get('z'), &z);
    loaded->Prewarm("zz");
    EXPECT_EQ(log.Count("Missing glyph U+007A 'z' in the game's font"), 1);
    EXPECT_EQ(loaded->Kerning('z', 'A'), 0.0f);
    // Controls and zero-width marks stay blank and silent, in the set or not.
    for (char32_t c : {U'\n', U'\u200B'}) {
        EXPECT_TRUE(loaded->Get(c).Blank());
        EXPECT_EQ(loaded->Get(c).advance, 0.0f);
    }
    // The one line is the warning for 'z'.
    EXPECT_EQ(log.Lines().size(), 1u);
    // Nothing was baked for them.
    EXPECT_FALSE(loaded->TakeDirty());
    EXPECT_EQ(loaded->Generation(), generation);
}

TEST_F(BakedGlyphAtlasTest, ATruncatedOrLyingFileIsRefusedWithAReason) {
    const std::vector<std::uint8_t>& good = saved();
    // Changes one header field in a copy of the good file: the version is at byte 4 and the
    // unpacked length at byte 8.
    const auto header = [&](std::size_t at, std::uint32_t v) {
        std::vector<std::uint8_t> bytes = good;
        PutU32(bytes, at, v);
        return bytes;
    };
    // A glyph record has 24 bytes, with the code point at 0, x1 at 8 and the advance at 20.
    // Records are sorted by code point, so kText's begin with space, '!' and ','.
    const auto firstGlyph = [](std::vector<std::uint8_t>& body) { return GlyphTable(body); };
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        const char* reason;
    };
    // Each row pairs damaged bytes with a part of the reason expected, so a file refused by a
    // different check fails the test. In the row for glyphs out of order, the second record gets
    // the first one's code, 0x20: equal codes are refused like falling ones.
    const Case cases[] = {
        {"empty", {}, "not a baked glyph atlas"},
        {"a font's first bytes", Bytes(std::string("\0\1\0\0", 4) + std::string(64, '\0')), "not a baked"},
        {"cut in the header", {good.begin(), good.begin() + 10}, "cut short in its header"},
        {"another version", header(4, 2), "version 2"},
        {"cut in the packed body", {good.begin(), good.end() - 20}, "packed bytes"},
        {"a byte past the end",
         [&] {
             auto bytes = good;
             bytes.push_back(0);
             return bytes;
         }(),
         "packed bytes"},
        {"a body longer than it unpacks to", header(8, GetU32(good, 8) + 1), "does not unpack"},
        {"a body shorter than it unpacks to", header(8, GetU32(good, 8) - 1), "does not unpack"},
        {"a body past the largest", header(8, 0xFFFFFFF0u), "past the largest"},
        {"a broken stream",
         [&] {
             // XOR with a non-zero value changes each of the 24 bytes, while the file keeps its
             // length.
             auto bytes = good;
             for (std::size_t i = 16; i < 40; ++i) bytes[i] ^= 0x5A;
             return bytes;
         }(),
         "does not unpack"},
        {"a glyph count past the body",
         Edited([](auto& body) { PutU32(body, GlyphTable(body) - 8, 100000); }), "do not fill"},
        {"a kerning count past the body",
         Edited([](auto& body) { PutU32(body, GlyphTable(body) - 4, 0x7FFFFFFF); }), "do not fill"},
        {"a byte after the texels",
         [&] {
             // The extra byte is inside the packed body. Unless the header's count is raised too,
             // the file would be refused for not unpacking, before its contents are measured.
             auto bytes = Edited([](auto& body) { body.push_back(0); });
             PutU32(bytes, 8, GetU32(bytes, 8) + 1);  // the header counts the body as saved
             return bytes;
         }(),
         "do not fill"},
        {"no bake size", Edited([](auto& body) { PutF32(body, 0, std::numeric_limits<float>::quiet_NaN()); }),
         "metrics are out of range"},
        {"a size of none", Edited([](auto& body) { body[20] = body[21] = 0; }), "size 0"},
        {"a glyph past the texels", Edited([&](auto& body) {
             // Two records past the first. The bytes FF 7F, low byte first, make 32767.
             const std::size_t at = firstGlyph(body) + 24 * 2 + 8;  // ','s x1
             body[at] = 0xFF;
             body[at + 1] = 0x7F;
         }),
         "outside its pixels"},
        {"a glyph for a control character", Edited([&](auto& body) { PutU32(body, firstGlyph(body), '\n'); }),
         "draws as nothing"},
        {"glyphs out of order", Edited([&](auto& body) { PutU32(body, firstGlyph(body) + 24, 0x20); }),
         "order"},
        {"an endless advance", Edited([&](auto& body) {
             PutF32(body, firstGlyph(body) + 20, std::numeric_limits<float>::infinity());
         }),
         "metrics out of range"},
        {"no replacement glyph", Edited([&](auto& body) {
             // The count stands 8 bytes before the table, and the last record starts 24 * (count -
             // 1) bytes into it.
             const std::size_t count = GetU32(body, GlyphTable(body) - 8);
             const std::size_t last = firstGlyph(body) + 24 * (count - 1);
             ASSERT_EQ(GetU32(body, last), 0xFFFDu);  // the highest code point of the set
             // 0xFFFE keeps the codes rising, so the missing replacement is the fault found and
             // not the order.
             PutU32(body, last, 0xFFFE);
         }),
         "no visible replacement"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // New for each row, so a reason can't be left over from the row before.
        std::string error;
        EXPECT_FALSE(GlyphAtlas::LoadBaked(c.bytes, error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

}  // namespace
