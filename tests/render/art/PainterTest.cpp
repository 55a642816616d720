#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "render/art/Painter.h"

using namespace unstack::render;
using unstack::engine::Vec2;
using unstack::engine::Vec4;

namespace {

constexpr float kPi = 3.14159265f;
const Vec4 kRed(1.0f, 0.0f, 0.0f, 1.0f);

float TotalAlpha(const Painter& p) {
    double sum = 0.0;
    for (int y = 0; y < p.Height(); ++y)
        for (int x = 0; x < p.Width(); ++x) sum += p.At(x, y).a;
    return static_cast<float>(sum);
}

TEST(Painter, FilledCircleIsOpaqueInsideClearOutsideAndPartialOnItsEdge) {
    Painter p(64, 64);
    p.Fill(Shape::Circle(Vec2(32.0f), 20.0f), kRed);
    EXPECT_FLOAT_EQ(p.At(32, 32).a, 1.0f);
    EXPECT_FLOAT_EQ(p.At(32, 32).r, 1.0f);
    EXPECT_FLOAT_EQ(p.At(2, 2).a, 0.0f);
    EXPECT_FLOAT_EQ(p.At(32, 55).a, 0.0f);
    // Pixel (52, 32) has its centre at x = 52.5, half a pixel past the edge at x = 52.
    EXPECT_NEAR(p.At(51, 32).a, 1.0f, 0.01f);
    EXPECT_NEAR(p.At(52, 32).a, 0.0f, 0.01f);
    // The edge through a pixel centre covers it half.
    Painter q(64, 64);
    q.Fill(Shape::Circle(Vec2(32.0f), 20.5f), kRed);
    EXPECT_NEAR(q.At(52, 32).a, 0.5f, 0.02f);
    // Premultiplied: the colour channel follows the coverage.
    EXPECT_FLOAT_EQ(q.At(52, 32).r, q.At(52, 32).a);
}

// The painted alpha sums to the shape's area: the distances are right and no block is skipped or
// filled by mistake, whatever the shape.
struct AreaCase {
    const char* name;
    Shape shape;
    float area;
};

void PrintTo(const AreaCase& c, std::ostream* os) {
    *os << c.name;
}

class PainterArea : public testing::TestWithParam<AreaCase> {};

TEST_P(PainterArea, CoverageSumsToTheArea) {
    const AreaCase& c = GetParam();
    Painter p(128, 128);
    p.Fill(c.shape, kRed);
    EXPECT_NEAR(TotalAlpha(p), c.area, c.area * 0.01f);
}

float StarArea(int points, float outer, float inner) {
    // 2n triangles between the centre, a tip and the notch beside it.
    return static_cast<float>(2 * points) * 0.5f * outer * inner * std::sin(kPi / static_cast<float>(points));
}

INSTANTIATE_TEST_SUITE_P(
    Table, PainterArea,
    testing::Values(
        AreaCase{"Circle", Shape::Circle(Vec2(60.3f, 61.7f), 37.0f), kPi * 37.0f * 37.0f},
        AreaCase{"RoundedRect", Shape::RoundedRect(Vec2(10.0f, 20.0f), Vec2(110.0f, 80.0f), 12.0f),
                 100.0f * 60.0f - (4.0f - kPi) * 144.0f},
        AreaCase{"CornerRadii", Shape::RoundedRect(Vec2(10.0f), Vec2(90.0f), Vec4(30.0f, 0.0f, 10.0f, 0.0f)),
                 80.0f * 80.0f - (1.0f - kPi / 4.0f) * (900.0f + 100.0f)},
        AreaCase{"Capsule", Shape::Capsule(Vec2(20.0f, 30.0f), Vec2(100.0f, 90.0f), 9.0f),
                 2.0f * 9.0f * 100.0f + kPi * 81.0f},
        AreaCase{"Ring", Shape::Circle(Vec2(64.0f), 40.0f).Outline(10.0f),
                 kPi*(45.0f * 45.0f - 35.0f * 35.0f)},
        AreaCase{"Star", Shape::Star(Vec2(64.0f), 5, 55.0f, 24.0f), StarArea(5, 55.0f, 24.0f)},
        AreaCase{"ArcWithRoundCaps", Shape::Arc(Vec2(64.0f), 40.0f, 30.0f, 240.0f, 12.0f),
                 12.0f * 40.0f * 210.0f * kPi / 180.0f + kPi * 36.0f},
        AreaCase{"ConcaveL",
                 Shape::Polygon({Vec2(10, 10), Vec2(110, 10), Vec2(110, 40), Vec2(40, 40), Vec2(40, 110),
                                 Vec2(10, 110)}),
                 100.0f * 30.0f + 30.0f * 70.0f},
        AreaCase{"RotatedSquare",
                 Shape::RoundedRect(Vec2(34.0f), Vec2(94.0f), 0.0f).Rotated(30.0f, Vec2(64.0f)), 3600.0f},
        AreaCase{"DiscMinusHole",
                 Shape::Circle(Vec2(64.0f), 50.0f).Subtract(Shape::Circle(Vec2(64.0f), 20.0f)),
                 kPi*(2500.0f - 400.0f)},
        AreaCase{"Intersection",
                 Shape::RoundedRect(Vec2(0.0f), Vec2(64.0f, 128.0f), 0.0f)
                     .Intersect(Shape::Circle(Vec2(64.0f), 40.0f)),
                 kPi * 1600.0f * 0.5f}),
    [](const testing::TestParamInfo<AreaCase>& param) { return std::string(param.param.name); });

TEST(Painter, ConcavePolygonLeavesItsNotchClear) {
    // An L: the notch at the upper right is outside, both arms inside.
    const Shape l =
        Shape::Polygon({Vec2(0, 0), Vec2(60, 0), Vec2(60, 20), Vec2(20, 20), Vec2(20, 60), Vec2(0, 60)});
    EXPECT_LT(l.Distance(Vec2(10, 50)), 0.0f);
    EXPECT_LT(l.Distance(Vec2(50, 10)), 0.0f);
    EXPECT_FLOAT_EQ(l.Distance(Vec2(40, 40)), 20.0f);  // to the notch's inner edges
    Painter p(64, 64);
    p.Fill(l, kRed);
    EXPECT_FLOAT_EQ(p.At(40, 40).a, 0.0f);
    EXPECT_FLOAT_EQ(p.At(10, 50).a, 1.0f);
    EXPECT_FLOAT_EQ(p.At(50, 10).a, 1.0f);
}

TEST(Painter, StarTipsAndNotchesSitWhereAsked) {
    const Vec2 c(50.0f);
    const Shape star = Shape::Star(c, 5, 40.0f, 16.0f);
    // The first tip points up (y runs down); between two tips the outline comes in to the notch.
    EXPECT_NEAR(star.Distance(c + Vec2(0.0f, -40.0f)), 0.0f, 1e-3f);
    EXPECT_LT(star.Distance(c + Vec2(0.0f, -39.0f)), 0.0f);
    EXPECT_GT(star.Distance(c + Vec2(0.0f, 20.0f)), 0.0f);  // straight down lies between two tips
    EXPECT_LT(star.Distance(c + Vec2(0.0f, 15.0f)), 0.0f);
}

TEST(Painter, OverCompositesPremultiplied) {
    Painter p(8, 8);
    p.Fill(Shape::RoundedRect(Vec2(-4.0f), Vec2(12.0f), 0.0f), Vec4(0.0f, 0.0f, 1.0f, 1.0f));
    p.Fill(Shape::RoundedRect(Vec2(-4.0f), Vec2(12.0f), 0.0f), Vec4(1.0f, 0.0f, 0.0f, 0.25f));
    const Vec4 v = p.At(4, 4);
    EXPECT_NEAR(v.r, 0.25f, 1e-5f);
    EXPECT_NEAR(v.b, 0.75f, 1e-5f);
    EXPECT_NEAR(v.a, 1.0f, 1e-5f);
    // Translucent over clear keeps its own alpha.
    Painter q(8, 8);
    q.Fill(Shape::RoundedRect(Vec2(-4.0f), Vec2(12.0f), 0.0f), Vec4(1.0f, 1.0f, 1.0f, 0.5f));
    EXPECT_NEAR(q.At(4, 4).a, 0.5f, 1e-5f);
    EXPECT_NEAR(q.At(4, 4).g, 0.5f, 1e-5f);
}

TEST(Painter, LinearGradientRunsBetweenItsPointsAndClampsBeyond) {
    Painter p(100, 4);
    p.Fill(Shape::RoundedRect(Vec2(-10.0f), Vec2(110.0f, 10.0f), 0.0f),
           Paint::Linear(Vec2(20.0f, 0.0f), Vec4(1.0f, 0.0f, 0.0f, 1.0f), Vec2(80.0f, 0.0f),
                         Vec4(0.0f, 0.0f, 1.0f, 1.0f)));
    EXPECT_NEAR(p.At(5, 2).r, 1.0f, 1e-5f);
    EXPECT_NEAR(p.At(95, 2).b, 1.0f, 1e-5f);
    const Vec4 middle = p.At(49, 2);  // centre at x = 49.5, just short of halfway
    EXPECT_NEAR(middle.r, 0.5f, 0.02f);
    EXPECT_NEAR(middle.b, 0.5f, 0.02f);
    EXPECT_GT(middle.r, middle.b);
}

TEST(Painter, FeatherWidensTheRampAndFillInsideStaysInItsClip) {
    Painter sharp(64, 64), soft(64, 64);
    sharp.Fill(Shape::Circle(Vec2(32.0f), 20.0f), kRed);
    soft.Fill(Shape::Circle(Vec2(32.0f), 20.0f), kRed, 8.0f);
    EXPECT_NEAR(soft.At(32, 32).a, 1.0f, 1e-5f);
    // Two pixels inside and outside the edge: the sharp fill is settled, the soft one still ramps.
    EXPECT_FLOAT_EQ(sharp.At(49, 32).a, 1.0f);
    EXPECT_FLOAT_EQ(sharp.At(54, 32).a, 0.0f);
    EXPECT_GT(soft.At(49, 32).a, 0.6f);
    EXPECT_LT(soft.At(49, 32).a, 1.0f);
    EXPECT_GT(soft.At(54, 32).a, 0.0f);
    EXPECT_LT(soft.At(54, 32).a, 0.4f);

    Painter clipped(64, 64);
    const Shape clip = Shape::RoundedRect(Vec2(0.0f), Vec2(31.5f, 64.0f), 0.0f);
    clipped.FillInside(clip, Shape::Circle(Vec2(32.0f), 20.0f), kRed, 8.0f);
    EXPECT_FLOAT_EQ(clipped.At(40, 32).a, 0.0f);  // in the circle, out of the clip
    EXPECT_NEAR(clipped.At(20, 32).a, 1.0f, 1e-5f);
    EXPECT_NEAR(clipped.At(31, 32).a, 0.5f, 0.02f);  // the clip's own edge is sharp
}

TEST(Painter, ViewScalesAndPlacesUnits) {
    Painter p(40, 40);
    p.SetView(Vec2(10.0f, 20.0f), 2.0f);
    // Centred on pixel (20, 30)'s centre, ten pixels across to pixel (30, 30)'s centre.
    p.Fill(Shape::Circle(Vec2(5.25f), 5.0f), kRed);
    EXPECT_FLOAT_EQ(p.At(20, 30).a, 1.0f);
    EXPECT_NEAR(p.At(30, 30).a, 0.5f, 0.02f);
    EXPECT_FLOAT_EQ(p.At(31, 30).a, 0.0f);
    EXPECT_NEAR(TotalAlpha(p), kPi * 100.0f, kPi);
}

TEST(Painter, EraseTakesCoverageAway) {
    Painter p(32, 32);
    p.Fill(Shape::RoundedRect(Vec2(0.0f), Vec2(32.0f), 0.0f), kRed);
    p.Erase(Shape::Circle(Vec2(16.0f), 8.0f));
    EXPECT_FLOAT_EQ(p.At(16, 16).a, 0.0f);
    EXPECT_FLOAT_EQ(p.At(16, 16).r, 0.0f);
    EXPECT_FLOAT_EQ(p.At(2, 2).a, 1.0f);
}

TEST(Painter, ShapesReachingPastTheImageAreClippedToIt) {
    Painter p(16, 16);
    p.Fill(Shape::Circle(Vec2(0.0f), 40.0f), kRed);
    p.Fill(Shape::Circle(Vec2(100.0f), 5.0f), kRed);
    EXPECT_FLOAT_EQ(TotalAlpha(p), 256.0f);
}

TEST(Painter, CopyToWritesRoundedBytesAtItsPlace) {
    Painter p(2, 1);
    p.Fill(Shape::RoundedRect(Vec2(0.0f), Vec2(1.0f), 0.0f), Vec4(1.0f, 0.5f, 0.0f, 1.0f));
    p.Fill(Shape::RoundedRect(Vec2(1.0f, 0.0f), Vec2(2.0f, 1.0f), 0.0f), Vec4(1.0f, 1.0f, 1.0f, 0.5f));
    std::vector<std::uint8_t> dest(4 * 3 * 2, 0);
    p.CopyTo(dest, 3, 1, 1);
    const std::vector<std::uint8_t> expected = {0, 0, 0, 0, 0,   0,   0, 0,   0,   0,   0,   0,
                                                0, 0, 0, 0, 255, 128, 0, 255, 128, 128, 128, 128};
    EXPECT_EQ(dest, expected);
}

}  // namespace
