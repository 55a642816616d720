#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "render/art/IconAtlas.h"

using namespace unstack::render;

namespace {

// The names the game's scenes and the renderer ask for.
const std::vector<std::string> kNames = {
    "icon_star",  "icon_coin",         "icon_hint",       "icon_undo",         "icon_clock",
    "icon_pause", "icon_sound_on",     "icon_sound_off",  "icon_vibration_on", "icon_vibration_off",
    "icon_video", "icon_hand",         "icon_lock",       "icon_plus",         "chest_closed",
    "chest_open", "star_chest_closed", "star_chest_open", "confetti_0",        "confetti_1",
    "confetti_2", "confetti_3",        "confetti_4",      "confetti_5",        "icon_check",
    "icon_close", "icon_star_empty",   "icon_arrow_left", "icon_arrow_right",  "mark_up",
    "mark_right", "mark_dot",          "mark_ring"};

// Pixel bounds of an icon's rect.
struct PixelRect {
    int x0, y0, x1, y1;
};

class IconAtlasTest : public testing::Test {
protected:
    static void SetUpTestSuite() { atlas_ = new IconAtlas(IconAtlas::Build()); }
    static void TearDownTestSuite() {
        delete atlas_;
        atlas_ = nullptr;
    }

    static PixelRect Pixels(const IconRect& r) {
        const float n = static_cast<float>(atlas_->Size());
        return {static_cast<int>(std::lround(r.uvMin.x * n)), static_cast<int>(std::lround(r.uvMin.y * n)),
                static_cast<int>(std::lround(r.uvMax.x * n)), static_cast<int>(std::lround(r.uvMax.y * n))};
    }
    static const std::uint8_t* Texel(int x, int y) {
        return atlas_->Pixels().data() + (static_cast<std::size_t>(y) * atlas_->Size() + x) * 4;
    }

    static IconAtlas* atlas_;
};

IconAtlas* IconAtlasTest::atlas_ = nullptr;

TEST_F(IconAtlasTest, HoldsEveryNamedIconAndNothingElse) {
    std::vector<std::string> names = atlas_->Names();
    std::vector<std::string> expected = kNames;
    std::sort(names.begin(), names.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names, expected);
    for (const std::string& name : kNames) EXPECT_NE(atlas_->Find(name), nullptr) << name;
    EXPECT_EQ(atlas_->Find("icon_missing"), nullptr);
    EXPECT_EQ(atlas_->Find(""), nullptr);
}

TEST_F(IconAtlasTest, IsOneSquarePremultipliedImage) {
    const int n = atlas_->Size();
    ASSERT_GE(n, 512);
    EXPECT_EQ(n & (n - 1), 0) << "a power of two mipmaps evenly";
    ASSERT_EQ(atlas_->Pixels().size(), static_cast<std::size_t>(n) * n * 4);
    std::size_t lifted = 0;
    for (std::size_t i = 0; i < atlas_->Pixels().size(); i += 4) {
        const std::uint8_t* p = atlas_->Pixels().data() + i;
        if (p[0] > p[3] || p[1] > p[3] || p[2] > p[3]) ++lifted;
    }
    EXPECT_EQ(lifted, 0u) << "colour above alpha is not premultiplied";
}

// Every icon keeps to its own rect, well inside the image, apart from the others by a border that
// stays clear, and its rect is square at the size the icons are drawn at.
TEST_F(IconAtlasTest, RectsAreApartAndOnlyTheirInsidesAreInked) {
    const int n = atlas_->Size();
    std::vector<PixelRect> rects;
    for (const std::string& name : kNames) {
        const IconRect* r = atlas_->Find(name);
        ASSERT_NE(r, nullptr) << name;
        const PixelRect p = Pixels(*r);
        EXPECT_GE(p.x1 - p.x0, 128) << name;
        EXPECT_LE(p.x1 - p.x0, 192) << name;
        EXPECT_FLOAT_EQ(r->aspect, static_cast<float>(p.x1 - p.x0) / static_cast<float>(p.y1 - p.y0)) << name;
        rects.push_back(p);
    }
    // A texel belongs to at most one rect grown by the border; outside every rect it is clear.
    constexpr int kGap = 4;
    std::vector<int> owners(static_cast<std::size_t>(n) * n, 0);
    for (const PixelRect& p : rects) {
        ASSERT_GE(p.x0, kGap);
        ASSERT_GE(p.y0, kGap);
        ASSERT_LE(p.x1, n - kGap);
        ASSERT_LE(p.y1, n - kGap);
        for (int y = p.y0 - kGap; y < p.y1 + kGap; ++y)
            for (int x = p.x0 - kGap; x < p.x1 + kGap; ++x) ++owners[static_cast<std::size_t>(y) * n + x];
    }
    EXPECT_EQ(*std::max_element(owners.begin(), owners.end()), 1) << "two icons' borders overlap";
    std::size_t stray = 0;
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            const bool inside = std::any_of(rects.begin(), rects.end(), [&](const PixelRect& p) {
                return x >= p.x0 && x < p.x1 && y >= p.y0 && y < p.y1;
            });
            if (!inside && Texel(x, y)[3] != 0) ++stray;
        }
    }
    EXPECT_EQ(stray, 0u) << "ink outside every icon's rect";
}

