/*
 * Pins the exact output of two helpers: one rewrites text so that it can be shown on a single
 * line, the other parses JSON and gives back either a value or a fault with its position. Each
 * table row becomes a test of its own, named by the row, so a failure points at its case. Faults
 * are compared as whole strings, so rewording a message breaks these tests.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/content/ContentText.h"

namespace {

using unstack::engine::EscapeForLine;
using unstack::engine::ParseJson;

// The text is a std::string because one case holds a NUL in its middle, where a C string would
// end.
struct EscapeCase {
    const char* name;
    std::string text;
    std::string shown;
};

class EscapeForLineCase : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(EscapeForLineCase, KeepsTheFaultOnOneLineAndFreeOfEscapes) {
    EXPECT_EQ(EscapeForLine(GetParam().text), GetParam().shown);
}

// The NUL case passes its length, 4, for the same reason. Malformed bytes are escaped one at a
// time, so the "(" after a stray lead byte survives. Some literals are split because a hex escape
// swallows every hex digit after it: "\x9b2J" would read the 2 as part of the escape.
INSTANTIATE_TEST_SUITE_P(
    Texts, EscapeForLineCase,
    ::testing::Values(EscapeCase{"Plain", "levels/a_1.json", "levels/a_1.json"},
                      EscapeCase{"LineBreaks", "a\nb\rc\td", "a\\nb\\rc\\td"},
                      EscapeCase{"TerminalEscape", "\x1b[2Jred", "\\x1b[2Jred"},
                      EscapeCase{"QuotesAndBackslash", "say \"hi\" \\", "say \\\"hi\\\" \\\\"},
                      EscapeCase{"NulAndDelete", std::string("a\0b\x7f", 4), "a\\x00b\\x7f"},
                      // Letters of other scripts stay as they are: the game's texts include Chinese.
                      EscapeCase{"WellFormedUtf8", "\xe5\x85\xb3\xe5\x8d\xa1 caf\xc3\xa9",
                                 "\xe5\x85\xb3\xe5\x8d\xa1 caf\xc3\xa9"},
                      EscapeCase{"StrayBytes", "\xff\xc3(\x80", "\\xff\\xc3(\\x80"},
                      EscapeCase{"TruncatedSequence", "ok\xe5\x85", "ok\\xe5\\x85"},
                      EscapeCase{"OverlongSlash", "\xc0\xaf", "\\xc0\\xaf"},
                      EscapeCase{"Surrogate", "\xed\xa0\x80", "\\xed\\xa0\\x80"},
                      // C1 controls and Unicode line breaks move a terminal's line as well.
                      EscapeCase{"C1Control",
                                 "\xc2\x9b"
                                 "2J",
                                 "\\xc2\\x9b"
                                 "2J"},
                      EscapeCase{"LineSeparator",
                                 "a\xe2\x80\xa8"
                                 "b",
                                 "a\\xe2\\x80\\xa8"
                                 "b"}),
    [](const auto& param) { return std::string(param.param.name); });

struct ParseCase {
    const char* name;
    std::string text;
    std::string fault;
};

class ParseJsonCase : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseJsonCase, SaysWhereTheTextFails) {
    const auto parsed = ParseJson(GetParam().text);
    EXPECT_FALSE(parsed.Ok());
    EXPECT_EQ(parsed.fault, GetParam().fault);
    // A failed parse leaves null rather than a half-built document.
    EXPECT_TRUE(parsed.value.is_null());
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ParseJsonCase,
    ::testing::Values(
        ParseCase{"Empty", "", "not valid JSON: syntax error at line 1, column 1 (byte 0)"},
        ParseCase{"BadLiteral", "{\n  \"a\": tru\n}",
                  "not valid JSON: syntax error at line 2, column 11 (byte 12)"},
        ParseCase{"Truncated", "[1,", "not valid JSON: syntax error at line 1, column 4 (byte 3)"},
        ParseCase{"TrailingText", "{} x", "not valid JSON: syntax error at line 1, column 4 (byte 3)"},
        ParseCase{"NumberPastADouble", "[1,\n 2, -1e400]",
                  "the number \"-1e400\" is too large at line 2, column 5 (byte 8)"},
        ParseCase{"NotUtf8", "[\"\xff\"]", "not valid JSON: syntax error at line 1, column 3 (byte 2)"},
        ParseCase{"TooDeep", std::string(65, '[') + std::string(65, ']'),
                  "JSON nested deeper than 64 levels"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(ParseJson, ReadsDocumentsUpToTheDepthLimitAndLargeIntegers) {
    const auto deep = ParseJson(std::string(64, '[') + std::string(64, ']'));
    EXPECT_TRUE(deep.Ok()) << deep.fault;
    // The first value does not fit a signed 32-bit integer. The last is 2^64, one more than an
    // unsigned 64-bit integer holds, so it is read as a double.
    const auto numbers = ParseJson(R"({"a": 3000000000, "b": 1e300, "c": 18446744073709551616})");
    ASSERT_TRUE(numbers.Ok()) << numbers.fault;
    EXPECT_EQ(numbers.value["a"].get<std::int64_t>(), 3000000000);
    EXPECT_TRUE(numbers.value["c"].is_number_float());
}

}  // namespace
