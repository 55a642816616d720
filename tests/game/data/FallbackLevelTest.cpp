#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>

#include "engine/content/ContentSource.h"
#include "game/core/RandomLevel.h"
#include "game/data/GameDataModel.h"
#include "game/data/GameMeta.h"
#include "game/data/GamePrefs.h"
#include "game/level/GameController.h"
#include "platform/content/DirectoryContentSource.h"
#include "tests/game/data/DataFixtures.h"
#include "tests/support/GameHarness.h"

namespace unstack::testing {
namespace {

// The shipped content with some files replaced, so a content fault is met as the player meets it.
class PatchedContent final : public engine::ContentSource {
public:
    void Replace(std::string path, std::string text) { patches_.Add(std::move(path), std::move(text)); }
    std::optional<std::string> ReadText(std::string_view path) const override {
        if (auto text = patches_.ReadText(path)) return text;
        return shipped_.ReadText(path);
    }

private:
    platform::DirectoryContentSource shipped_{UNSTACK_CONTENT_DIR};
    engine::MemoryContentSource patches_;
};

// The shape file the shipped configuration names for authored level n.
std::string ShippedShapeOf(int n) {
    std::ifstream file(std::string(UNSTACK_CONTENT_DIR) + "/config.json");
    std::stringstream text;
    text << file.rdbuf();
    return nlohmann::json::parse(text.str())["GameLevels"][n - 1]["LevelShape"].get<std::string>();
}

// Level 2 of the shipped game with its shape emptied: the loader gives up on the shape and the
// level plays the pool draw for its number.
GameHarness::Options Level2WithAnEmptyShape() {
    auto content = std::make_shared<PatchedContent>();
    content->Replace(ShippedShapeOf(2), testdata::LineShape(0));
    GameHarness::Options options;
    options.content = content;
    options.prepareStore = [](engine::KeyValueStore& store) { store.SetInt(GamePrefs::LEVEL, 2); };
    return options;
}

TEST(FallbackLevel, AnAuthoredLevelPlayingThePoolDrawIsStillReportedAsAuthored) {
    GameHarness game(Level2WithAnEmptyShape());
    EXPECT_TRUE(game.Log().Contains("config.json: GameLevels[1].LevelShape: \"" + ShippedShapeOf(2) +
                                        "\" has 0 voxels; a level needs at least one pair of cubes to clear",
                                    engine::LogLevel::Error));
    ASSERT_GE(game.Meta().GameLevels.size(), 3u);
    ASSERT_TRUE(game.Meta().UnplayableGameLevels.contains(1));

    // What is on screen is the drawn pool entry, not an empty grid.
    const auto played = std::dynamic_pointer_cast<const RandomLevel>(game.Model().GetCurrentLevelData());
    ASSERT_NE(played, nullptr);
    EXPECT_EQ(game.Controller().allCubes.size(), BuiltVoxelCount(played->LevelShape.voxels.size()));
    ASSERT_FALSE(game.Controller().allCubes.empty());

    ASSERT_EQ(game.levelStarts.size(), 1u);
    EXPECT_EQ(game.levelStarts[0].level, 2);
    game.Solve();
    ASSERT_EQ(game.levelFinishes.size(), 1u);
    EXPECT_EQ(game.levelFinishes[0].result, LevelResult::win);
    // It is still level 2 of the authored list, whatever its cubes fell back to.
    EXPECT_EQ(game.levelFinishes[0].level, 2);
    EXPECT_FALSE(game.levelFinishes[0].isRandomLevel);
}

}  // namespace
}  // namespace unstack::testing
