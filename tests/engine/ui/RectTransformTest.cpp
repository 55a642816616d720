/*
 * Checks how anchors, pivot, position and size resolve to canvas rectangles, and how a canvas fits
 * itself to a screen. The fixture holds a scene with one canvas root and hangs rects under a given
 * node, so a test states a layout and compares the resolved corners. Canvas y grows upwards, so
 * min is the bottom-left corner and max the top-right. The rect tests set no screen, so they
 * resolve against a 1080 x 1920 canvas.
 */
#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

using namespace unstack::engine;

namespace {

void ExpectRect(const Rect& actual, Rect expected) {
    EXPECT_NEAR(actual.min.x, expected.min.x, 1e-3f);
    EXPECT_NEAR(actual.min.y, expected.min.y, 1e-3f);
    EXPECT_NEAR(actual.max.x, expected.max.x, 1e-3f);
    EXPECT_NEAR(actual.max.y, expected.max.y, 1e-3f);
}

void ExpectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

class RectTransformTest : public ::testing::Test {
protected:
    RectTransformTest() : root(scene.CreateNode("Canvas")) { root.AddComponent<Canvas>(); }

    // Each call makes a new child. One parent can take several rects without one moving another,
    // since a rect is resolved against its parent and not its siblings.
    RectTransform& Add(Node& parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 position, Vec2 size) {
        auto& rt = parent.CreateChild("Rect").AddComponent<RectTransform>();
        rt.anchorMin = anchorMin;
        rt.anchorMax = anchorMax;
        rt.pivot = pivot;
        rt.anchoredPosition = position;
        rt.sizeDelta = size;
        return rt;
    }

    // Declared before root, because members are built in this order and root's initialiser calls
    // into the scene.
    Scene scene{"test"};
    Node& root;
};

TEST_F(RectTransformTest, AnchorsPlaceRectsInTheReferenceCanvas) {
    struct Case {
        const char* what;
        Vec2 anchorMin, anchorMax, pivot, position, size;
        Rect expected;
    };
    // The size is the anchor span plus sizeDelta, and the pivot is the point of the rect that sits
    // at the anchored position. For the moved panel the anchor is (540, 960), the offset puts the
    // pivot at (640, 910), and taking off half of 300 x 200 gives the min corner (490, 810).
    const Case cases[] = {
        {"top bar stretched along the top",
         {0, 1},
         {1, 1},
         {0.5f, 1},
         {0, 0},
         {0, 200},
         {{0, 1720}, {1080, 1920}}},
        {"button in the bottom-left corner",
         {0, 0},
         {0, 0},
         {0, 0},
         {40, 40},
         {200, 100},
         {{40, 40}, {240, 140}}},
        {"centred panel moved off centre",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {100, -50},
         {300, 200},
         {{490, 810}, {790, 1010}}},
        {"stretched with 50 margins",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-100, -100},
         {{50, 50}, {1030, 1870}}},
        {"top-right badge hanging from its corner",
         {1, 1},
         {1, 1},
         {1, 1},
         {-20, -20},
         {80, 80},
         {{980, 1820}, {1060, 1900}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectRect(Add(root, c.anchorMin, c.anchorMax, c.pivot, c.position, c.size).WorldRect(), c.expected);
    }
}

TEST_F(RectTransformTest, NestedRectsResolveThroughTheirParentsAndTheirScale) {
    // A 600 x 400 panel centred on the canvas, a button anchored at its top-right quarter.
    auto& panel = Add(root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 400});
    auto& button = Add(panel.GetNode(), {0.5f, 0.5f}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    ExpectRect(panel.WorldRect(), {{240, 760}, {840, 1160}});
    ExpectRect(button.LocalRect(), {{540, 960}, {840, 1160}});
    ExpectRect(button.WorldRect(), {{540, 960}, {840, 1160}});
    EXPECT_TRUE(button.Contains({600, 1000}));
    EXPECT_FALSE(button.Contains({500, 1000}));

    // A popup opening from scale 0: at half scale everything shrinks about the panel's pivot.
    panel.GetNode().SetLocalScale(Vec3(0.5f));
    // The centre (540, 960) stays put while the half extents 300 and 200 become 150 and 100. The
    // button's bottom-left corner lies on that centre, so only its far corner moves.
    ExpectRect(panel.WorldRect(), {{390, 860}, {690, 1060}});
    ExpectRect(button.WorldRect(), {{540, 960}, {690, 1060}});
    EXPECT_FALSE(button.Contains({800, 1100}));
    panel.GetNode().SetLocalScale(Vec3(0.0f));
    // At zero scale the rect has no area, so even a point that was inside before must miss.
    EXPECT_FALSE(button.Contains({600, 1000}));

    // The node's local position shifts the rect in its parent's units.
    panel.GetNode().SetLocalScale(Vec3(1.0f));
    panel.GetNode().SetLocalPosition({0.0f, 100.0f, 0.0f});
    ExpectRect(button.WorldRect(), {{540, 1060}, {840, 1260}});
}

TEST(CanvasTest, FitsTheReferenceAreaAndExpandsToCoverTheScreen) {
    Scene scene("test");
    auto& canvas = scene.CreateNode("Canvas").AddComponent<Canvas>();
    struct Case {
        Vec2 screen;
        float scale;
        Vec2 size;  // the canvas in canvas units
    };
    // The scale is the smaller of width / 1080 and height / 1920, so the whole reference area fits
    // and the other axis gains canvas units. For 1920 x 1080 that is min(1.78, 0.5625) = 0.5625,
    // and 1920 / 0.5625 gives the width 3413.33.
    const Case cases[] = {
        {{1080, 1920}, 1.0f, {1080, 1920}},
        {{1920, 1080}, 0.5625f, {3413.3333f, 1920}},  // landscape: wider than the reference
        {{1440, 3200}, 4.0f / 3.0f, {1080, 2400}},    // tall phone: taller than the reference
        {{540, 960}, 0.5f, {1080, 1920}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y);
        EXPECT_NEAR(canvas.ScaleFactor(c.screen), c.scale, 1e-5f);
        const Rect rect = canvas.CanvasRectFor(c.screen);
        ExpectNear(rect.min, {0, 0});
        ExpectNear(rect.max, c.size);
        ExpectNear(canvas.Offset(c.screen), {0, 0});
        // The canvas's corners are the screen's corners; its centre is the screen's centre.
        ExpectNear(canvas.CanvasToScreen(c.size * 0.5f, c.screen), c.screen * 0.5f);
        // Screen y grows downwards, so the screen's origin is the canvas's top-left corner.
        ExpectNear(canvas.ScreenToCanvas({0, 0}, c.screen), {0, c.size.y});
        ExpectNear(canvas.CanvasToScreen({c.size.x, 0}, c.screen), {c.screen.x, c.screen.y});
    }
    // Without an engine the canvas is the reference size.
    ExpectNear(canvas.CanvasRect().max, {1080, 1920});
}

}  // namespace
