/*
 * Loads the real font into a glyph atlas and checks what was baked: distance-field pixels,
 * metrics, kerning, missing characters and the growth of the texture. The helpers turn a glyph's
 * uv rectangle back into texels and read the pixels there, so no reference image is needed.
 * Fixture tests share one atlas, so glyphs baked by one test are still there for the next. Tests
 * that depend on a fresh or small atlas load their own. A log capture has to be open before the
 * lookups whose warnings it counts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "render/text/GlyphAtlas.h"
#include "tests/render/text/FontFile.h"

using namespace unstack::render;
using testing_text::kFontFile;
using testing_text::LoadAtlas;
using unstack::engine::LogCapture;
using unstack::engine::LogLevel;

namespace {

struct Texels {
    int x0, y0, x1, y1;  // the glyph's quad in atlas pixels
};

// Scales uv by the current atlas size, so the result holds until the atlas next grows: uv 0.25 is
// texel 16 at size 64. Rounding keeps a product just below a whole number from losing a texel.
Texels QuadTexels(const GlyphAtlas& atlas, const Glyph& glyph) {
    const float size = static_cast<float>(atlas.Size());
    return {static_cast<int>(std::lround(glyph.uvMin.x * size)),
            static_cast<int>(std::lround(glyph.uvMin.y * size)),
            static_cast<int>(std::lround(glyph.uvMax.x * size)),
            static_cast<int>(std::lround(glyph.uvMax.y * size))};
}

// Rows are stored one after another with one element per texel. The coordinates are not checked,
// so callers stay inside a glyph's quad.
int At(const GlyphAtlas& atlas, int x, int y) {
    return atlas.Pixels()[static_cast<std::size_t>(y) * atlas.Size() + x];
}

// Texels inside the outline.
int Ink(const GlyphAtlas& atlas, const Glyph& glyph) {
    const Texels t = QuadTexels(atlas, glyph);
    int ink = 0;
    for (int y = t.y0; y < t.y1; ++y) {
        // The outline lies at 128, the middle of the byte range; the comparison adds 1 for a texel
        // at or above it and 0 otherwise.
        for (int x = t.x0; x < t.x1; ++x) ink += At(atlas, x, y) >= 128;
    }
    return ink;
}

// A distance field changes by at most one pixel's worth between neighbours.
int SteepestStep(const GlyphAtlas& atlas, const Glyph& glyph) {
    const Texels t = QuadTexels(atlas, glyph);
    int steepest = 0;
    for (int y = t.y0; y < t.y1; ++y) {
        for (int x = t.x0; x < t.x1; ++x) {
            // Both neighbour checks stop at the quad's far edge, so a texel that belongs to
            // another glyph is not compared.
            if (x + 1 < t.x1) steepest = std::max(steepest, std::abs(At(atlas, x + 1, y) - At(atlas, x, y)));
            if (y + 1 < t.y1) steepest = std::max(steepest, std::abs(At(atlas, x, y + 1) - At(atlas, x, y)));
        }
    }
    return steepest;
}

std::string WriteFile(const std::string& name, const std::string& bytes) {
    const std::string path = testing::TempDir() + name;
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // the path is handed to a loader.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

class GlyphAtlasTest : public testing::Test {
protected:
    // Ownership passes to the static pointer here, and TearDownTestSuite deletes it after the last
    // test of the suite.
    static void SetUpTestSuite() { shared_ = LoadAtlas().release(); }
    static void TearDownTestSuite() {
        delete shared_;
        shared_ = nullptr;
    }
    GlyphAtlas& atlas() { return *shared_; }
    static GlyphAtlas* shared_;
};
GlyphAtlas* GlyphAtlasTest::shared_ = nullptr;

TEST(GlyphAtlasLoad, RefusesWhatIsNoReadableFontWithAReason) {
    // The start of the real font, cut after 4096 bytes: its header is genuine, but the file ends
    // long before the font data does.
    std::string head(4096, '\0');
    std::ifstream(kFontFile, std::ios::binary).read(head.data(), static_cast<std::streamsize>(head.size()));
    const std::vector<std::string> paths = {
        testing::TempDir() + "no-such-font.ttf",
        testing::TempDir(),
        WriteFile("not-a-font.ttf", "{\"levels\": [1, 2, 3]}"),
        WriteFile("empty.ttf", ""),
        WriteFile("truncated.ttc", head),
    };
    for (const std::string& path : paths) {
        std::string error;
        EXPECT_EQ(GlyphAtlas::Load(path, error), nullptr) << path;
        // The reason has to name the path, whichever of the five ways the load failed.
        EXPECT_NE(error.find(path), std::string::npos) << error;
    }
}

TEST_F(GlyphAtlasTest, TakesTheSimplifiedChineseFaceOfACollection) {
    // UNSTACK_FONT_FILE may name a single-face font, which has no face to choose between.
    if (!kFontFile.ends_with(".ttc")) GTEST_SKIP() << "the font is not a collection";
    EXPECT_NE(atlas().FaceName().find(" SC"), std::string_view::npos) << atlas().FaceName();
}

TEST_F(GlyphAtlasTest, MetricsAreInBakePixels) {
    EXPECT_FLOAT_EQ(atlas().BakeSize(), 48.0f);
    EXPECT_GE(atlas().Spread(), 6.0f);
    EXPECT_LE(atlas().Spread(), 8.0f);
    EXPECT_GT(atlas().Ascent(), 0.5f * atlas().BakeSize());
    EXPECT_LT(atlas().Descent(), 0.0f);
    EXPECT_GE(atlas().LineGap(), 0.0f);
}

TEST_F(GlyphAtlasTest, LatinAndChineseGlyphsBakeAsDistanceFields) {
    LogCapture log;
    for (char32_t c : {U'A', U'g', U'关', U'卡', U'连', U'击'}) {
        const Glyph& glyph = atlas().Get(c);
        SCOPED_TRACE(static_cast<int>(c));
        EXPECT_FALSE(glyph.missing);
        ASSERT_FALSE(glyph.Blank());
        EXPECT_GT(glyph.advance, 0.0f);
        EXPECT_GT(Ink(atlas(), glyph), 60);
        // Half the byte range, 127.5, spans the spread in pixels, so a spread of 6 allows
        // ceil(21.25) + 1 = 23 per texel. The extra 1 absorbs rounding to bytes.
        EXPECT_LE(SteepestStep(atlas(), glyph), static_cast<int>(std::ceil(127.5f / atlas().Spread())) + 1);
        EXPECT_EQ(glyph.size, glyph.uvMax * static_cast<float>(atlas().Size()) -
                                  glyph.uvMin * static_cast<float>(atlas().Size()));
    }
    // Ideographs fill the em; a descender reaches below the baseline, a capital stands on it.
    EXPECT_NEAR(atlas().Get(U'关').advance, atlas().BakeSize(), 0.5f);
    // The bearing's y is the quad's bottom measured from the baseline, upwards positive: 'g' must
    // reach more than 4.8 pixels below it. The quad of 'A' dips below as well, but by less than
    // the spread, since the field continues outside the outline.
    EXPECT_LT(atlas().Get('g').bearing.y, -0.1f * atlas().BakeSize());
    const Glyph& a = atlas().Get('A');
    EXPECT_LT(a.bearing.y, 0.0f);
    EXPECT_GT(a.bearing.y, -atlas().Spread());
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(GlyphAtlasTest, CurvedOutlinesKeepTheirCounters) {
    // Across the middle of an 'O': outside, the ring, the hole, the ring, outside.
    const Glyph& o = atlas().Get('O');
    const Texels t = QuadTexels(atlas(), o);
    const int y = (t.y0 + t.y1) / 2;
    int edges = 0;
    // Counts crossings of the outline between a texel and its left neighbour, hence the start at
    // x0 + 1. A filled-in hole would give 2 instead of 4.
    for (int x = t.x0 + 1; x < t.x1; ++x)
        edges += (At(atlas(), x, y) >= 128) != (At(atlas(), x - 1, y) >= 128);
    EXPECT_EQ(edges, 4);
    EXPECT_LT(At(atlas(), (t.x0 + t.x1) / 2, y), 128);
    EXPECT_LE(SteepestStep(atlas(), o), static_cast<int>(std::ceil(127.5f / atlas().Spread())) + 1);
}

TEST_F(GlyphAtlasTest, AMissingCodePointWarnsOnceAndDrawsTheVisibleReplacement) {
    LogCapture log;
    const Glyph& replacement = atlas().Get(U'\uFFFD');
    for (char32_t c : {U'\U0010FFFF', U'\uE000'}) {
        const Glyph& first = atlas().Get(c);
        const Glyph& again = atlas().Get(c);
        // The same address means the second lookup found the stored entry. Each missing code point
        // has its own entry, flagged as missing, with the uv of the replacement.
        EXPECT_EQ(&first, &again);
        EXPECT_TRUE(first.missing);
        EXPECT_FALSE(first.Blank());
        EXPECT_GT(Ink(atlas(), first), 30);
        EXPECT_EQ(first.uvMin, replacement.uvMin);
        EXPECT_EQ(first.uvMax, replacement.uvMax);
    }
    // These bytes are U+E000 in UTF-8. Prewarming a code point already known to be missing must
    // not add a third log line.
    atlas().Prewarm("\xEE\x80\x80");
    EXPECT_EQ(log.Count("Missing glyph U+10FFFF '\xF4\x8F\xBF\xBF' in the game's font"), 1);
    EXPECT_EQ(log.Count("Missing glyph U+E000 '\xEE\x80\x80' in the game's font"), 1);
    EXPECT_TRUE(log.Contains("Missing glyph U+E000 '\xEE\x80\x80' in the game's font", LogLevel::Warning));
    EXPECT_EQ(log.Lines().size(), 2u);
    EXPECT_FALSE(replacement.missing);
    EXPECT_FALSE(replacement.Blank());
}

TEST_F(GlyphAtlasTest, SpacesAdvanceWithoutAQuadAndControlsTakeNoRoom) {
    LogCapture log;
    for (char32_t c : {U' ', U'\u3000'}) {
        const Glyph& glyph = atlas().Get(c);
        EXPECT_TRUE(glyph.Blank());
        EXPECT_FALSE(glyph.missing);
        EXPECT_GT(glyph.advance, 0.0f);
    }
    // Without their own handling these would be drawn as replacement boxes or logged as missing.
    for (char32_t c : {U'\n', U'\r', U'\u200B', U'\uFEFF'}) {
        const Glyph& glyph = atlas().Get(c);
        EXPECT_TRUE(glyph.Blank());
        EXPECT_EQ(glyph.advance, 0.0f);
    }
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(GlyphAtlasTest, KerningTightensLatinPairsOnly) {
    EXPECT_LT(atlas().Kerning('A', 'V'), 0.0f);
    EXPECT_LT(atlas().Kerning('T', 'o'), 0.0f);
    EXPECT_EQ(atlas().Kerning(U'关', U'卡'), 0.0f);
    EXPECT_EQ(atlas().Kerning('A', U'\U0010FFFF'), 0.0f);
    EXPECT_EQ(atlas().Kerning('A', 'V'), atlas().Kerning('A', 'V'));
}

TEST(GlyphAtlasPixels, DirtyOnceAfterEachChangeAndPrewarmedTextBakesNoMore) {
    auto atlas = LoadAtlas();
    EXPECT_TRUE(atlas->TakeDirty());  // the replacement glyph, baked at load
    EXPECT_FALSE(atlas->TakeDirty());
    const std::uint64_t loaded = atlas->Generation();

    atlas->Prewarm("Lv 关卡");
    EXPECT_TRUE(atlas->TakeDirty());
    // The generation rises by one for each glyph that gets pixels, while the dirty flag covers the
    // whole batch and is cleared by taking it.
    const std::uint64_t warmed = atlas->Generation();
    EXPECT_EQ(warmed, loaded + 4);  // L, v, 关, 卡: the space has no pixels

    atlas->Get('L');
    atlas->Get(U'卡');
    atlas->Prewarm("vL");
    EXPECT_FALSE(atlas->TakeDirty());
    EXPECT_EQ(atlas->Generation(), warmed);
}

TEST(GlyphAtlasPixels, GrowsByDoublingAndKeepsWhatItBaked) {
    // The first number is the starting size, the second the limit for doubling.
    auto atlas = LoadAtlas({64, 256});
    ASSERT_EQ(atlas->Size(), 64);
    const Glyph& replacement = atlas->Get(U'\uFFFD');
    const Texels before = QuadTexels(*atlas, replacement);
    std::vector<int> pixels;
    for (int y = before.y0; y < before.y1; ++y) {
        for (int x = before.x0; x < before.x1; ++x) pixels.push_back(At(*atlas, x, y));
    }
    // A copy, because the entry behind the reference gets new uv values when the atlas grows.
    const unstack::engine::Vec2 uvMin = replacement.uvMin;
    atlas->TakeDirty();

    const Glyph& wide = atlas->Get(U'关');  // no room left beside the first glyph
    EXPECT_EQ(atlas->Size(), 128);
    EXPECT_TRUE(atlas->TakeDirty());
    EXPECT_FALSE(wide.missing);
    EXPECT_GT(Ink(*atlas, wide), 60);
    // The texels stay where they were while the size doubles, so uv halves: texel 8 is 0.125 at
    // size 64 and 0.0625 at 128.
    EXPECT_EQ(replacement.uvMin, uvMin * 0.5f);
    const Texels after = QuadTexels(*atlas, replacement);
    std::vector<int> moved;
    for (int y = after.y0; y < after.y1; ++y) {
        for (int x = after.x0; x < after.x1; ++x) moved.push_back(At(*atlas, x, y));
    }
    EXPECT_EQ(moved, pixels);
}

TEST(GlyphAtlasPixels, AFullAtlasWarnsOnceAndDrawsNewGlyphsWithTheReplacement) {
    auto atlas = LoadAtlas({64, 128});
    LogCapture log;
    const std::u32string many = U"关卡连击一二三四五六七八九十";
    int replaced = 0;
    // Adds 1 for each character that found no room; some of the 14 must fit and some must not.
    for (char32_t c : many) replaced += atlas->Get(c).missing;
    EXPECT_EQ(atlas->Size(), 128);
    EXPECT_GT(replaced, 0);
    EXPECT_LT(replaced, static_cast<int>(many.size()));
    EXPECT_EQ(log.Count("The glyph atlas is full at 128 px; further glyphs use the replacement glyph"), 1);
    EXPECT_EQ(log.Lines().size(), 1u);
    const Glyph& last = atlas->Get(many.back());
    EXPECT_TRUE(last.missing);
    EXPECT_EQ(last.uvMin, atlas->Get(U'\uFFFD').uvMin);
    EXPECT_FALSE(atlas->Get(many.front()).missing);  // what was baked stays
}

}  // namespace
