/*
 * Builds levels in a running game and compares the cube directions, positions and level seed with
 * recorded values or with a direct layout search. Shapes are written as JSON text, put in place of
 * an authored level through the game's meta, and reached by storing that level's number before the
 * game starts. Other tests move one running game from level to level and fire the start signal,
 * because the seed of one built level feeds the search for the next. Tutorial levels are checked
 * separately, since they come from authored containers and leave that seed as it was.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/ArrowLayout.h"
#include "game/core/GameLevel.h"
#include "game/cubes/BgRotator.h"
#include "game/cubes/CubeObject.h"
#include "game/cubes/CubesContainer.h"
#include "game/cubes/ToysRotator.h"
#include "game/data/GameDataModel.h"
#include "game/data/GameMeta.h"
#include "game/data/GamePrefs.h"
#include "game/level/GameController.h"
#include "game/tutorial/TutorialCubes.h"
#include "tests/support/GameHarness.h"

namespace unstack::testing {
namespace {

using D = CubeDirectionType;

// The extent holds the highest index on each axis, not a count: {1, 1, 0} describes a grid 2 wide,
// 2 high and 1 deep. Ids follow the order of the list, so that order matters to a test that
// expects the last voxel to be dropped.
std::string ShapeText(std::array<int, 3> extent, const std::vector<std::array<int, 3>>& voxels) {
    std::string text = "{\"dimension\":[{\"width\":" + std::to_string(extent[0]) +
                       ",\"height\":" + std::to_string(extent[1]) +
                       ",\"depth\":" + std::to_string(extent[2]) + "}],\"voxels\":[";
    for (std::size_t i = 0; i < voxels.size(); ++i) {
        if (i > 0) text += ",";
        text += "{\"id\":" + std::to_string(i) + ",\"x\":" + std::to_string(voxels[i][0]) +
                ",\"y\":" + std::to_string(voxels[i][1]) + ",\"z\":" + std::to_string(voxels[i][2]) + "}";
    }
    return text + "]}";
}

// The game with `shape` as the authored level `level`, started there.
GameHarness::Options Playing(const std::string& shape, int level) {
    // Level numbers start at 1 and the list at 0, so level 6 replaces entry 5. The store must hold
    // the same number, or the game would start on a level other than the replaced one; at() throws
    // if the list is too short.
    GameHarness::Options options;
    options.configure = [shape, level](GameMeta& meta) {
        auto authored = std::make_shared<GameLevel>();
        authored->Seconds = 60;
        authored->ObjectsCount = 4;
        authored->LevelShape = {"test shape", shape};
        meta.GameLevels.at(static_cast<std::size_t>(level - 1)) = authored;
    };
    options.prepareStore = [level](engine::KeyValueStore& store) { store.SetInt(GamePrefs::LEVEL, level); };
    return options;
}

// A missing cube is recorded as a failure without ending the test, and the cast value is returned
// so that nothing dereferences null. The message prints the coordinates run together, so 110 means
// x 1, y 1, z 0.
D At(GameHarness& game, int x, int y, int z) {
    CubeObject* cube = game.CubeAt(x, y, z);
    EXPECT_NE(cube, nullptr) << x << y << z;
    return cube != nullptr ? cube->Type() : static_cast<D>(-1);
}

const std::string kSquare = ShapeText({1, 1, 0}, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}});
const std::string kLineOfFour = ShapeText({0, 0, 3}, {{0, 0, 0}, {0, 0, 1}, {0, 0, 2}, {0, 0, 3}});

// The two blocks differ only in the level number, which is enough to make the search settle on
// another seed and other directions for the same four voxels.
TEST(GridConstruction, TheSquareOfFourIsEasyOnLevelTwoAndARingOnLevelSix) {
    {
        GameHarness game(Playing(kSquare, 2));
        EXPECT_EQ(game.Controller().LevelSeed, 5);
        EXPECT_EQ(At(game, 0, 0, 0), D::LEFT);
        EXPECT_EQ(At(game, 1, 0, 0), D::BACK);
        EXPECT_EQ(At(game, 0, 1, 0), D::BACK);
        EXPECT_EQ(At(game, 1, 1, 0), D::FRONT);
    }
    {
        GameHarness game(Playing(kSquare, 6));
        EXPECT_EQ(game.Controller().LevelSeed, 194);
        // Followed from here, the arrows close on themselves: (0,0) points up to (0,1), that one
        // right to (1,1), that one down to (1,0), and that one left to (0,0). Each cube is blocked
        // by the next.
        EXPECT_EQ(At(game, 0, 0, 0), D::TOP);
        EXPECT_EQ(At(game, 0, 1, 0), D::RIGHT);
        EXPECT_EQ(At(game, 1, 0, 0), D::LEFT);
        EXPECT_EQ(At(game, 1, 1, 0), D::BOTTOM);
        EXPECT_EQ(game.FreeCube(), nullptr);  // a ring: only a hint opens it
    }
}

TEST(GridConstruction, TheLineOfFourFacesOneWayOnLevelSixAndSpreadsOnLevelTwo) {
    {
        GameHarness game(Playing(kLineOfFour, 6));
        EXPECT_EQ(game.Controller().LevelSeed, 47);
        for (int z = 0; z < 4; ++z) EXPECT_EQ(At(game, 0, 0, z), D::BACK);
    }
    {
        GameHarness game(Playing(kLineOfFour, 2));
        EXPECT_EQ(game.Controller().LevelSeed, 2);
        // Each direction leads off the z axis on which the cubes stand, so no cube blocks another.
        EXPECT_EQ(At(game, 0, 0, 0), D::RIGHT);
        EXPECT_EQ(At(game, 0, 0, 1), D::LEFT);
        EXPECT_EQ(At(game, 0, 0, 2), D::TOP);
        EXPECT_EQ(At(game, 0, 0, 3), D::BOTTOM);
    }
}

TEST(GridConstruction, AnOddCountWarnsAndBuildsAllButTheLastVoxelCentredOnTheContainer) {
    GameHarness game(Playing(ShapeText({2, 0, 0}, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}), 3));
    EXPECT_TRUE(game.Log().Contains("Wrong voxels count! Voxels count must be a multiple of two!",
                                    engine::LogLevel::Warning));
    GameController& controller = game.Controller();
    // The matrix keeps the size given by the extent, 2 + 1 = 3 wide, although only two cubes are
    // built.
    EXPECT_EQ(controller.objectsMatrix.Width(), 3);
    EXPECT_EQ(controller.objectsMatrix.Height(), 1);
    EXPECT_EQ(controller.objectsMatrix.Depth(), 1);
    ASSERT_EQ(controller.allCubes.size(), 2u);
    EXPECT_EQ(game.CubeAt(2, 0, 0), nullptr);
    // Centring uses the declared width, not the cubes present: the middle of indices 0 to 2 is 1,
    // so cube 1 sits at zero and cube 0 one cube distance to its left. Centring on the two cubes
    // would put them half a distance either side.
    EXPECT_FLOAT_EQ(game.CubeAt(0, 0, 0)->GetNode().LocalPosition().x, -controller.cubeDistance);
    EXPECT_FLOAT_EQ(game.CubeAt(1, 0, 0)->GetNode().LocalPosition().x, 0.0f);
    EXPECT_FLOAT_EQ(game.CubeAt(1, 0, 0)->GetNode().LocalPosition().y, 0.0f);  // in place, not 30 above
}

TEST(GridConstruction, TheContainerRestsTurnedAndScaledWithTheRotatorAimedAtIt) {
    GameHarness game(Playing(kSquare, 2));
    engine::Node& container = *game.Controller().Container;
    const engine::Quat q = container.LocalRotation();
    EXPECT_NEAR(q.x, -0.1358f, 1e-4f);
    EXPECT_NEAR(q.y, 0.3684f, 1e-4f);
    EXPECT_NEAR(q.z, -0.0563f, 1e-4f);
    EXPECT_NEAR(q.w, 0.9180f, 1e-4f);
    const auto* rotator = container.GetComponent<ToysRotator>();
    ASSERT_NE(rotator, nullptr);
    // A quaternion and its negative are the same rotation, so the absolute dot product is compared
    // with 1 instead of the components.
    EXPECT_NEAR(std::abs(glm::dot(rotator->desireRotationQuaternion, container.WorldRotation())), 1.0f,
                1e-5f);
}

TEST(GridConstruction, TheGameLaysOutEveryContentLevelAsTheLayoutSearchDoes) {
    // Levels built one after another carry the seed over, as the game does.
    GameHarness game;
    std::int32_t previousSeed = 0;
    for (int level = 2; level <= 12; ++level) {
        // Level 5 is a tutorial level with no searched layout, so the seed of level 4 carries over
        // to level 6.
        if (level == 5) continue;
        while (game.Model().Level() < level) game.Model().TurnNextLevel();
        game.SceneScope().Bus().Fire<StartGameSignal>();
        const LevelShapeData shape = game.Model().GetCurrentLevelData()->GetShapeData();
        const ArrowLayout layout = ArrowLayout::ForShape(shape);
        const auto search = layout.Search(level, previousSeed);
        std::vector<D> expected;
        layout.Build(search.seed, expected);
        EXPECT_EQ(game.Controller().LevelSeed, search.seed) << "level " << level;
        for (std::size_t i = 0; i < expected.size(); ++i) {
            // Directions and cells share one index, so expected[i] belongs to the cube at
            // Cells()[i].
            const auto& c = layout.Cells()[i];
            ASSERT_EQ(At(game, c.x, c.y, c.z), expected[i]) << "level " << level << " cube " << i;
        }
        previousSeed = search.seed;
    }
}

TEST(GridConstruction, TutorialLevelsPlayTheirAuthoredContainersAndLeaveTheSeedAlone) {
    for (int level : {1, 5}) {
        GameHarness game(Playing(kSquare, 2));  // level 2 first, so the seed is not 0
        const std::int32_t seed = game.Controller().LevelSeed;
        while (game.Model().Level() < level) game.Model().TurnNextLevel();
        while (game.Model().Level() > level) game.Model().TurnPrevLevel();
        game.SceneScope().Bus().Fire<StartGameSignal>();
        GameController& controller = game.Controller();
        // The seed must survive a tutorial level, or the searched levels after it would be laid
        // out differently.
        EXPECT_EQ(controller.LevelSeed, seed) << level;
        ASSERT_EQ(controller.allCubes.size(), 8u) << level;
        // The new container carries its own rotator and cube container, and the background drags it.
        EXPECT_EQ(controller.Container->GetComponent<unstack::CubesContainer>(), controller.CubesContainer);
        EXPECT_NE(controller.Container->GetComponent<ToysRotator>(), nullptr);
        EXPECT_EQ(controller.BgRotator->_sphere.Get(), controller.CubesContainer);
        auto* lesson = controller.Container->GetComponent<TutorialCubes>();
        ASSERT_NE(lesson, nullptr);
        EXPECT_FALSE(lesson->Cubes.empty());
        // Looking each cube up by its own position shows that the matrix and the cube list agree
        // after the container was swapped.
        for (CubeObject* cube : controller.allCubes) {
            EXPECT_EQ(game.CubeAt(cube->Position.x, cube->Position.y, cube->Position.z), cube);
        }
    }
}

TEST(GridConstruction, TheHintTutorialRingOpensOnlyWithAHint) {
    GameHarness::Options options;
    options.prepareStore = [](engine::KeyValueStore& store) { store.SetInt(GamePrefs::LEVEL, 5); };
    GameHarness game(options);
    // The front face is a ring of four; the back four fly straight off.
    for (int i = 0; i < 4; ++i) {
        CubeObject* cube = game.FreeCube();
        ASSERT_NE(cube, nullptr);
        game.Click(*cube);
        game.Settle();
    }
    EXPECT_EQ(game.Controller().allCubes.size(), 4u);
    EXPECT_EQ(game.FreeCube(), nullptr);
    // The level's lesson opens it: its hint turns the front top cube upward, and it flies.
    ASSERT_TRUE(game.Press("Canvas/Tutorial/Layer/HintButton"));
    CubeObject* lesson = game.CubeAt(1, 1, 0);
    ASSERT_NE(lesson, nullptr);
    // With the hint active, this click turns the cube instead of sending it off; the second click
    // sends it, leaving 4 - 1 = 3.
    game.Click(*lesson);
    EXPECT_EQ(game.FreeCube(), lesson);
    game.Click(*lesson);
    game.Settle();
    EXPECT_EQ(game.Controller().allCubes.size(), 3u);
    game.Solve();
    EXPECT_EQ(game.levelFinishes.size(), 1u);
}

}  // namespace
}  // namespace unstack::testing
