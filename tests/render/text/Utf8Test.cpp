/*
 * Checks UTF-8 decoding and encoding on literal byte strings. A table drives whole-string decoding
 * through one parameterised test, a second test walks the cursor form through a string, and a
 * third encodes code points and decodes them back. Malformed input is expected to yield
 * replacement characters, never an error.
 */
#include <gtest/gtest.h>

#include <string>

#include "render/text/Utf8.h"

using namespace unstack::render;

namespace {

// The name becomes the test's suffix, so it must be unique in the table and hold only letters,
// digits or underscores.
struct DecodeCase {
    const char* name;
    // Built from a plain literal, so a zero byte inside it would cut the input short.
    std::string bytes;
    std::u32string expected;
};

class Utf8Decode : public testing::TestWithParam<DecodeCase> {};

TEST_P(Utf8Decode, GivesTheCodePointsAndOneReplacementPerInvalidSubpart) {
    const DecodeCase& c = GetParam();
    EXPECT_EQ(DecodeUtf8(c.bytes), c.expected);
}

constexpr char32_t R = kReplacementCharacter;

// A truncated but valid prefix counts once: E5 85 gives one replacement. After E0 the next byte
// must be A0 to BF, so E0 80 AF gives three. Literals are split before "a" and "b" because a hex
// escape would swallow those letters as digits.
INSTANTIATE_TEST_SUITE_P(
    Table, Utf8Decode,
    testing::Values(DecodeCase{"Empty", "", U""}, DecodeCase{"Ascii", "Lv 7", U"Lv 7"},
                    DecodeCase{"TwoBytes", "\xC3\xA9\xDF\xBF", U"\u00E9\u07FF"},
                    DecodeCase{"ThreeBytes", "\xE5\x85\xB3\xE5\x8D\xA1", U"关卡"},
                    DecodeCase{"FourBytes", "\xF0\x9F\x98\x80\xF4\x8F\xBF\xBF", U"\U0001F600\U0010FFFF"},
                    DecodeCase{"OverlongSlash", "\xC0\xAF", {R, R}},
                    DecodeCase{"OverlongNul", "\xC1\x80", {R, R}},
                    DecodeCase{"OverlongThree", "\xE0\x80\xAF", {R, R, R}},
                    DecodeCase{"OverlongFour", "\xF0\x8F\xBF\xBF", {R, R, R, R}},
                    DecodeCase{"PastTheLastCodePoint", "\xF4\x90\x80\x80", {R, R, R, R}},
                    DecodeCase{"NeverALead",
                               "\xF5\xFF"
                               "a",
                               {R, R, U'a'}},
                    DecodeCase{"HighSurrogate", "\xED\xA0\x80", {R, R, R}},
                    DecodeCase{"LowSurrogate", "a\xED\xBF\xBF", {U'a', R, R, R}},
                    DecodeCase{"StrayContinuations",
                               "\x80"
                               "a\xBF\xBF",
                               {R, U'a', R, R}},
                    DecodeCase{"TruncatedAtTheEnd", "ab\xE5\x85", {U'a', U'b', R}},
                    DecodeCase{"TruncatedFourAtTheEnd", "\xF0\x9F\x98", {R}},
                    DecodeCase{"TruncatedBeforeAscii",
                               "\xE5"
                               "a\xF0\x9F"
                               "b",
                               {R, U'a', R, U'b'}},
                    DecodeCase{"TruncatedBeforeALead", "\xC3\xE5\x85\xB3", {R, U'关'}},
                    DecodeCase{"LoneLeadAtTheEnd", "\xC3", {R}}),
    [](const testing::TestParamInfo<DecodeCase>& param) { return std::string(param.param.name); });

TEST(Utf8, DecodingStepsOneCodePointAtATimeAndEndsExactlyAtTheEnd) {
    const std::string text = "a\xE5\x85\xB3\xE5";
    std::size_t pos = 0;
    EXPECT_EQ(DecodeUtf8(text, pos), U'a');
    EXPECT_EQ(pos, 1u);
    EXPECT_EQ(DecodeUtf8(text, pos), U'关');
    EXPECT_EQ(pos, 4u);
    // The lone lead byte is consumed as one replacement, moving the position from 4 to 5, the size
    // of the text.
    EXPECT_EQ(DecodeUtf8(text, pos), R);
    EXPECT_EQ(pos, text.size());
}

TEST(Utf8, EncodingRoundTripsEveryLengthAndReplacesWhatIsNoCodePoint) {
    std::string out;
    for (char32_t c : {U'A', U'\u00E9', U'连', U'\U0001F600', U'\U0010FFFF'}) AppendUtf8(out, c);
    EXPECT_EQ(DecodeUtf8(out), U"A\u00E9连\U0001F600\U0010FFFF");
    std::string bad;
    // The first surrogate and the value just past U+10FFFF each append three bytes.
    AppendUtf8(bad, 0xD800);
    AppendUtf8(bad, 0x110000);
    EXPECT_EQ(bad, "\xEF\xBF\xBD\xEF\xBF\xBD");
}

}  // namespace
