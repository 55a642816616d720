/*
 * Checks what the cube visuals and the cube container leave behind in the scene: property blocks,
 * mesh colours, lock flags, node counts and body velocities. View components are put on a node,
 * through a template or directly, and the result is read back from the renderer or mesh filter
 * beside them. The container tests work on the container that the fixture holds, so each of them
 * starts by making its own cubes.
 */
#include <gtest/gtest.h>

#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/physics/Rigidbody.h"
#include "game/cubes/CubeSurface.h"
#include "game/cubes/ShaderBatching.h"
#include "tests/game/cubes/CubeFixture.h"

namespace unstack::testing {
namespace {

using CubeViewsTest = CubeFixture;

TEST_F(CubeViewsTest, SurfaceSetsItsTextureIndexThroughThePropertyBlockAndKeepsOtherValues) {
    engine::Node& face = scope.InstantiateTemplate(
        [](engine::Node& root) {
            auto& renderer = root.AddComponent<engine::MeshRenderer>();
            renderer.SetMaterial({"cubes"});
            engine::MaterialPropertyBlock block;
            // _Glow is a value that was there before the surface starts. It survives only if the
            // surface adds its index to the existing block instead of setting a fresh one.
            block.SetFloat("_Glow", 0.5f);
            renderer.SetPropertyBlock(block);
            root.AddComponent<CubeSurface>().Index = 3;
        },
        container, "Face");
    engine.Frame(0.02f);  // the surface applies itself when it starts
    const auto& block = face.GetComponent<engine::MeshRenderer>()->PropertyBlock();
    EXPECT_EQ(block.GetFloat("_TextureIndex"), 3.0f);
    EXPECT_EQ(block.GetFloat("_Glow"), 0.5f);
    EXPECT_EQ(face.GetComponent<engine::MeshRenderer>()->GetMaterial().name, "cubes");  // shared, not copied
}

TEST_F(CubeViewsTest, BatchingPaintsEveryVertexOfItsOwnMeshCopy) {
    const engine::Mesh shared = engine::Mesh::Cube();
    engine::Node& view = scope.InstantiateTemplate(
        [&shared](engine::Node& root) {
            root.AddComponent<engine::MeshFilter>(shared);
            root.AddComponent<ShaderBatching>().color = {0.2f, 0.4f, 0.6f, 1.0f};
        },
        container, "View");
    // No frame runs before this read, so the painting must be done by the time the template has
    // been instantiated, and with the colour assigned inside it.
    const engine::Mesh& mesh = view.GetComponent<engine::MeshFilter>()->GetMesh();
    ASSERT_EQ(mesh.colors.size(), 24u);
    for (const auto& c : mesh.colors) EXPECT_EQ(c, engine::Vec4(0.2f, 0.4f, 0.6f, 1.0f));
    EXPECT_TRUE(shared.colors.empty());

    // Left at its default, the colour is opaque red.
    engine::Node& plain = scene.CreateNode("Plain");
    plain.AddComponent<engine::MeshFilter>(shared);
    plain.AddComponent<ShaderBatching>();
    EXPECT_EQ(plain.GetComponent<engine::MeshFilter>()->GetMesh().colors.front(), engine::Vec4(1, 0, 0, 1));
}

TEST_F(CubeViewsTest, ContainerSwitchesTheLocksOfEveryCubeAndClearsLastFirst) {
    CubeObject& a = MakeCube({0, 0, 0}, CubeDirectionType::TOP);
    CubeObject& b = MakeCube({1, 0, 0}, CubeDirectionType::TOP);
    cubes.LockClick();
    cubes.TutorLockClick();
    EXPECT_TRUE(a.locked && b.locked && a.tutorLocked && b.tutorLocked);
    // The two locks are separate flags: releasing one must leave the other set on both cubes.
    cubes.UnlockClick();
    EXPECT_FALSE(a.locked || b.locked);
    EXPECT_TRUE(a.tutorLocked && b.tutorLocked);
    cubes.TutorUnlockClick();
    EXPECT_FALSE(a.tutorLocked || b.tutorLocked);
    EXPECT_EQ(cubes.GetCubesCount(), 2);
    cubes.Clear();
    EXPECT_EQ(cubes.GetCubesCount(), 0);
    EXPECT_EQ(scene.RootCount(), 1u);  // destroyed, not left behind as roots
}

TEST_F(CubeViewsTest, ShufflePushesEveryBodyWithinEightUnitsPerAxis) {
    CubeObject& a = MakeCube({0, 0, 0}, CubeDirectionType::TOP);
    CubeObject& b = MakeCube({1, 0, 0}, CubeDirectionType::TOP);
    auto& bodyA = a.GetNode().AddComponent<engine::Rigidbody>();
    auto& bodyB = b.GetNode().AddComponent<engine::Rigidbody>();
    cubes.ShuffleToys();
    for (auto* body : {&bodyA, &bodyB}) {
        EXPECT_GT(glm::length(body->velocity), 0.0f);
        // The limit holds for each axis and not for the length, which may reach about 13.9 when
        // all three axes are at 8.
        for (int i = 0; i < 3; ++i) EXPECT_LE(std::abs(body->velocity[i]), 8.0f);
    }
    // Without gravity, falling cannot account for the move seen after the frame; it has to come
    // from the push.
    engine.Physics().gravity = {0, 0, 0};
    const engine::Vec3 before = a.GetNode().WorldPosition();
    engine.Frame(0.5f);
    EXPECT_GT(glm::length(a.GetNode().WorldPosition() - before), 0.0f);
}

}  // namespace
}  // namespace unstack::testing
