/*
 * Checks the camera's mapping between world points and screen pixels in both directions. Screen
 * points are in pixels with y growing downwards, and their z is the depth along the camera's
 * forward axis, negative behind it. The fixture gives each test a camera at its default pose in a
 * portrait viewport, and the tests then move, turn or resize it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"

using namespace unstack::engine;

namespace {

class CameraTest : public ::testing::Test {
protected:
    CameraTest() : node(scene.CreateNode("Camera")), camera(node.AddComponent<Camera>()) {
        camera.SetViewportSize({1080.0f, 1920.0f});
    }
    // The order of these three members matters: the node is created from the scene and the camera
    // from the node, and members are initialised in the order they are declared.
    Scene scene{"test"};
    Node& node;
    Camera& camera;
};

void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(CameraTest, PointStraightAheadProjectsToTheCentreAtItsDepth) {
    node.SetLocalPosition({1.0f, 2.0f, -10.0f});
    // The point is level with the camera, so it lands at half of 1080 by 1920, and its depth is 5
    // - (-10) = 15.
    ExpectNear(camera.WorldToScreenPoint({1.0f, 2.0f, 5.0f}), {540.0f, 960.0f, 15.0f});
}

TEST_F(CameraTest, QuadrantsFollowTheWorldAxesWithScreenYDown) {
    struct Case {
        Vec3 point;
        bool right;
        bool up;
    };
    const Case cases[] = {{{1, 1, 5}, true, true},
                          {{-1, 1, 5}, false, true},
                          {{1, -1, 5}, true, false},
                          {{-1, -1, 5}, false, false}};
    for (const auto& c : cases) {
        const Vec3 screen = camera.WorldToScreenPoint(c.point);
        EXPECT_EQ(screen.x > 540.0f, c.right) << c.point.x << "," << c.point.y;
        EXPECT_EQ(screen.y < 960.0f, c.up) << c.point.x << "," << c.point.y;
    }
}

TEST_F(CameraTest, VerticalFieldOfViewSpansTheViewportHeight) {
    camera.fieldOfView = 60.0f;
    // Half of the 60 degree view lies above the axis, so at depth 10 the top edge is at tan(30) *
    // 10, about 5.77, which must land on row 0.
    const float top = std::tan(30.0f * kDegToRad) * 10.0f;
    ExpectNear(camera.WorldToScreenPoint({0.0f, top, 10.0f}), {540.0f, 0.0f, 10.0f}, 0.05f);
    // Horizontally the same angle per pixel: the right edge is at aspect * top.
    ExpectNear(camera.WorldToScreenPoint({top * 1080.0f / 1920.0f, 0.0f, 10.0f}), {1080.0f, 960.0f, 10.0f},
               0.05f);
}

TEST_F(CameraTest, TurnedCameraLooksAlongItsRotatedForward) {
    // Turned +90 degrees about y, the camera looks along +x and its right is -z.
    node.SetLocalRotation(AngleAxis(90.0f, {0.0f, 1.0f, 0.0f}));
    ExpectNear(camera.Forward(), {1.0f, 0.0f, 0.0f});
    ExpectNear(camera.WorldToScreenPoint({5.0f, 0.0f, 0.0f}), {540.0f, 960.0f, 5.0f});
    // With the camera's right along -z, a point at z -1 belongs in the right half of the screen.
    EXPECT_GT(camera.WorldToScreenPoint({5.0f, 0.0f, -1.0f}).x, 540.0f);
    EXPECT_LT(camera.WorldToScreenPoint({-5.0f, 0.0f, 0.0f}).z, 0.0f);  // behind
}

TEST_F(CameraTest, RayThroughAPixelProjectsBackOntoIt) {
    node.SetLocalPosition({0.5f, -1.0f, -8.0f});
    node.SetLocalRotation(EulerDegrees(20.0f, -35.0f, 10.0f));
    camera.SetViewportSize({1920.0f, 1080.0f});
    for (Vec2 pixel : {Vec2(960.0f, 540.0f), Vec2(200.0f, 300.0f), Vec2(1900.0f, 1000.0f)}) {
        const Ray ray = camera.ScreenPointToRay(pixel);
        EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
        // The distance of 7 is arbitrary, since each point along the ray in front of the camera
        // projects to the same pixel.
        const Vec3 back = camera.WorldToScreenPoint(ray.GetPoint(7.0f));
        EXPECT_NEAR(back.x, pixel.x, 0.05f);
        EXPECT_NEAR(back.y, pixel.y, 0.05f);
    }
    // This is the middle of the landscape viewport set above, not of the fixture's portrait one.
    const Ray centre = camera.ScreenPointToRay({960.0f, 540.0f});
    ExpectNear(centre.direction, camera.Forward());
    // The ray starts on the near plane.
    EXPECT_NEAR(glm::dot(centre.origin - node.WorldPosition(), camera.Forward()), camera.nearClip, 1e-5f);
}

}  // namespace
