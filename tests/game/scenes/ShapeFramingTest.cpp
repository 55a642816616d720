/*
 * Measures where and how large the cube shape appears on screen, and checks fitting, pinching,
 * panning, the wheel and the zoom tip against those measurements. The fixture boots a game at
 * level 62, and each test sets a screen size first, because the fit and the interface layout
 * depend on it. Bounds and NearestFacePixels project cube corners through the scene's camera,
 * while ScreenRect brings interface controls into the same pixels, so the two can be compared
 * directly. Gestures go in through the engine's input, with frames run between the steps of a
 * drag.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/scene/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/cubes/CubeObject.h"
#include "game/cubes/ToysRotator.h"
#include "game/cubes/ViewZoom.h"
#include "game/data/GamePrefs.h"
#include "game/level/GameController.h"
#include "game/level/ShapeFraming.h"
#include "tests/support/GameHarness.h"

namespace unstack::testing {
namespace {

using engine::Vec2;
using engine::Vec3;

// Starts inside out, so the first point folded in with min and max replaces both corners. With no
// points the width and height stay hugely negative.
struct Box2 {
    Vec2 min{1e9f};
    Vec2 max{-1e9f};
    float Width() const { return max.x - min.x; }
    float Height() const { return max.y - min.y; }
};

// A level at a phone's size, seen through the game's own camera.
class ShapeFramingTest : public ::testing::Test {
protected:
    static GameHarness::Options AtLevel(int level) {
        GameHarness::Options options;
        // The level is captured by value because the callback is run after this function has
        // returned.
        options.prepareStore = [level](engine::KeyValueStore& store) {
            store.SetInt(GamePrefs::LEVEL, level);
            store.SetInt(GamePrefs::RATED, 1);  // no rating popup over the level
        };
        return options;
    }

    void Screen(Vec2 size) {
        game.Engine().SetScreen(size, 160.0f);
        // Time has to pass after the resize so that layout and fit follow the new size before
        // anything is measured.
        game.Advance(0.1f);
    }

    engine::Camera& Camera() { return *game.Scene().FindComponent<engine::Camera>(false); }
    ViewZoom& Zoom() { return *game.Scene().FindComponent<ViewZoom>(false); }
    engine::Node& Container() { return *game.Controller().Container; }

    // The screen points of a cube's eight corners.
    std::vector<Vec2> Corners(const CubeObject& cube) {
        const engine::Node& container = Container();
        // Only x is read, so the container's scale is taken to be the same on every axis.
        const float scale = container.LocalScale().x;
        std::vector<Vec2> out;
        for (int i = 0; i < 8; ++i) {
            // The bits of i choose the signs: bit 0 for x, bit 1 for y, bit 2 for z. Corner 5
            // (binary 101) is therefore (1, -1, 1). NearestFacePixels relies on this numbering.
            const Vec3 local{i & 1 ? 1.0f : -1.0f, i & 2 ? 1.0f : -1.0f, i & 4 ? 1.0f : -1.0f};
            // The offset turns with the container only; a rotation of the cube's own node would
            // not show here.
            const Vec3 world = cube.GetNode().WorldPosition() + container.WorldRotation() * (local * scale);
            const Vec3 p = Camera().WorldToScreenPoint(world);
            out.push_back({p.x, p.y});
        }
        return out;
    }

    // The shape's bounds on screen, in pixels (y down).
    Box2 Bounds() {
        Box2 box;
        for (CubeObject* cube : game.Controller().allCubes) {
            for (const Vec2 p : Corners(*cube)) {
                box.min = glm::min(box.min, p);
                box.max = glm::max(box.max, p);
            }
        }
        return box;
    }

    // The nearest cube's largest face on screen, as the side of a square of the same area.
    float NearestFacePixels() {
        const CubeObject* nearest = nullptr;
        float depth = 1e9f;
        for (CubeObject* cube : game.Controller().allCubes) {
            // The z of a projected point serves as its depth, smaller being nearer. Cube centres
            // are compared, not corners.
            const float d = Camera().WorldToScreenPoint(cube->GetNode().WorldPosition()).z;
            if (d < depth) depth = d, nearest = cube;
        }
        // Needs at least one cube in the level, otherwise nearest is still null.
        const std::vector<Vec2> c = Corners(*nearest);
        // Shoelace formula: the cross products of neighbouring corners add up to twice the area. A
        // 10 by 10 square gives 200, so 100, and the final square root returns 10. The absolute
        // value makes the winding direction irrelevant, so faces turned away count the same as
        // their opposites.
        auto area = [&](int a, int b, int d, int e) {  // a quad's corners in order
            const Vec2 p[4] = {c[a], c[b], c[d], c[e]};
            float twice = 0.0f;
            for (int i = 0; i < 4; ++i) twice += p[i].x * p[(i + 1) % 4].y - p[(i + 1) % 4].x * p[i].y;
            return std::abs(twice) * 0.5f;
        };
        // Each face lists its corners going round the edge. For z = -1 that is 0, 1, 3, 2; plain
        // 0, 1, 2, 3 would cross over itself and spoil the area. The pairs are the z, y and x
        // faces, low side first.
        const float faces[] = {area(0, 1, 3, 2), area(4, 5, 7, 6), area(0, 1, 5, 4),
                               area(2, 3, 7, 6), area(0, 2, 6, 4), area(1, 3, 7, 5)};
        return std::sqrt(*std::max_element(std::begin(faces), std::end(faces)));
    }

    // A control's rect on screen, in pixels (y down).
    Box2 ScreenRect(const char* path) {
        engine::Node* node = game.Scene().Find(path);
        const engine::Rect r = node->GetComponent<engine::RectTransform>()->WorldRect();
        const engine::Canvas* canvas = engine::Canvas::Of(*node);
        const Vec2 a = canvas->CanvasToScreen(r.min, game.Engine().Input().ScreenSize());
        const Vec2 b = canvas->CanvasToScreen(r.max, game.Engine().Input().ScreenSize());
        // Sorted again because a conversion that flips y would swap which corner holds the smaller
        // value, and Overlap needs min below max.
        return {glm::min(a, b), glm::max(a, b)};
    }

    // The comparisons are strict, so boxes that merely share an edge do not overlap.
    static bool Overlap(const Box2& a, const Box2& b) {
        return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
    }

    void ExpectClearOfTheInterface(Vec2 screen) {
        const Box2 shape = Bounds();
        EXPECT_GE(shape.min.x, 0.0f);
        EXPECT_GE(shape.min.y, 0.0f);
        EXPECT_LE(shape.max.x, screen.x);
        EXPECT_LE(shape.max.y, screen.y);
        for (const char* cover :
             {"Canvas/TopBar", "Canvas/Boosters/UndoButton", "Canvas/Boosters/HintButton"}) {
            EXPECT_FALSE(Overlap(shape, ScreenRect(cover))) << cover;
        }
    }

    // Two fingers on the shape spread apart from `gap` to `gap` × `spread` pixels.
    void Pinch(Vec2 centre, float gap, float spread, int steps = 8) {
        // The first finger gets a frame alone before the second lands, as with a real hand. With
        // gap 40, spread 2 and 8 steps, each finger starts 20 px from the centre, is at 22.5 after
        // the first step and at 40 after the last. The fingers lift exactly where the last move
        // left them, so the release adds no movement.
        auto& input = game.Engine().Input();
        input.PointerDown(0, centre - Vec2(gap * 0.5f, 0.0f));
        game.Frame();
        input.PointerDown(1, centre + Vec2(gap * 0.5f, 0.0f));
        for (int i = 1; i <= steps; ++i) {
            const float half =
                gap * 0.5f * (1.0f + (spread - 1.0f) * static_cast<float>(i) / static_cast<float>(steps));
            input.PointerMove(0, centre - Vec2(half, 0.0f));
            input.PointerMove(1, centre + Vec2(half, 0.0f));
            game.Frame();
        }
        input.PointerUp(1, centre + Vec2(gap * spread * 0.5f, 0.0f));
        input.PointerUp(0, centre - Vec2(gap * spread * 0.5f, 0.0f));
        game.Frame();
    }

    GameHarness game{AtLevel(62)};
};

TEST_F(ShapeFramingTest, FittedShapeFillsThePlayAreaOfAPhoneClearOfTheInterface) {
    Screen({360, 640});
    const Box2 shape = Bounds();
    // The shape stood about 180 px wide on this phone when it was fitted by its bounding sphere.
    EXPECT_GT(shape.Width(), 190.0f);
    // Tall and narrow: its height is what the free area between the bars allows.
    const engine::Rect free = game.Scene().FindComponent<ShapeFraming>(false)->FreeArea();
    EXPECT_GT(shape.Height(), free.Height() * 0.8f);
    ExpectClearOfTheInterface({360, 640});
    // Centred in the free area.
    EXPECT_NEAR((shape.min.y + shape.max.y) * 0.5f, free.Center().y, free.Height() * 0.05f);
    EXPECT_NEAR((shape.min.x + shape.max.x) * 0.5f, free.Center().x, free.Width() * 0.05f);
}

TEST_F(ShapeFramingTest, WideWindowPutsTheBoostersAtTheSidesAndRefitsTheShapeBetweenThem) {
    Screen({1024, 768});
    const Box2 undo = ScreenRect("Canvas/Boosters/UndoButton");
    const Box2 hint = ScreenRect("Canvas/Boosters/HintButton");
    // 824 is 1024 - 200, so both buttons must lie within 200 px of their own side. The 384 below
    // is half the window's height.
    EXPECT_LT(undo.max.x, 200.0f);
    EXPECT_GT(hint.min.x, 824.0f);
    EXPECT_NEAR((undo.min.y + undo.max.y) * 0.5f, 384.0f, 60.0f);
    ExpectClearOfTheInterface({1024, 768});
    EXPECT_GT(Bounds().Height(), 768.0f * 0.7f);

    // Back to portrait: the row returns to the bottom edge.
    Screen({360, 640});
    // 480 is three quarters of 640, so the button must be wholly in the bottom quarter.
    EXPECT_GT(ScreenRect("Canvas/Boosters/UndoButton").min.y, 480.0f);
    ExpectClearOfTheInterface({360, 640});
}

TEST_F(ShapeFramingTest, PinchOnTheShapeZoomsWithoutTurningOrTapping) {
    Screen({360, 640});
    const auto& rotator = *Container().GetComponent<ToysRotator>();
    // A copy, since rotator is a reference and would show any turn the pinch caused.
    const engine::Quat goal = rotator.desireRotationQuaternion;
    const std::size_t cubes = game.Controller().allCubes.size();
    const float before = NearestFacePixels();
    // Cleared so that a click found in the log below can only come from the pinch.
    game.Log().Clear();

    const Vec2 centre{180, 330};
    Pinch(centre, 40.0f, 2.0f);
    EXPECT_NEAR(Zoom().Zoom(), 2.0f, 0.05f);
    EXPECT_NEAR(NearestFacePixels() / before, 2.0f, 0.1f);
    EXPECT_EQ(game.Controller().allCubes.size(), cubes);
    EXPECT_FALSE(game.Log().Contains("Cube click"));
    // For unit quaternions, a dot product of size 1 means the same rotation, and the absolute
    // value accepts q and -q alike. The two bounds together hold it within a millionth of 1.
    EXPECT_LT(std::abs(glm::dot(rotator.desireRotationQuaternion, goal)), 1.0f + 1e-6f);
    EXPECT_GT(std::abs(glm::dot(rotator.desireRotationQuaternion, goal)), 1.0f - 1e-6f);
    EXPECT_FALSE(rotator.isDragging);

    // Spread again and again: the zoom stops where the nearest face is a fingertip and more.
    for (int i = 0; i < 4; ++i) Pinch(centre, 40.0f, 3.0f);
    EXPECT_FLOAT_EQ(Zoom().Zoom(), Zoom().MaxZoom);
    EXPECT_GE(NearestFacePixels(), 40.0f);
    EXPECT_LE(NearestFacePixels(), 72.0f);

    // Pinching in goes back no further than the fitted view.
    for (int i = 0; i < 4; ++i) Pinch(centre, 300.0f, 0.2f);
    EXPECT_FLOAT_EQ(Zoom().Zoom(), 1.0f);
    EXPECT_NEAR(NearestFacePixels(), before, 0.5f);
}

TEST_F(ShapeFramingTest, ZoomKeepsThePointBetweenTheFingersAndMovingThemPans) {
    Screen({360, 640});
    // A cube away from the middle stays under the pinch that zooms about it.
    const Vec2 centre{150, 400};
    auto ScreenOf = [&](const CubeObject& c) {
        const Vec3 p = Camera().WorldToScreenPoint(c.GetNode().WorldPosition());
        return Vec2(p.x, p.y);
    };
    // Picks the cube whose centre is closest on screen to the pinch, whatever its depth.
    const CubeObject* near = game.Controller().allCubes.front();
    for (CubeObject* cube : game.Controller().allCubes) {
        if (glm::length(ScreenOf(*cube) - centre) < glm::length(ScreenOf(*near) - centre)) near = cube;
    }
    const Vec2 before = ScreenOf(*near);
    Pinch(centre, 40.0f, 2.5f);
    // Zooming by 2.5 about the centre moves a cube by roughly 1.5 times its distance from it, so
    // 12 px allows for a cube that started about 8 px off.
    EXPECT_LT(glm::length(ScreenOf(*near) - before), 12.0f);

    // Both fingers moving together carry the view with them.
    auto& input = game.Engine().Input();
    const Vec2 at = ScreenOf(*near);
    input.PointerDown(0, {140, 300});
    input.PointerDown(1, {220, 300});
    for (int i = 1; i <= 6; ++i) {
        // Both fingers go down 5 px a frame for 6 frames, 30 px in all, and stay 80 px apart, so
        // the gesture pans without zooming.
        input.PointerMove(0, Vec2(140, 300) + Vec2(0, 5.0f * static_cast<float>(i)));
        input.PointerMove(1, Vec2(220, 300) + Vec2(0, 5.0f * static_cast<float>(i)));
        game.Frame();
    }
    input.PointerUp(0, {140, 330});
    input.PointerUp(1, {220, 330});
    game.Frame();
    EXPECT_NEAR(ScreenOf(*near).y - at.y, 30.0f, 3.0f);
}

TEST_F(ShapeFramingTest, WheelZoomsAndANewLevelStartsFitted) {
    Screen({360, 640});
    const float fitted = NearestFacePixels();
    auto& input = game.Engine().Input();
    input.Scroll({180, 330}, 3.0f);  // on the shape
    game.Frame();
    // Notches multiply: three up give the factor cubed, and the one down that follows takes it
    // back to the square.
    EXPECT_NEAR(Zoom().Zoom(), std::pow(Zoom().NotchFactor, 3.0f), 1e-3f);
    input.Scroll({20, 620}, -1.0f);  // beside it, on the background
    game.Frame();
    EXPECT_NEAR(Zoom().Zoom(), std::pow(Zoom().NotchFactor, 2.0f), 1e-3f);
    // Over the top bar the wheel reaches nothing.
    input.Scroll({180, 20}, 5.0f);
    EXPECT_NEAR(Zoom().Zoom(), std::pow(Zoom().NotchFactor, 2.0f), 1e-3f);

    // The view is still zoomed in here, so a zoom of 1 afterwards shows that setting up a level
    // resets it.
    game.Controller().SetupLevel();
    game.Advance(0.1f);
    EXPECT_FLOAT_EQ(Zoom().Zoom(), 1.0f);
    EXPECT_NEAR(NearestFacePixels(), fitted, 1.0f);
}

TEST_F(ShapeFramingTest, SmallCubesShowTheZoomTipOncePerPlayer) {
    Screen({360, 640});
    game.Controller().SetupLevel();  // the level as a phone sets it up
    game.Advance(0.1f);
    engine::Node* tip = game.Scene().Find("Canvas/ZoomTip");
    ASSERT_NE(tip, nullptr);
    EXPECT_TRUE(tip->ActiveSelf());
    // The stored flag is what keeps the tip hidden at the second setup below, after the first
    // showing has timed out.
    EXPECT_EQ(game.Store().GetInt(GamePrefs::ZOOM_TIP_SHOWN), 1);
    game.Advance(5.0f);
    EXPECT_FALSE(tip->ActiveSelf());
    game.Controller().SetupLevel();
    game.Advance(0.1f);
    EXPECT_FALSE(tip->ActiveSelf());
}

// Builds its own game because the fixture is tied to level 62. The key must be absent, not just
// zero: a level that shows no tip leaves it available for a later one.
TEST(ShapeFramingTip, LargeCubesShowNoTip) {
    GameHarness::Options options;
    options.prepareStore = [](engine::KeyValueStore& store) {
        store.SetInt(GamePrefs::LEVEL, 2);
        store.SetInt(GamePrefs::RATED, 1);
    };
    GameHarness game(options);
    game.Engine().SetScreen({360, 640}, 160.0f);
    game.Controller().SetupLevel();
    game.Advance(0.1f);
    EXPECT_FALSE(game.Scene().Find("Canvas/ZoomTip")->ActiveSelf());
    EXPECT_FALSE(game.Store().HasKey(GamePrefs::ZOOM_TIP_SHOWN));
}

}  // namespace
}  // namespace unstack::testing
