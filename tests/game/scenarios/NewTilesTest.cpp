#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/store/MemoryStore.h"
#include "engine/ui/Image.h"
#include "game/cubes/CubeObject.h"
#include "game/data/GameDataModel.h"
#include "game/data/GameMeta.h"
#include "game/data/GamePrefs.h"
#include "game/hud/TopBar.h"
#include "game/level/GameController.h"
#include "game/popups/NewTilesPopup.h"
#include "game/popups/PopupsManager.h"
#include "game/popups/VictoryPopup.h"
#include "tests/support/GameHarness.h"
#include "tests/support/RowLevel.h"

namespace unstack::testing {
namespace {

constexpr const char* kNewTiles = "Canvas/Popups/NewTilesPopup/";

// The first level from 7 on whose next level plays in a theme none of the levels up to it had.
int LevelBeforeANewTheme(std::size_t themes) {
    std::set<std::size_t> met;
    for (int level = 1;; ++level) {
        met.insert(GameDataModel::LevelThemeIndex(level, themes));
        if (level >= 7 && met.count(GameDataModel::LevelThemeIndex(level + 1, themes)) == 0) return level;
    }
}

// A player who has met the themes as the levels brought them, on the level before a new one.
GameHarness::Options BeforeANewTheme(std::shared_ptr<engine::KeyValueStore> store, int level) {
    GameHarness::Options options = RowLevel({0, 4}, level);
    options.store = std::move(store);
    options.themesMet = false;
    // A player who has rated: no rating prompt comes up on the way.
    auto prepare = options.prepareStore;
    options.prepareStore = [prepare](engine::KeyValueStore& s) {
        if (prepare) prepare(s);
        s.SetInt(GamePrefs::RATED, 1);
    };
    return options;
}

// Every cube of the row free to fly up.
void FreeTheRow(GameHarness& game) {
    for (CubeObject* cube : game.Controller().allCubes) cube->SetType(CubeDirectionType::TOP);
}

std::string SpriteIn(GameHarness& game, int slot) {
    engine::Node* container =
        game.Scene().Find(std::string(kNewTiles) + "ToyContainer" + std::to_string(slot));
    if (container == nullptr || container->ChildCount() != 1) return "<empty>";
    return container->Child(0)->GetComponent<engine::Image>()->sprite.name;
}

// The win shows the next level's cubes first, once; the claim leads to the victory of the win.
TEST(NewTiles, AWinThatBringsAnUnmetThemeShowsItsCubesOnceThenTheVictory) {
    auto store = std::make_shared<engine::MemoryStore>();
    const int level = [] {
        GameHarness probe;
        return LevelBeforeANewTheme(probe.Meta().LevelThemes.size());
    }();
    {
        GameHarness game(BeforeANewTheme(store, level));
        const auto& themes = game.Meta().LevelThemes;
        const std::string material =
            themes[GameDataModel::LevelThemeIndex(level + 1, themes.size())]->CubeMaterial.name;
        FreeTheRow(game);
        game.Solve();
        game.Advance(0.5f);
        ASSERT_TRUE(game.Popups().IsTop<NewTilesPopup>());
        EXPECT_FALSE(game.Popups().IsShowed<VictoryPopup>());
        EXPECT_EQ(SpriteIn(game, 0), "tile/" + material + "/up");
        EXPECT_EQ(SpriteIn(game, 1), "tile/" + material + "/right");
        EXPECT_EQ(SpriteIn(game, 2), "tile/" + material + "/dot");
        EXPECT_EQ(SpriteIn(game, 3), "tile/" + material + "/ring");
        EXPECT_TRUE(game.Controller().isPause);

        const std::int32_t stars = game.Bar().GetStars();
        ASSERT_TRUE(game.Press(std::string(kNewTiles) + "ClaimButton"));
        EXPECT_FALSE(game.Popups().IsShowed<NewTilesPopup>());
        ASSERT_TRUE(game.Popups().IsTop<VictoryPopup>());
        EXPECT_EQ(game.Scene().FindComponent<VictoryPopup>()->StarsCount, stars);
        EXPECT_EQ(store->GetInt(GamePrefs::LEVEL), level + 1);  // the win is stored
        const auto seen = static_cast<std::uint32_t>(store->GetInt(GamePrefs::SEEN_THEMES));
        EXPECT_NE(seen & (1u << GameDataModel::LevelThemeIndex(level + 1, themes.size())), 0u);
    }
    // The same win again: the theme is met, so the victory comes straight away.
    store->SetInt(GamePrefs::LEVEL, level);
    store->DeleteKey(GamePrefs::WON_LEVEL);
    GameHarness again(BeforeANewTheme(store, level));
    FreeTheRow(again);
    again.Solve();
    again.Advance(0.5f);
    EXPECT_FALSE(again.Popups().IsShowed<NewTilesPopup>());
    EXPECT_TRUE(again.Popups().IsTop<VictoryPopup>());
}

}  // namespace
}  // namespace unstack::testing
