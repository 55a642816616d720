#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/store/MemoryStore.h"
#include "game/ads/AdsService.h"
#include "game/data/GameDataModel.h"
#include "game/data/GamePrefs.h"
#include "game/data/GameSettings.h"
#include "game/data/StarsChestModel.h"
#include "game/economy/BuyHintsCommand.h"
#include "game/economy/BuyReviveCommand.h"
#include "game/economy/BuyTimeCommand.h"
#include "game/economy/ByVideoRewards.h"
#include "game/popups/PopupsManager.h"
#include "game/services/HapticService.h"
#include "game/services/SoundsService.h"
#include "game/signals/CoreGameCommandSignals.h"
#include "game/signals/DataModelCommandSignals.h"
#include "game/signals/StatisticsSignals.h"
#include "tests/support/GameHarness.h"

namespace unstack::testing {
namespace {

// A store that logs the first time each key is asked for, so that the log shows when each
// service read its part of the player's data.
class LoggingStore final : public engine::KeyValueStore {
public:
    bool HasKey(std::string_view key) const override {
        Touch(key);
        return inner_.HasKey(key);
    }
    std::int32_t GetInt(std::string_view key, std::int32_t fallback) const override {
        Touch(key);
        return inner_.GetInt(key, fallback);
    }
    void SetInt(std::string_view key, std::int32_t value) override {
        Touch(key);
        inner_.SetInt(key, value);
    }
    void DeleteKey(std::string_view key) override { inner_.DeleteKey(key); }
    void DeleteAll() override { inner_.DeleteAll(); }

private:
    void Touch(std::string_view key) const {
        if (touched_.insert(std::string(key)).second) engine::Log::Info("store: " + std::string(key));
    }
    engine::MemoryStore inner_;
    mutable std::set<std::string> touched_;
};

std::ptrdiff_t IndexOf(const engine::LogCapture& log, const std::string& text) {
    const auto& lines = log.Lines();
    const auto it =
        std::find_if(lines.begin(), lines.end(), [&](const engine::LogLine& l) { return l.text == text; });
    return it == lines.end() ? -1 : it - lines.begin();
}

// The services start in the order they are bound, before the loading scene runs; the game scene
// starts its level only after the player has consented and the bar has filled.
TEST(Composition, StartUpRunsInBindingOrderThenLoadingThenTheGame) {
    GameHarness::Options options;
    options.store = std::make_shared<LoggingStore>();
    options.startAtLoading = true;
    options.devices = false;  // the haptic service's start-up then says there is no motor
    options.installProject = [](engine::DiContainer& project) {
        project.Bus().Subscribe<StatisticsLevelStartSignal>(
            std::function<void(const StatisticsLevelStartSignal&)>(
                [](const auto& s) { engine::Log::Info("level " + std::to_string(s.level) + " starts"); }));
    };
    GameHarness game(options);
    game.Frame();
    game.Advance(0.5f);
    ASSERT_TRUE(game.Press("Canvas/Popups/GDPRPopup/AcceptButton"));
    game.Advance(3.2f);
    ASSERT_TRUE(game.InGameScene());

    const std::vector<std::string> expected = {
        "store: " + std::string(StarsChestModel::STARS_CHEST_VALUE),  // StarsChestModel
        "store: " + std::string(GamePrefs::LEVEL),                    // GameDataModel
        "store: " + std::string(GamePrefs::SOUNDS),                   // GameSettings
        "store: " + std::string(AdsService::HAS_CONSENT_KEY),         // AdsService
        "No haptics device: the game gives no vibration",             // HapticService
        "Loading: this platform asks for no tracking permission",     // the loading scene
        "level 1 starts",                                             // the game scene's level
    };
    std::vector<std::ptrdiff_t> at;
    for (const auto& line : expected) {
        at.push_back(IndexOf(game.Log(), line));
        EXPECT_GE(at.back(), 0) << "never logged: " << line;
    }
    EXPECT_TRUE(std::is_sorted(at.begin(), at.end())) << ::testing::PrintToString(at);
}

// The game scene resolves the project's one instance of every shared service: loading it makes
// none of them again.
TEST(Composition, TheGameSceneReceivesTheProjectServicesWithoutMakingThemAgain) {
    GameHarness::Options options;
    options.startAtLoading = true;
    GameHarness game(options);
    auto& project = game.Project();
    const std::vector<const void*> before = {
        &project.Resolve<GameDataModel>(), &project.Resolve<StarsChestModel>(),
        &project.Resolve<GameSettings>(),  &project.Resolve<AdsService>(),
        &project.Resolve<HapticService>(), &project.Resolve<SoundsService>(),
    };
    game.Frame();
    game.Advance(0.5f);
    ASSERT_TRUE(game.Press("Canvas/Popups/GDPRPopup/AcceptButton"));
    game.Advance(3.2f);
    ASSERT_TRUE(game.InGameScene());

    auto& scope = game.SceneScope();
    const std::vector<const void*> seen = {
        &scope.Resolve<GameDataModel>(), &scope.Resolve<StarsChestModel>(), &scope.Resolve<GameSettings>(),
        &scope.Resolve<AdsService>(),    &scope.Resolve<HapticService>(),   &scope.Resolve<SoundsService>(),
    };
    EXPECT_EQ(seen, before);
    // The level started on the stored progress the project's model read at start-up.
    EXPECT_EQ(game.Model().Level(), 1);
    EXPECT_THAT(game.levelStarts, ::testing::SizeIs(1));
    // The popup manager of the project is the one of the scene on screen.
    EXPECT_EQ(&project.Resolve<PopupsManager>(), game.Scene().FindComponent<PopupsManager>());
}

// A command is made at the first fire of its signal, in the scope that binds it, and kept.
TEST(Composition, ACommandIsMadeAtTheFirstFireOfItsSignal) {
    GameHarness game;
    auto& scene = game.SceneScope();
    auto& project = game.Project();
    EXPECT_FALSE(scene.IsCreated<BuyReviveCommand>());
    EXPECT_FALSE(scene.IsCreated<BuyTimeCommand>());
    EXPECT_FALSE(project.IsCreated<BuyHintsCommand>());
    EXPECT_FALSE(project.IsCreated<AddCoinsByAdsCommand>());

    game.Model().AddCoins(1000);
    const int coins = game.Model().GetCoins();
    scene.Bus().Fire<BuyReviveSignal>();
    EXPECT_TRUE(scene.IsCreated<BuyReviveCommand>());
    EXPECT_LT(game.Model().GetCoins(), coins) << "the new command ran with the project's model";
    EXPECT_FALSE(scene.IsCreated<BuyTimeCommand>());

    // A project command fired from the game scene is made in the project scope.
    scene.Bus().Fire<BuyHintsSignal>();
    EXPECT_TRUE(project.IsCreated<BuyHintsCommand>());
    EXPECT_FALSE(project.IsCreated<AddCoinsByAdsCommand>());
}

}  // namespace
}  // namespace unstack::testing
