#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/store/MemoryStore.h"
#include "engine/ui/Image.h"
#include "game/ads/AdsService.h"
#include "game/boot/LoadingController.h"
#include "game/popups/GDPRPopup.h"
#include "game/popups/PopupsManager.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/LoadingScene.h"
#include "game/signals/CubeSignals.h"
#include "game/signals/SoundsSignals.h"
#include "tests/support/GameHarness.h"

namespace unstack::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr const char* kAccept = "Canvas/Popups/GDPRPopup/AcceptButton";

GameHarness::Options FirstRun(std::shared_ptr<engine::KeyValueStore> store = nullptr) {
    GameHarness::Options options;
    options.store = std::move(store);
    options.startAtLoading = true;
    return options;
}

LoadingController& Controller(GameHarness& game) {
    return *game.CurrentScene().FindComponent<LoadingController>();
}

float Bar(GameHarness& game) {
    return game.CurrentScene().Find("Canvas/LoadingBar/Fill")->GetComponent<engine::Image>()->fillAmount;
}

// A new player sees the consent popup over the loading scene and nothing more happens until they
// accept; then the bar fills over its three seconds and the game scene takes over.
TEST(LoadingFlow, AFreshInstallWaitsForConsentThenFillsTheBarAndOpensTheGameScene) {
    GameHarness game(FirstRun());
    game.Frame();
    ASSERT_EQ(game.CurrentScene().Name(), LoadingScene::kName);
    EXPECT_EQ(game.Store().GetInt(AdsService::HAS_CONSENT_KEY, -1), 0);
    EXPECT_TRUE(game.Popups().IsShowed<GDPRPopup>());
    EXPECT_TRUE(Controller(game).WaitingForConsent());

    // The consent callback ran once when it was added, and started nothing.
    game.Advance(10.0f);
    EXPECT_FALSE(Controller(game).Loading());
    EXPECT_EQ(Bar(game), 0.0f);
    EXPECT_FALSE(game.InGameScene());

    ASSERT_TRUE(game.Press(kAccept));
    EXPECT_EQ(game.Store().GetInt(AdsService::HAS_CONSENT_KEY), 1);
    EXPECT_FALSE(game.Popups().IsShowed<GDPRPopup>());
    EXPECT_FALSE(Controller(game).WaitingForConsent());
    EXPECT_TRUE(Controller(game).Loading());

    game.Advance(1.5f);
    EXPECT_GT(Bar(game), 0.3f);
    EXPECT_LT(Bar(game), 1.0f);
    EXPECT_FALSE(game.InGameScene());

    game.Advance(1.6f);
    ASSERT_TRUE(game.InGameScene());
    EXPECT_THAT(game.scenesLoaded, ElementsAre(LoadingScene::kName, GameScene::kName));
    // The loading scene went with its scope; the game scene's popup manager is the one in use.
    EXPECT_EQ(game.Engine().FindScene(LoadingScene::kName), nullptr);
    EXPECT_EQ(game.Engine().Scenes().size(), 1u);
    EXPECT_EQ(&game.Popups(), game.Scene().FindComponent<PopupsManager>());
    EXPECT_THAT(game.levelStarts, ::testing::SizeIs(1));
    ASSERT_NE(game.FreeCube(), nullptr);
}

// The consent is kept: the next run goes straight to the bar, and the game after its three seconds.
TEST(LoadingFlow, ASecondRunSkipsTheConsentPopup) {
    auto store = std::make_shared<engine::MemoryStore>();
    {
        GameHarness first(FirstRun(store));
        first.Frame();
        first.Advance(0.5f);
        ASSERT_TRUE(first.Press(kAccept));
    }
    GameHarness game(FirstRun(store));
    game.Frame();
    EXPECT_FALSE(game.Popups().IsShowed<GDPRPopup>());
    EXPECT_FALSE(Controller(game).WaitingForConsent());
    EXPECT_TRUE(Controller(game).Loading());
    game.Advance(2.8f);
    EXPECT_FALSE(game.InGameScene());
    game.Advance(0.3f);
    EXPECT_TRUE(game.InGameScene());
}

