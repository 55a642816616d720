/*
 * Lays out strings in boxes with the real font and checks the resulting quads: alignment,
 * wrapping, shrinking to fit, kerning, rich-text tags and odd input. Most tests go through Lay,
 * which passes the shared atlas, a text and a box to LayoutText, and then compare positions with
 * the atlas's own metrics scaled from bake size to font size. Expected widths are measured with
 * Width instead of being written down, so the tests don't depend on one font's exact numbers. The
 * y axis points up, so the top line has the largest y.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "render/text/GlyphAtlas.h"
#include "render/text/TextLayout.h"
#include "tests/render/text/FontFile.h"

using namespace unstack::render;
using unstack::engine::Label;
using unstack::engine::LogCapture;
using unstack::engine::Rect;
using unstack::engine::Vec2;
using unstack::engine::Vec4;
using H = Label::HorizontalAlignment;
using V = Label::VerticalAlignment;

namespace {

const Vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};

TextBox Box(Rect rect, float fontSize, H h = H::Center, V v = V::Middle) {
    TextBox box;
    box.rect = rect;
    box.fontSize = fontSize;
    box.h = h;
    box.v = v;
    box.color = kWhite;
    return box;
}

// Large enough that the short texts laid out in it neither wrap nor shrink, which lets a test see
// the asked font size unchanged.
const Rect kWide{{0.0f, 0.0f}, {4000.0f, 400.0f}};

// The tolerance absorbs float rounding for quads that touch the edge exactly.
bool Inside(const GlyphQuad& q, const Rect& r) {
    constexpr float eps = 1e-3f;
    return q.min.x >= r.min.x - eps && q.max.x <= r.max.x + eps && q.min.y >= r.min.y - eps &&
           q.max.y <= r.max.y + eps;
}

// The quads grouped by line, top line first: a line is one quad bottom for glyphs of one shape.
std::vector<int> QuadsPerRow(const TextLayoutResult& layout) {
    // Rounding to hundredths puts bottoms that differ by float noise under one key, and the
    // descending order lists the top line first. A glyph with a different bottom, such as one with
    // a descender, would count as a row of its own.
    std::map<float, int, std::greater<>> rows;
    for (const GlyphQuad& q : layout.quads) ++rows[std::round(q.min.y * 100.0f) / 100.0f];
    std::vector<int> counts;
    for (const auto& [y, count] : rows) counts.push_back(count);
    return counts;
}

// The parameterised fixtures below derive from this one and reuse its static pointer. Each suite
// loads an atlas into it and deletes it at the end, which works because the suites run one after
// another.
class TextLayoutTest : public testing::Test {
protected:
    static void SetUpTestSuite() { shared_ = testing_text::LoadAtlas().release(); }
    static void TearDownTestSuite() {
        delete shared_;
        shared_ = nullptr;
    }
    GlyphAtlas& atlas() { return *shared_; }
    TextLayoutResult Lay(std::string_view text, const TextBox& box) { return LayoutText(atlas(), text, box); }
    // The advance width of a single line at a size, laid out with room to spare.
    float Width(std::string_view text, float fontSize) {
        return Lay(text, Box(kWide, fontSize)).bounds.Width();
    }
    static GlyphAtlas* shared_;
};
GlyphAtlas* TextLayoutTest::shared_ = nullptr;

TEST_F(TextLayoutTest, ChineseAndDigitsGetAQuadEachAndTheSpaceNone) {
    const TextLayoutResult layout = Lay("关卡 12", Box(kWide, 40.0f));
    ASSERT_EQ(layout.quads.size(), 4u);
    EXPECT_FLOAT_EQ(layout.fontSize, 40.0f);
    // Left to right, the space leaving a gap of its advance.
    for (std::size_t i = 1; i < layout.quads.size(); ++i)
        EXPECT_GT(layout.quads[i].min.x, layout.quads[i - 1].min.x);
    // Atlas metrics are in bake pixels; at a bake size of 48 this is 40 / 48, about 0.83.
    const float scale = 40.0f / atlas().BakeSize();
    const float gap = layout.quads[2].min.x - layout.quads[1].min.x;
    // Left edges of quads differ from pen positions by each glyph's bearing, so the gap is checked
    // with a tenth of slack.
    EXPECT_GT(gap, (atlas().Get(U'卡').advance + atlas().Get(' ').advance) * scale * 0.9f);
    for (const GlyphQuad& q : layout.quads) {
        EXPECT_EQ(q.color, kWhite);
        EXPECT_EQ(q.weight, 0.0f);
    }
}

TEST_F(TextLayoutTest, QuadsCarryTheirGlyphsUvAndScaledSize) {
    const TextLayoutResult layout = Lay("g", Box(kWide, 96.0f));
    ASSERT_EQ(layout.quads.size(), 1u);
    const Glyph& g = atlas().Get('g');
    const GlyphQuad& q = layout.quads[0];
    EXPECT_EQ(q.uvMin, g.uvMin);
    EXPECT_EQ(q.uvMax, g.uvMax);
    const float scale = 96.0f / atlas().BakeSize();
    EXPECT_NEAR(q.max.x - q.min.x, g.size.x * scale, 1e-3f);
    EXPECT_NEAR(q.max.y - q.min.y, g.size.y * scale, 1e-3f);
}

struct AlignCase {
    H h;
    V v;
};

class TextAlignment : public TextLayoutTest, public testing::WithParamInterface<AlignCase> {};

TEST_P(TextAlignment, PlacesTheBlockInItsBox) {
    const Rect box{{100.0f, 200.0f}, {700.0f, 500.0f}};
    // Three quads on the first line and six on the second, so index 3 is the first glyph of the
    // long line.
    const TextLayoutResult layout = Lay("Hum\nHumHum", Box(box, 40.0f, GetParam().h, GetParam().v));
    ASSERT_EQ(layout.quads.size(), 9u);
    EXPECT_FLOAT_EQ(layout.fontSize, 40.0f);
    // An edge line sits on the box's edge, unless its outermost quad would cross it: then the quad
    // touches the edge instead.
    const Rect& b = layout.bounds;
    // Starts from the line bounds and grows to take in the quads, so it differs from the bounds on
    // those sides where a quad sticks out past its line's advance box.
    Rect ink = b;
    for (const GlyphQuad& q : layout.quads) {
        ink.min = glm::min(ink.min, q.min);
        ink.max = glm::max(ink.max, q.max);
    }
    const auto onEdge = [](float line, float quad, float edge) {
        return std::abs(line - edge) < 1e-3f || std::abs(quad - edge) < 1e-3f;
    };
    switch (GetParam().h) {
        case H::Left:
            EXPECT_TRUE(onEdge(b.min.x, ink.min.x, box.min.x)) << b.min.x << " " << ink.min.x;
            break;
        case H::Center:
            EXPECT_NEAR(b.Center().x, box.Center().x, 1e-3f);
            break;
        case H::Right:
            EXPECT_TRUE(onEdge(b.max.x, ink.max.x, box.max.x)) << b.max.x << " " << ink.max.x;
            break;
    }
    const float scale = 40.0f / atlas().BakeSize();
    const float lineHeight = (atlas().Ascent() - atlas().Descent() + atlas().LineGap()) * scale;
    // Two lines are one line height apart, and the last adds its ascent and descent without a line
    // gap below. The descent is negative, so subtracting it adds to the height.
    EXPECT_NEAR(b.Height(), lineHeight + (atlas().Ascent() - atlas().Descent()) * scale, 1e-3f);
    switch (GetParam().v) {
        case V::Top:
            EXPECT_TRUE(onEdge(b.max.y, ink.max.y, box.max.y)) << b.max.y << " " << ink.max.y;
            break;
        case V::Middle:
            EXPECT_NEAR(b.Center().y, box.Center().y, 1e-3f);
            break;
        case V::Bottom:
            EXPECT_TRUE(onEdge(b.min.y, ink.min.y, box.min.y)) << b.min.y << " " << ink.min.y;
            break;
    }
    // Each line is aligned on its own: the short line's first quad moves by the lines' difference.
    const float shortLine = Width("Hum", 40.0f);
    const float longLine = Width("HumHum", 40.0f);
    const float shift = layout.quads[0].min.x - layout.quads[3].min.x;
    const float expected = GetParam().h == H::Left     ? 0.0f
                           : GetParam().h == H::Center ? (longLine - shortLine) / 2
                                                       : longLine - shortLine;
    EXPECT_NEAR(shift, expected, 1e-3f);
    for (const GlyphQuad& q : layout.quads) EXPECT_TRUE(Inside(q, box));
}

// Six of the nine combinations, with each horizontal alignment used twice.
INSTANTIATE_TEST_SUITE_P(EveryCorner, TextAlignment,
                         testing::Values(AlignCase{H::Left, V::Top}, AlignCase{H::Center, V::Middle},
                                         AlignCase{H::Right, V::Bottom}, AlignCase{H::Left, V::Bottom},
                                         AlignCase{H::Right, V::Top}, AlignCase{H::Center, V::Top}));

TEST_F(TextLayoutTest, WrapsAtTheLastSpaceThatFits) {
    const float twoWords = Width("mmm mmm", 40.0f);
    const float threeWords = Width("mmm mmm mmm", 40.0f);
    // Halfway between two and three words, so a third word cannot fit and small rounding
    // differences do not matter. Five words then break as two, two and one, or 6, 6 and 3 quads.
    const Rect box{{0.0f, 0.0f}, {(twoWords + threeWords) / 2.0f, 400.0f}};
    const TextLayoutResult layout = Lay("mmm mmm mmm mmm mmm", Box(box, 40.0f));
    EXPECT_FLOAT_EQ(layout.fontSize, 40.0f);
    EXPECT_EQ(QuadsPerRow(layout), (std::vector<int>{6, 6, 3}));
    for (const GlyphQuad& q : layout.quads) EXPECT_TRUE(Inside(q, box));
}

// The box has room for four ideographs and 5 units to spare. In the second text the comma would be
// fifth, so the line keeps three. Just the first row's count is checked there, because the comma's
// quad has a different bottom from the ideographs and would be counted as a separate row.
TEST_F(TextLayoutTest, WrapsBetweenChineseCharactersButNotBeforeAClosingMark) {
    const float four = Width("关卡连击", 40.0f);
    const Rect box{{0.0f, 0.0f}, {four + 5.0f, 400.0f}};
    EXPECT_EQ(QuadsPerRow(Lay("关卡连击关卡", Box(box, 40.0f))), (std::vector<int>{4, 2}));
    // The comma would end the first line; it takes the ideograph before it along instead.
    EXPECT_EQ(QuadsPerRow(Lay("关卡连击，关卡", Box(box, 40.0f))).front(), 3);
}

TEST_F(TextLayoutTest, ExplicitLineBreaksStackByTheLineHeight) {
    const TextLayoutResult one = Lay("m\nm", Box(kWide, 40.0f, H::Left, V::Top));
    const TextLayoutResult two = Lay("m\n\nm", Box(kWide, 40.0f, H::Left, V::Top));
    ASSERT_EQ(one.quads.size(), 2u);
    ASSERT_EQ(two.quads.size(), 2u);
    const float lineHeight =
        (atlas().Ascent() - atlas().Descent() + atlas().LineGap()) * 40.0f / atlas().BakeSize();
    EXPECT_NEAR(one.quads[0].min.y - one.quads[1].min.y, lineHeight, 1e-3f);
    // The empty line in between has no quads but still takes a full line height.
    EXPECT_NEAR(two.quads[0].min.y - two.quads[1].min.y, 2.0f * lineHeight, 1e-3f);
    EXPECT_EQ(one.quads[0].min.x, one.quads[1].min.x);
}

// The name becomes part of the test's name, so it must be unique in the table and consist of
// letters and digits.
struct FitCase {
    const char* name;
    const char* text;
    Rect box;
    float fontSize;
};

class TextShrinkToFit : public TextLayoutTest, public testing::WithParamInterface<FitCase> {};

TEST_P(TextShrinkToFit, ShrinksNoFurtherThanNeededAndKeepsEveryQuadInTheBox) {
    const FitCase& c = GetParam();
    // All nine alignments are tried because each one pushes the text against different edges of
    // the box.
    for (H h : {H::Left, H::Center, H::Right}) {
        for (V v : {V::Top, V::Middle, V::Bottom}) {
            const TextLayoutResult layout = Lay(c.text, Box(c.box, c.fontSize, h, v));
            EXPECT_LT(layout.fontSize, c.fontSize);
            // Shrinking stops at 0.4 of the asked size: 48 may go down to 19.2.
            EXPECT_GE(layout.fontSize, 0.4f * c.fontSize - 1e-3f);
            for (const GlyphQuad& q : layout.quads) EXPECT_TRUE(Inside(q, c.box));
            EXPECT_FALSE(layout.quads.empty());
            // One step larger would not have fitted: asked for, it shrinks too.
            const float larger = layout.fontSize + 0.05f * c.fontSize;
            EXPECT_LT(Lay(c.text, Box(c.box, larger, h, v)).fontSize, larger);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, TextShrinkToFit,
    testing::Values(
        FitCase{"OneLongLine", "Tap the cubes in the right order", Rect{{0, 0}, {300, 60}}, 48.0f},
        FitCase{"TooManyLines", "Level complete!\nWell done\nNext level", Rect{{0, 0}, {600, 150}}, 60.0f},
        FitCase{"WrappedSentence", "Watch a short video to get three more hints for free",
                Rect{{50, 50}, {450, 200}}, 56.0f},
        FitCase{"Chinese", "关卡连击关卡连击关卡连击关卡连击关卡连击", Rect{{0, 0}, {400, 120}}, 50.0f},
        FitCase{"LongWord", "Supercalifragilistic", Rect{{-100, -40}, {100, 40}}, 40.0f}),
    [](const testing::TestParamInfo<FitCase>& param) { return std::string(param.param.name); });

TEST_F(TextLayoutTest, TextThatFitsKeepsItsSize) {
    const TextLayoutResult layout = Lay("Hints", Box({{0, 0}, {400, 100}}, 48.0f));
    EXPECT_FLOAT_EQ(layout.fontSize, 48.0f);
}

TEST_F(TextLayoutTest, AWordTooWideEvenAtTheSmallestSizeBreaksByCharacter) {
    // The smallest size for 40 is 16, and twelve letters at 16 are still wider than 120. The text
    // has no space to break at, so more than one row means the word itself was split, and the
    // count of 12 shows that no letter was lost.
    const Rect box{{0.0f, 0.0f}, {120.0f, 300.0f}};
    const TextLayoutResult layout = Lay("mmmmmmmmmmmm", Box(box, 40.0f));
    EXPECT_EQ(layout.quads.size(), 12u);
    EXPECT_GT(QuadsPerRow(layout).size(), 1u);
    for (const GlyphQuad& q : layout.quads) EXPECT_TRUE(Inside(q, box));
}

TEST_F(TextLayoutTest, WhatCannotFitEvenSmallestIsLeftOutRatherThanSpilled) {
    // Room for one line at the smallest size: the first one shows, whole.
    const Rect box{{0.0f, 0.0f}, {200.0f, 70.0f}};
    for (V v : {V::Top, V::Middle, V::Bottom}) {
        const TextLayoutResult layout = Lay("one\ntwo\nthree\nfour", Box(box, 100.0f, H::Center, v));
        // The floor of 0.4 * 100 is reached, and at 40 the box's height of 70 holds one line but
        // not two. The three quads are those of "one".
        EXPECT_FLOAT_EQ(layout.fontSize, 40.0f);
        EXPECT_EQ(layout.quads.size(), 3u);
        for (const GlyphQuad& q : layout.quads) EXPECT_TRUE(Inside(q, box));
        // The bounds cover the lines that are shown, so they stay in the box although the full
        // text would be taller.
        EXPECT_GE(layout.bounds.min.y, box.min.y);
        EXPECT_LE(layout.bounds.max.y, box.max.y);
    }
}

TEST_F(TextLayoutTest, DigitsAreTabular) {
    EXPECT_FLOAT_EQ(Width("111", 64.0f), Width("888", 64.0f));
    EXPECT_FLOAT_EQ(Width("1000", 64.0f), Width("9999", 64.0f));
    // Right-aligned counters keep their last digit in place as they tick.
    const Rect box{{0.0f, 0.0f}, {500.0f, 100.0f}};
    // Both numbers end in 9, so the right edges of the last quads can be compared directly; the
    // digits before it change from narrow to wide shapes.
    const float a = Lay("119", Box(box, 64.0f, H::Right)).quads.back().max.x;
    const float b = Lay("889", Box(box, 64.0f, H::Right)).quads.back().max.x;
    EXPECT_FLOAT_EQ(a, b);
}

TEST_F(TextLayoutTest, KerningTightensPairs) {
    // The margin of 0.1 makes sure that the pair is really tightened and not just rounded
    // differently.
    EXPECT_LT(Width("AV", 64.0f), Width("A", 64.0f) + Width("V", 64.0f) - 0.1f);
    // Kerning is in bake pixels, so it is scaled like an advance: -3 at a bake size of 48 becomes
    // -4 at font size 64.
    EXPECT_NEAR(Width("AV", 64.0f) - Width("A", 64.0f) - Width("V", 64.0f),
                atlas().Kerning('A', 'V') * 64.0f / atlas().BakeSize(), 1e-3f);
}

TEST_F(TextLayoutTest, ColourTagsColourTheirQuadsAndNest) {
    TextBox box = Box(kWide, 40.0f);
    box.color = Vec4(1.0f, 1.0f, 1.0f, 0.5f);
    const TextLayoutResult layout = Lay("a<color=#FF0000>b<color=#00FF0080>c</color>d</color>e", box);
    ASSERT_EQ(layout.quads.size(), 5u);
    // A colour without alpha digits counts as opaque and is then multiplied by the box's alpha of
    // 0.5. With 80, which is 128 of 255, the result is about 0.25. A closing tag returns to the
    // enclosing colour, so 'd' is red again.
    const Vec4 red(1.0f, 0.0f, 0.0f, 0.5f);
    const Vec4 green(0.0f, 1.0f, 0.0f, 128.0f / 255.0f * 0.5f);
    const std::vector<Vec4> expected = {box.color, red, green, red, box.color};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        for (int k = 0; k < 4; ++k)
            EXPECT_NEAR(layout.quads[i].color[k], expected[i][k], 1e-5f) << i << " " << k;
    }
}

TEST_F(TextLayoutTest, BoldThickensAndWidensAndSizeScales) {
    // Bold reaches the quad as a weight, which must go back to 0 after the closing tag. It also
    // adds to the advance, as the wider line below shows.
    const TextLayoutResult bold = Lay("m<b>m</b>m", Box(kWide, 40.0f));
    ASSERT_EQ(bold.quads.size(), 3u);
    EXPECT_EQ(bold.quads[0].weight, 0.0f);
    EXPECT_GT(bold.quads[1].weight, 0.0f);
    EXPECT_EQ(bold.quads[2].weight, 0.0f);
    EXPECT_GT(Width("<b>mmm</b>", 40.0f), Width("mmm", 40.0f));

    // The tag gives an absolute size, not a factor: 80 in a box of font size 40 doubles the quad.
    const TextLayoutResult sized = Lay("m<size=80>m</size>m", Box(kWide, 40.0f));
    ASSERT_EQ(sized.quads.size(), 3u);
    const auto height = [](const GlyphQuad& q) { return q.max.y - q.min.y; };
    EXPECT_NEAR(height(sized.quads[1]), 2.0f * height(sized.quads[0]), 1e-3f);
    EXPECT_NEAR(height(sized.quads[2]), height(sized.quads[0]), 1e-3f);
}

// Spaces have no quad and are not counted: "1 < 2 > 0" has nine characters, four of them spaces,
// so 5 quads.
struct LiteralCase {
    const char* text;
    std::size_t quads;  // every visible character of the literal text
};

class TextLiteralTags : public TextLayoutTest, public testing::WithParamInterface<LiteralCase> {};

TEST_P(TextLiteralTags, MalformedOrUnknownTagsAreDrawnAsText) {
    const TextLayoutResult layout = Lay(GetParam().text, Box(kWide, 40.0f));
    EXPECT_EQ(layout.quads.size(), GetParam().quads);
    // A rejected tag must not leave a colour or weight behind on the text that follows it.
    for (const GlyphQuad& q : layout.quads) {
        EXPECT_EQ(q.color, kWhite);
        EXPECT_EQ(q.weight, 0.0f);
    }
}

// The cases cover digits that are not hexadecimal, a wrong number of digits, unknown names,
// closing tags with nothing open, sizes that are negative or not numbers, and angle brackets that
// form no tag.
INSTANTIATE_TEST_SUITE_P(Table, TextLiteralTags,
                         testing::Values(LiteralCase{"<color=#GG0000>x", 16},
                                         LiteralCase{"<color=#FF00>x", 14}, LiteralCase{"<color=red>x", 12},
                                         LiteralCase{"<colour=#FF0000>x", 17}, LiteralCase{"<i>x</i>", 8},
                                         LiteralCase{"</b>x", 5}, LiteralCase{"x</color>", 9},
                                         LiteralCase{"<size=-4>x", 10}, LiteralCase{"<size=big>x", 11},
                                         LiteralCase{"a<b", 3}, LiteralCase{"1 < 2 > 0", 5},
                                         LiteralCase{"<<b", 3}));

TEST_F(TextLayoutTest, InvalidBytesAndMissingCharactersStillDrawSomething) {
    LogCapture log;
    // E5 85 begins a three-byte character that the space cuts short; it gives a single quad. The
    // last three bytes are U+E001, valid UTF-8 without a glyph in the font. With the 'a' that
    // makes 3 quads, as the space has none.
    const TextLayoutResult layout = Lay("a\xE5\x85 \xEE\x80\x81", Box(kWide, 40.0f));
    EXPECT_EQ(layout.quads.size(), 3u);
    // No other test in this suite uses U+E001, so its one warning is still to come when the
    // capture opens.
    EXPECT_EQ(log.Count("Missing glyph U+E001 '\xEE\x80\x81' in the game's font"), 1);
}

TEST_F(TextLayoutTest, TheSameTextAndBoxGiveTheSameQuads) {
    const TextBox box = Box({{0, 0}, {300, 200}}, 44.0f, H::Right, V::Top);
    const std::string text = "<b>Combo</b> x12 连击 <color=#FFD040>+5</color>";
    const TextLayoutResult a = Lay(text, box);
    // The first call may bake glyphs that this one finds ready, and that must not change the
    // layout. The comparison is exact, without a tolerance.
    const TextLayoutResult b = Lay(text, box);
    ASSERT_EQ(a.quads.size(), b.quads.size());
    for (std::size_t i = 0; i < a.quads.size(); ++i) {
        EXPECT_EQ(a.quads[i].min, b.quads[i].min);
        EXPECT_EQ(a.quads[i].uvMax, b.quads[i].uvMax);
    }
    EXPECT_EQ(a.bounds, b.bounds);
    EXPECT_EQ(a.fontSize, b.fontSize);
}

TEST_F(TextLayoutTest, NothingToDrawGivesNoQuads) {
    EXPECT_TRUE(Lay("", Box(kWide, 40.0f)).quads.empty());
    // Spaces and line breaks move the pen but have no quads.
    EXPECT_TRUE(Lay("   \n ", Box(kWide, 40.0f)).quads.empty());
    EXPECT_TRUE(Lay("<b></b>", Box(kWide, 40.0f)).quads.empty());
    // A font size of zero and, below it, a box without area give an empty result instead of an
    // error.
    EXPECT_TRUE(Lay("abc", Box(kWide, 0.0f)).quads.empty());
    EXPECT_TRUE(Lay("abc", Box({{10, 10}, {10, 10}}, 40.0f)).quads.empty());
}

}  // namespace