// Each icon is drawn: a good share of its rect is solid, and it fades to nothing at the rect's
// edge, so that sampling at the border shows no seam.
TEST_F(IconAtlasTest, EveryIconHasInkAndClearEdges) {
    for (const std::string& name : kNames) {
        const PixelRect p = Pixels(*atlas_->Find(name));
        int solid = 0;
        int edgeAlpha = 0;
        for (int y = p.y0; y < p.y1; ++y) {
            for (int x = p.x0; x < p.x1; ++x) {
                const int a = Texel(x, y)[3];
                if (a >= 250) ++solid;
                const bool rim = x == p.x0 || y == p.y0 || x == p.x1 - 1 || y == p.y1 - 1;
                if (rim) edgeAlpha = std::max(edgeAlpha, a);
            }
        }
        const int area = (p.x1 - p.x0) * (p.y1 - p.y0);
        EXPECT_GT(solid, area / 10) << name;
        EXPECT_LE(edgeAlpha, 8) << name << " reaches the edge of its rect";
    }
}

TEST_F(IconAtlasTest, PauseIsWhiteForTheButtonToTint) {
    const PixelRect p = Pixels(*atlas_->Find("icon_pause"));
    int solid = 0;
    for (int y = p.y0; y < p.y1; ++y) {
        for (int x = p.x0; x < p.x1; ++x) {
            const std::uint8_t* t = Texel(x, y);
            if (t[3] < 250) continue;
            ++solid;
            EXPECT_GE(std::min({t[0], t[1], t[2]}), 250) << "at " << x << ", " << y;
        }
    }
    EXPECT_GT(solid, 1000);
}

TEST_F(IconAtlasTest, HandTipIsInkedWithClearSpaceBeyondIt) {
    const PixelRect p = Pixels(*atlas_->Find("icon_hand"));
    const float w = static_cast<float>(p.x1 - p.x0);
    const float h = static_cast<float>(p.y1 - p.y0);
    auto alphaAt = [&](float u, float v) {
        return Texel(p.x0 + static_cast<int>(u * w), p.y0 + static_cast<int>(v * h))[3];
    };
    const float u = IconAtlas::kHandTipU;
    const float v = IconAtlas::kHandTipV;
    EXPECT_GT(alphaAt(u, v), 200);
    EXPECT_LT(u, 0.25f);
    EXPECT_LT(v, 0.25f);
    // Past the tip, up and to the left, there is nothing but the outline and the shadow's edge.
    EXPECT_LT(alphaAt(u - 0.07f, v - 0.07f), 16);
    // The finger runs from the tip down and to the right.
    EXPECT_GT(alphaAt(u + 0.12f, v + 0.2f), 200);
}

// A pointer reads by its shape: the head's point reaches the side it points to at mid-height,
// and only the thin shaft runs to the other side.
TEST_F(IconAtlasTest, ArrowsPointTheirOwnWay) {
    for (const bool left : {false, true}) {
        const char* name = left ? "icon_arrow_left" : "icon_arrow_right";
        SCOPED_TRACE(name);
        const PixelRect p = Pixels(*atlas_->Find(name));
        const float w = static_cast<float>(p.x1 - p.x0);
        const float h = static_cast<float>(p.y1 - p.y0);
        // u measured from the tail toward the point.
        auto alphaAt = [&](float u, float v) {
            const float x = left ? 1.0f - u : u;
            return Texel(p.x0 + static_cast<int>(x * w), p.y0 + static_cast<int>(v * h))[3];
        };
        EXPECT_GT(alphaAt(0.84f, 0.5f), 200) << "the point";
        EXPECT_GT(alphaAt(0.15f, 0.5f), 200) << "the tail of the shaft";
        EXPECT_GT(alphaAt(0.55f, 0.25f), 200) << "the head is wide at its base";
        EXPECT_LT(alphaAt(0.15f, 0.25f), 16) << "the shaft is narrow";
        EXPECT_LT(alphaAt(0.9f, 0.22f), 16) << "the head narrows to its point";
    }
}

}  // namespace