// Declining is an answer the game keeps: the bar fills and the game starts, and the next run asks
// nothing, with the consent still not given.
TEST(LoadingFlow, DecliningGoesOnAsAcceptingDoesAndIsNotAskedAgain) {
    auto store = std::make_shared<engine::MemoryStore>();
    {
        GameHarness first(FirstRun(store));
        first.Frame();
        first.Advance(0.5f);
        ASSERT_TRUE(first.Press("Canvas/Popups/GDPRPopup/DeclineButton"));
        EXPECT_FALSE(first.Popups().IsShowed<GDPRPopup>());
        EXPECT_TRUE(Controller(first).Loading());
        first.Advance(3.1f);
        EXPECT_TRUE(first.InGameScene());
    }
    EXPECT_EQ(store->GetInt(AdsService::HAS_CONSENT_KEY, -1), 0);
    GameHarness game(FirstRun(store));
    game.Frame();
    EXPECT_FALSE(game.Popups().IsShowed<GDPRPopup>());
    EXPECT_TRUE(Controller(game).Loading());
    game.Advance(3.1f);
    EXPECT_TRUE(game.InGameScene());
}

// The consent popup's pause goes to the project's declaration, which no game code handles: the
// clock keeps running in the loading scene. In the game scene the pause stays in the game scene.
TEST(LoadingFlow, ChangePauseSignalStaysInTheScopeOfTheSceneThatFiresIt) {
    GameHarness game(FirstRun());
    std::vector<bool> project;
    game.Project().Bus().Subscribe<ChangePauseSignal>(
        std::function<void(const ChangePauseSignal&)>([&](const auto& s) { project.push_back(s.value); }));
    game.Frame();
    EXPECT_THAT(project, ElementsAre(true));
    EXPECT_EQ(game.Engine().GetClock().TimeScale(), 1.0f);
    game.Advance(0.5f);
    ASSERT_TRUE(game.Press(kAccept));
    EXPECT_THAT(project, ElementsAre(true, false));
    game.Advance(3.2f);
    ASSERT_TRUE(game.InGameScene());

    game.SceneScope().Bus().Fire(ChangePauseSignal(true));
    ASSERT_NE(game.Popups().Show<GDPRPopup>(), nullptr);
    EXPECT_THAT(game.pauses, ElementsAre(true, true));
    EXPECT_THAT(project, ElementsAre(true, false)) << "nothing of the game scene reaches the project";
    EXPECT_EQ(game.Engine().GetClock().TimeScale(), 0.0f) << "the level controller paused the game";
}

// What the loading scene subscribed through its own bus, to project signals too, ends with it.
TEST(LoadingFlow, UnloadingTheLoadingSceneEndsItsScopesSubscriptions) {
    GameHarness game(FirstRun());
    int heard = 0;
    game.App().CurrentScope().Bus().Subscribe<PlaySoundSignal>(
        std::function<void(const PlaySoundSignal&)>([&heard](const auto&) { ++heard; }));
    game.Project().Bus().Fire(PlaySoundSignal("click"));
    ASSERT_EQ(heard, 1);

    game.Frame();
    game.Advance(0.5f);
    ASSERT_TRUE(game.Press(kAccept));
    game.Advance(3.2f);
    ASSERT_TRUE(game.InGameScene());
    game.Project().Bus().Fire(PlaySoundSignal("click"));
    game.SceneScope().Bus().Fire(PlaySoundSignal("click"));
    EXPECT_EQ(heard, 1);
}

// A name the game has no scene for changes nothing, and says so.
TEST(LoadingFlow, LoadingAnUnknownSceneIsLoggedAndKeepsTheSceneOnScreen) {
    GameHarness game;
    game.App().LoadScene("MenuScene");
    EXPECT_TRUE(game.InGameScene()) << "nothing changes before the next frame";
    game.Frame();
    EXPECT_TRUE(game.Log().Contains("Scene not found - MenuScene", engine::LogLevel::Error));
    EXPECT_TRUE(game.InGameScene());
    ASSERT_NE(game.FreeCube(), nullptr);
}

}  // namespace
}  // namespace unstack::testing
