/*
 * Holds palette JSON to its rules: good text turns into looks found by name, an unknown name draws
 * the default look and is logged, and broken text yields a message plus a look that can still be
 * drawn. Most parse tests work on literal JSON, much of it built by WithMaterial. The
 * ShippedPalette fixture instead reads palette.json and the themes of config.json, then measures
 * real colours. Two scales are used there: Palette::ContrastRatio for light against dark, and the
 * local DeltaE for how different two colours look.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "render/art/Palette.h"

using namespace unstack::render;
using unstack::engine::LogCapture;
using unstack::engine::LogLevel;
using unstack::engine::Vec4;

namespace {

// The blue face is in lower case and the other colours in upper case, so one parse covers both.
// The default entries differ from the named ones (face #FFB547 against #2b66db), which is how the
// tests tell a fallback from a hit.
const char* const kValid = R"({
  "materials": {
    "default": {"face": "#FFB547", "arrow": "#2A2440", "edge": "#D9822B"},
    "cubes_blue": {"face": "#2b66db", "arrow": "#F4F8FF", "edge": "#1C479E"}
  },
  "backgrounds": {
    "default": {"top": "#A8DAFF", "bottom": "#EAF4FF", "accent": "#FF8A5B"},
    "bg_sky": {"top": "#9ED8FF", "bottom": "#E4F6FF", "accent": "#FF9F43"}
  }
})";

// Takes bytes from 0 to 255 and leaves them as encoded, without converting to linear light: 0x2B
// is 43, which gives 43 / 255 = 0.169. Alpha is fixed at 1.
Vec4 Rgb(int r, int g, int b) {
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f,
            1.0f};
}

// The tolerance is far below one byte step (1 / 255 = 0.0039), so a colour that is off by a single
// hex digit fails.
void ExpectColour(Vec4 actual, Vec4 expected) {
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(actual[i], expected[i], 1e-6f) << "channel " << i;
}

TEST(Palette, ParsesLooksByName) {
    // Starts out non-empty, so the check after the parse proves that success clears the text.
    std::string error = "stale";
    const Palette palette = Palette::Parse(kValid, error);
    ASSERT_EQ(error, "");
    ASSERT_TRUE(palette.HasMaterial("cubes_blue"));
    ASSERT_TRUE(palette.HasBackground("bg_sky"));
    // Materials and backgrounds are separate sets of names: one is not found among the other.
    EXPECT_FALSE(palette.HasMaterial("bg_sky"));
    EXPECT_FALSE(palette.HasBackground("cubes_blue"));
    const MaterialLook& blue = palette.Material("cubes_blue");
    ExpectColour(blue.face, Rgb(0x2B, 0x66, 0xDB));  // either case of hex digits
    ExpectColour(blue.arrow, Rgb(0xF4, 0xF8, 0xFF));
    ExpectColour(blue.edge, Rgb(0x1C, 0x47, 0x9E));
    const BackgroundLook& sky = palette.Background("bg_sky");
    ExpectColour(sky.top, Rgb(0x9E, 0xD8, 0xFF));
    ExpectColour(sky.bottom, Rgb(0xE4, 0xF6, 0xFF));
    ExpectColour(sky.accent, Rgb(0xFF, 0x9F, 0x43));
}

TEST(Palette, UnknownNamesWarnOnceEachAndDrawTheDefault) {
    std::string error;
    const Palette palette = Palette::Parse(kValid, error);
    ASSERT_EQ(error, "");
    // Begins after the parse and before the first lookup, so the counts below belong to the
    // lookups.
    LogCapture log;
    // Three rounds ask for two unknown names, six misses in all, yet each name may leave one line.
    // The two known materials are asked for merely to show that they leave none.
    for (int frame = 0; frame < 3; ++frame) {
        ExpectColour(palette.Material("cubes_teal").face, Rgb(0xFF, 0xB5, 0x47));
        ExpectColour(palette.Background("bg_moon").top, Rgb(0xA8, 0xDA, 0xFF));
        palette.Material("cubes_blue");
        palette.Material("default");
    }
    // A new unknown name still warns after others have been reported.
    palette.Material("cubes_pink");
    EXPECT_EQ(log.Count("Unknown material 'cubes_teal': drawn with the default look"), 1);
    EXPECT_EQ(log.Count("Unknown background 'bg_moon': drawn with the default look"), 1);
    EXPECT_EQ(log.Count("Unknown material 'cubes_pink': drawn with the default look"), 1);
    EXPECT_TRUE(
        log.Contains("Unknown material 'cubes_teal': drawn with the default look", LogLevel::Warning));
    // The total rules out further lines that the exact texts above would not match: teal, moon and
    // pink make three.
    EXPECT_EQ(log.Lines().size(), 3u);
}

// One row of the table of faults. The name becomes part of the test's name, so it must be unique
// and made of letters, digits or underscores.
struct BrokenCase {
    const char* name;
    std::string json;
    const char* fault;  // a part of the error text that names the fault
};

// GoogleTest finds this by argument type and prints the short name for a failed row.
void PrintTo(const BrokenCase& c, std::ostream* os) {
    *os << c.name;
}

// A palette with one material entry replaced by `entry`.
std::string WithMaterial(const std::string& entry) {
    // The entry goes in verbatim, so it may be of the wrong type or lack fields while the rest
    // stays valid. The text starts with its opening brace, which lets rows add a section with
    // insert(1, ...): `{"fonts": {}, "materials": ...`.
    return R"({"materials": {"default": {"face": "#FFB547", "arrow": "#2A2440", "edge": "#D9822B"}, "cubes_blue": )" +
           entry +
           R"(}, "backgrounds": {"default": {"top": "#A8DAFF", "bottom": "#EAF4FF", "accent": "#FF8A5B"}}})";
}

class PaletteBroken : public testing::TestWithParam<BrokenCase> {};

// Runs once for each row: the message must contain the row's fault, and the palette returned must
// still answer a lookup.
TEST_P(PaletteBroken, NamesTheFaultAndFallsBackToTheBuiltInLook) {
    const BrokenCase& c = GetParam();
    std::string error;
    LogCapture log;
    const Palette palette = Palette::Parse(c.json, error);
    EXPECT_NE(error.find(c.fault), std::string::npos) << "error: " << error;
    // A failed parse keeps no entries, not even good ones: in NoDefaultMaterial the cubes_blue
    // entry is complete, yet it must not be found.
    EXPECT_FALSE(palette.HasMaterial("cubes_blue"));
    // Still drawable: the built-in look stands in, not black on black.
    const MaterialLook& look = palette.Material("cubes_blue");
    EXPECT_GE(Palette::ContrastRatio(look.face, look.arrow), 4.5);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PaletteBroken,
    testing::Values(
        BrokenCase{"Empty", "", "not valid JSON"},
        BrokenCase{"Truncated", R"({"materials": {)", "not valid JSON"},
        BrokenCase{"NotAnObject", "[1, 2]", "must be a JSON object"},
        BrokenCase{
            "NoMaterials",
            R"({"backgrounds": {"default": {"top": "#000000", "bottom": "#000000", "accent": "#000000"}}})",
            "missing \"materials\""},
        BrokenCase{
            "NoBackgrounds",
            R"({"materials": {"default": {"face": "#FFB547", "arrow": "#2A2440", "edge": "#D9822B"}}})",
            "missing \"backgrounds\""},
        BrokenCase{"MaterialsNotAnObject", R"({"materials": [], "backgrounds": {}})",
                   "\"materials\" must be an object"},
        BrokenCase{
            "NoDefaultMaterial",
            R"({"materials": {"cubes_blue": {"face": "#FFB547", "arrow": "#2A2440", "edge": "#D9822B"}},
                       "backgrounds": {"default": {"top": "#A8DAFF", "bottom": "#EAF4FF", "accent": "#FF8A5B"}}})",
            "\"materials\" has no \"default\""},
        BrokenCase{"UnknownSection", WithMaterial("{}").insert(1, R"("fonts": {}, )"),
                   "unknown section \"fonts\""},
        // Names and texts from the file are shown escaped, so the fault stays one line.
        BrokenCase{"UnknownSectionWithEscapes", WithMaterial("{}").insert(1, R"("fo\nnts\u001b[2J": {}, )"),
                   "unknown section \"fo\\nnts\\x1b[2J\""},
        BrokenCase{"ColourWithEscapes",
                   WithMaterial(R"({"face": "\r\u001b]0;x", "arrow": "#2A2440", "edge": "#D9822B"})"),
                   "materials.cubes_blue.face: \"\\r\\x1b]0;x\" is not a colour"},
        BrokenCase{"NumberPastADouble", R"({"materials": {"default": 1e999}})",
                   "the number \"1e999\" is too large at line 1, column 27 (byte 26)"},
        BrokenCase{"TooLarge", std::string(Palette::kMaxTextBytes + 1, ' '), "the file is 262145 bytes"},
        BrokenCase{"EntryNotAnObject", WithMaterial(R"("#2B66DB")"),
                   "materials.cubes_blue: expected an object"},
        BrokenCase{"MissingField", WithMaterial(R"({"face": "#2B66DB", "edge": "#1C479E"})"),
                   "materials.cubes_blue: missing \"arrow\""},
        BrokenCase{
            "MisspelledField",
            WithMaterial(R"({"face": "#2B66DB", "arrow": "#F4F8FF", "edge": "#1C479E", "arow": "#000000"})"),
            "unknown field \"arow\""},
        BrokenCase{"ShortHex", WithMaterial(R"({"face": "#2B66D", "arrow": "#F4F8FF", "edge": "#1C479E"})"),
                   "materials.cubes_blue.face: \"#2B66D\" is not a colour"},
        BrokenCase{"NoHash", WithMaterial(R"({"face": "2B66DB0", "arrow": "#F4F8FF", "edge": "#1C479E"})"),
                   "materials.cubes_blue.face"},
        BrokenCase{"NotHexDigits",
                   WithMaterial(R"({"face": "#2B66DB", "arrow": "#GGGGGG", "edge": "#1C479E"})"),
                   "materials.cubes_blue.arrow: \"#GGGGGG\""},
        BrokenCase{"NumberColour", WithMaterial(R"({"face": "#2B66DB", "arrow": "#F4F8FF", "edge": 255})"),
                   "materials.cubes_blue.edge: expected a colour string"},
        BrokenCase{"EmptyName", WithMaterial("{}").replace(WithMaterial("{}").find("cubes_blue"), 10, ""),
                   "empty name"}),
    [](const testing::TestParamInfo<BrokenCase>& param) { return std::string(param.param.name); });

TEST(Palette, ContrastRatioFollowsRelativeLuminance) {
    const Vec4 black(0.0f, 0.0f, 0.0f, 1.0f);
    const Vec4 white(1.0f);
    EXPECT_NEAR(Palette::ContrastRatio(black, white), 21.0, 1e-9);
    EXPECT_NEAR(Palette::ContrastRatio(white, black), 21.0, 1e-9);
    EXPECT_NEAR(Palette::ContrastRatio(Rgb(0x77, 0x77, 0x77), Rgb(0x77, 0x77, 0x77)), 1.0, 1e-9);
    // #777777 on white is the usual example just short of 4.5 : 1.
    EXPECT_NEAR(Palette::ContrastRatio(Rgb(0x77, 0x77, 0x77), white), 4.48, 0.01);
    // Green weighs far more than blue.
    EXPECT_GT(Palette::ContrastRatio(Rgb(0, 255, 0), black),
              Palette::ContrastRatio(Rgb(0, 0, 255), black) * 5.0);
}

// --- the shipped palette -------------------------------------------------------------------

std::string ReadFile(const std::string& path) {
    // A file that can't be opened gives an empty string, not an error, so SetUp checks the
    // palette's text for that. An empty configuration makes the JSON parser throw, which fails the
    // test too.
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Undoes the sRGB encoding of a channel from 0 to 1, with a straight piece near black. For 0x77,
// 0.467 becomes about 0.184.
double Linear(double c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// The CIE76 difference of two colours in L*a*b*: about 2 is just noticeable, 25 and more reads as
// another colour at a glance.
double DeltaE(Vec4 a, Vec4 b) {
    // Goes from linear red, green and blue to x, y and z, scaled so that white gives about 1 in
    // each, then to L*, a* and b* in that order. Alpha plays no part.
    auto lab = [](Vec4 c) {
        const double r = Linear(c.r), g = Linear(c.g), bl = Linear(c.b);
        const double x = (0.4124 * r + 0.3576 * g + 0.1805 * bl) / 0.95047;
        const double y = 0.2126 * r + 0.7152 * g + 0.0722 * bl;
        const double z = (0.0193 * r + 0.1192 * g + 0.9505 * bl) / 1.08883;
        // The straight piece meets the cube root at the threshold, where both give about 0.207, so
        // there is no jump for very dark colours.
        auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116.0; };
        return std::vector<double>{116.0 * f(y) - 16.0, 500.0 * (f(x) - f(y)), 200.0 * (f(y) - f(z))};
    };
    const auto p = lab(a), q = lab(b);
    // Plain distance between the two points. Black has L* 0 and white 100, both with almost no a*
    // or b*, so they lie about 100 apart.
    return std::sqrt((p[0] - q[0]) * (p[0] - q[0]) + (p[1] - q[1]) * (p[1] - q[1]) +
                     (p[2] - q[2]) * (p[2] - q[2]));
}

// Two palette names that are shown together: one looked up among the materials, the other among
// the backgrounds.
struct Theme {
    std::string material, background;
};

// Loads both files afresh for each test. A failed ASSERT in SetUp skips the test body, so the
// tests can count on a palette that parsed and on six or more themes.
class ShippedPalette : public testing::Test {
protected:
    void SetUp() override {
        const std::string text = ReadFile(std::string(UNSTACK_CONTENT_DIR) + "/art/palette.json");
        ASSERT_FALSE(text.empty());
        std::string error;
        palette_ = Palette::Parse(text, error);
        ASSERT_EQ(error, "");
        // The themes as the game's configuration names them.
        const auto config =
            nlohmann::json::parse(ReadFile(std::string(UNSTACK_CONTENT_DIR) + "/config.json"));
        // at() throws on a missing key, so a renamed field fails here and can't leave a theme with
        // empty names. The value of BgTexturePath is used as a background name in the palette.
        for (const auto& theme : config.at("LevelThemes"))
            themes_.push_back(
                {theme.at("CubeMaterial").get<std::string>(), theme.at("BgTexturePath").get<std::string>()});
        ASSERT_GE(themes_.size(), 6u);  // the pack promises six looks at least
    }

    Palette palette_;
    std::vector<Theme> themes_;
};

TEST_F(ShippedPalette, CoversEveryConfiguredThemeAndTheDefaults) {
    // Asking whether a name exists must not warn, unlike looking it up.
    LogCapture log;
    EXPECT_TRUE(palette_.HasMaterial("default"));
    EXPECT_TRUE(palette_.HasBackground("default"));
    for (const Theme& theme : themes_) {
        EXPECT_TRUE(palette_.HasMaterial(theme.material)) << theme.material;
        EXPECT_TRUE(palette_.HasBackground(theme.background)) << theme.background;
    }
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(ShippedPalette, ArrowsReadOnTheirFacesAndEdgesAreDarker) {
    // The default look is drawn for unknown names, so its arrow has to be readable as well.
    std::vector<std::string> materials = {"default"};
    for (const Theme& theme : themes_) materials.push_back(theme.material);
    for (const std::string& name : materials) {
        const MaterialLook& look = palette_.Material(name);
        EXPECT_GE(Palette::ContrastRatio(look.arrow, look.face), 4.5) << name;
        // Contrast with black grows with luminance, so the smaller ratio belongs to the darker
        // colour.
        EXPECT_LT(Palette::ContrastRatio(look.edge, Vec4(0.0f, 0.0f, 0.0f, 1.0f)),
                  Palette::ContrastRatio(look.face, Vec4(0.0f, 0.0f, 0.0f, 1.0f)))
            << name << ": the bevel is darker than the face";
    }
}

TEST_F(ShippedPalette, EachThemeStandsApartFromItsBackgroundAndTheOthers) {
    for (const Theme& theme : themes_) {
        const Vec4 face = palette_.Material(theme.material).face;
        const BackgroundLook& bg = palette_.Background(theme.background);
        // Top and bottom are measured separately, as a face can stand out from one and blend into
        // the other.
        EXPECT_GE(DeltaE(face, bg.top), 25.0) << theme.material << " on " << theme.background;
        EXPECT_GE(DeltaE(face, bg.bottom), 25.0) << theme.material << " on " << theme.background;
        // No field of pure black or pure white.
        for (Vec4 c : {bg.top, bg.bottom, face}) {
            // In luminance, a ratio above 1.2 to black means more than 0.01, since (0.01 + 0.05) /
            // 0.05 = 1.2. A ratio above 1.05 to white means less than 0.95.
            EXPECT_GT(Palette::ContrastRatio(c, Vec4(0.0f, 0.0f, 0.0f, 1.0f)), 1.2) << theme.background;
            EXPECT_GT(Palette::ContrastRatio(c, Vec4(1.0f)), 1.05) << theme.background;
        }
    }
    // Starting j after i takes each pair once: six themes make 15 pairs. Two themes that shared a
    // material or a background would be 0 apart and fail, so each needs its own.
    for (std::size_t i = 0; i < themes_.size(); ++i) {
        for (std::size_t j = i + 1; j < themes_.size(); ++j) {
            const Theme& a = themes_[i];
            const Theme& b = themes_[j];
            EXPECT_GE(DeltaE(palette_.Material(a.material).face, palette_.Material(b.material).face), 25.0)
                << a.material << " and " << b.material;
            EXPECT_GE(DeltaE(palette_.Background(a.background).top, palette_.Background(b.background).top),
                      20.0)
                << a.background << " and " << b.background;
        }
    }
}

}  // namespace
