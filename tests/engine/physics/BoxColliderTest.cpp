/*
 * Fires rays at box colliders placed in a small scene and checks both the hit flag and the
 * distance. The expected distances are worked out by hand from the node's position, its parents'
 * turn and scale, and the box's own centre and size. The last test changes one condition at a time
 * to show what makes a collider stop answering.
 */
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/scene/Scene.h"

using namespace unstack::engine;

namespace {

struct Shot {
    Vec3 origin;
    Vec3 direction;
    bool hit;
    float distance;
};

// The direction is normalised here, so the distances in the tables are world units. A distance is
// compared only when a hit was both expected and found, so the 0 in the rows for misses is just a
// filler.
void ExpectShots(const BoxCollider& box, std::initializer_list<Shot> shots) {
    for (const auto& s : shots) {
        float distance = -1.0f;
        const bool hit = box.Raycast(Ray{s.origin, glm::normalize(s.direction)}, distance);
        EXPECT_EQ(hit, s.hit) << "from " << s.origin.x << "," << s.origin.y << "," << s.origin.z;
        if (hit && s.hit) {
            EXPECT_NEAR(distance, s.distance, 1e-4f);
        }
    }
}

TEST(BoxColliderTest, UnitBoxIsHitWhereTheRayEntersIt) {
    Scene scene("test");
    Node& node = scene.CreateNode("Cube");
    node.SetLocalPosition({0.0f, 0.0f, 5.0f});
    auto& box = node.AddComponent<BoxCollider>();
    ExpectShots(box, {
                         {{0, 0, 0}, {0, 0, 1}, true, 4.5f},
                         {{0.49f, -0.49f, 0}, {0, 0, 1}, true, 4.5f},
                         {{0.51f, 0, 0}, {0, 0, 1}, false, 0},  // beside it
                         {{0, 0, 0}, {0, 0, -1}, false, 0},     // behind the ray
                         {{0, 0, 5}, {0, 0, 1}, false, 0},      // starting inside
                         {{0, 5, 5}, {0, -1, 0}, true, 4.5f},
                     });
    float distance = 0.0f;
    // The front face is at 4.5, past the limit of 4.
    EXPECT_FALSE(box.Raycast(Ray{{0, 0, 0}, {0, 0, 1}}, distance, 4.0f));  // beyond the range

    // The offset moves the box's middle from z 5 to z 4, and half of the depth of 3 is 1.5, so the
    // ray enters at 2.5.
    box.center = {0.0f, 0.0f, -1.0f};
    box.size = {1.0f, 1.0f, 3.0f};
    ExpectShots(box, {{{0, 0, 0}, {0, 0, 1}, true, 2.5f}});
}

TEST(BoxColliderTest, UsesTheRotationAndScaleOfEveryParent) {
    Scene scene("test");
    Node& parent = scene.CreateNode("Container");
    parent.SetLocalPosition({0.0f, 0.0f, 10.0f});
    parent.SetLocalRotation(AngleAxis(90.0f, {0.0f, 1.0f, 0.0f}));  // local x -> world -z, local z -> world x
    parent.SetLocalScale(Vec3(2.0f));
    Node& cube = parent.CreateChild("Cube");
    cube.SetLocalPosition({1.0f, 0.0f, 0.0f});  // world (0, 0, 8)
    cube.SetLocalScale({1.0f, 1.0f, 3.0f});     // 6 wide along world x, 2 along y and z
    auto& box = cube.AddComponent<BoxCollider>();
    // The world box spans x -3 to 3, y -1 to 1 and z 7 to 9. The ray from x 10 therefore travels 7
    // to reach the face at x 3, and the one at z 9.1 passes just behind.
    ExpectShots(box, {
                         {{0, 0, 0}, {0, 0, 1}, true, 7.0f},
                         {{2.9f, 0, 0}, {0, 0, 1}, true, 7.0f},
                         {{3.1f, 0, 0}, {0, 0, 1}, false, 0},
                         {{0, 1.1f, 0}, {0, 0, 1}, false, 0},
                         {{10, 0, 8}, {-1, 0, 0}, true, 7.0f},
                         {{10, 0, 9.1f}, {-1, 0, 0}, false, 0},
                     });
}

TEST(BoxColliderTest, DisabledColliderOrInactiveNodeIsNotHit) {
    Scene scene("test");
    Node& parent = scene.CreateNode("Container");
    Node& cube = parent.CreateChild("Cube");
    cube.SetLocalPosition({0.0f, 0.0f, 5.0f});
    auto& box = cube.AddComponent<BoxCollider>();
    const Ray ray{{0, 0, 0}, {0, 0, 1}};
    float distance = 0.0f;
    // Without this first hit the misses below would prove nothing.
    ASSERT_TRUE(box.Raycast(ray, distance));
    box.SetEnabled(false);
    EXPECT_FALSE(box.Raycast(ray, distance));
    // Each condition is restored before the next is tried, so that every miss has a single cause.
    box.SetEnabled(true);
    parent.SetActive(false);
    EXPECT_FALSE(box.Raycast(ray, distance));
    parent.SetActive(true);
    parent.SetLocalScale({1.0f, 0.0f, 1.0f});  // flattened to nothing
    EXPECT_FALSE(box.Raycast(ray, distance));
}

}  // namespace
