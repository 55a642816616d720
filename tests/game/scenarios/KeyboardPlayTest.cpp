// Keyboard play as a desktop player meets it: every key does what a tap could do at that moment,
// and nothing a tap could not.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/di/DiContainer.h"
#include "engine/input/KeyRouter.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "game/ads/AdsService.h"
#include "game/cubes/CubeObject.h"
#include "game/data/GameDataModel.h"
#include "game/data/GameMeta.h"
#include "game/data/GamePrefs.h"
#include "game/data/GameSettings.h"
#include "game/level/GameController.h"
#include "game/popups/AddHintPopup.h"
#include "game/popups/PausePopup.h"
#include "game/popups/PopupsManager.h"
#include "game/signals/AdsSignals.h"
#include "platform/ads/SimulatedAdsMediation.h"
#include "tests/support/GameHarness.h"

namespace unstack::testing {
namespace {

using engine::Key;

GameHarness::Options AtLevel(int level, int hints, int undos) {
    GameHarness::Options options;
    options.prepareStore = [=](engine::KeyValueStore& store) {
        store.SetInt(GamePrefs::LEVEL, level);
        store.SetInt(GamePrefs::HINTS, hints);
        store.SetInt(GamePrefs::UNDOS, undos);
        store.SetInt(AdsService::HAS_CONSENT_KEY, 1);
    };
    options.configure = [](GameMeta& meta) { meta.InGameInterstitialEnabled = false; };
    return options;
}

struct Keyboard {
    explicit Keyboard(GameHarness::Options options) : game(std::move(options)) {}

    engine::KeyRouter& Keys() { return game.Engine().Keys(); }
    // A press and its release, then a few frames.
    void Press(Key key, bool shift = false) {
        Keys().KeyDown(key, shift);
        Keys().KeyUp(key);
        game.Advance(0.1f);
    }
    void Hold(Key key, float seconds) {
        Keys().KeyDown(key);
        game.Advance(seconds);
        Keys().KeyUp(key);
        game.Advance(0.3f);
    }
    engine::Quat Shape() { return game.Controller().Container->LocalRotation(); }
    bool Turned(engine::Quat before) { return std::abs(glm::dot(before, Shape())) < 0.9999f; }
    std::string FocusedName() {
        engine::Button* focused = Keys().Focused();
        return focused != nullptr ? focused->GetNode().Name() : "none";
    }

    GameHarness game;
};

TEST(KeyboardPlay, HeldArrowsTurnTheShapeAndZAndHWorkTheBoosters) {
    Keyboard k(AtLevel(7, 2, 2));
    const engine::Quat start = k.Shape();
    k.Hold(Key::Right, 0.5f);
    const engine::Quat turned = k.Shape();
    EXPECT_TRUE(k.Turned(start));
    k.Hold(Key::Up, 0.5f);
    EXPECT_TRUE(k.Turned(turned));

    // The turn has let go of the cubes: a tap still sends one (the first free one in view).
    const std::size_t before = k.game.Controller().allCubes.size();
    const std::vector<CubeObject*> cubes = k.game.Controller().allCubes;
    for (CubeObject* cube : cubes) {
        if (!k.game.Controller().ProcessPath(*cube).empty()) continue;
        if (k.game.TapCell(cube->Position.x, cube->Position.y, cube->Position.z)) break;
    }
    k.game.Settle();
    ASSERT_EQ(k.game.Controller().allCubes.size(), before - 1);

    k.Press(Key::Z);
    k.game.Settle();
    EXPECT_EQ(k.game.Controller().allCubes.size(), before);
    EXPECT_EQ(k.game.Model().Undos(), 1);

    EXPECT_FALSE(k.game.Controller().ReverseCube);
    k.Press(Key::H);
    EXPECT_TRUE(k.game.Controller().ReverseCube);
}

TEST(KeyboardPlay, EscapePausesAndGoesBackAndTabAndEnterPressThePopupsButtons) {
    Keyboard k(AtLevel(7, 2, 2));
    k.Press(Key::Escape);
    ASSERT_TRUE(k.game.Popups().IsShowed<PausePopup>());
    k.game.Advance(0.5f);  // the entrance

    // Under the popup nothing of the level answers: no turn, no booster, no second pause.
    const engine::Quat start = k.Shape();
    k.Hold(Key::Left, 0.5f);
    k.Press(Key::H);
    EXPECT_FALSE(k.Turned(start));
    EXPECT_FALSE(k.game.Controller().ReverseCube);

    // Tab walks the popup's own buttons only, top row first, and the focused one shows it.
    std::vector<std::string> walked;
    for (int i = 0; i < 9; ++i) {
        k.Press(Key::Tab);
        walked.push_back(k.FocusedName());
        EXPECT_TRUE(k.Keys().Focused() != nullptr && k.Keys().Focused()->Focused());
    }
    EXPECT_EQ(walked, (std::vector<std::string>{"SoundsButton", "VibraButton", "ReducedMotionButton",
                                                "LargerTextButton", "LanguageButton", "ContinueButton",
                                                "RestartButton", "PrivacyButton", "SoundsButton"}));
    auto& settings = k.game.Project().Resolve<GameSettings>();
    const bool sound = settings.Sounds();
    k.Press(Key::Enter);  // the sound switch, as a tap on it would
    EXPECT_NE(settings.Sounds(), sound);
    EXPECT_TRUE(k.game.Popups().IsShowed<PausePopup>());

    k.Press(Key::Tab, true);  // back round to the link at the bottom
    EXPECT_EQ(k.FocusedName(), "PrivacyButton");
    k.Press(Key::Escape);  // as the Continue button does
    k.game.Advance(0.5f);
    EXPECT_FALSE(k.game.Popups().IsShowed<PausePopup>());
    EXPECT_EQ(k.FocusedName(), "none");  // its button is gone with it
    k.Hold(Key::Left, 0.5f);
    EXPECT_TRUE(k.Turned(start));
}

TEST(KeyboardPlay, TheTapLessonLocksTheKeysAsItLocksTheFinger) {
    Keyboard k(AtLevel(1, 2, 2));
    ASSERT_TRUE(k.game.Controller().tutorialIsRunning);
    const engine::Quat start = k.Shape();
    k.Hold(Key::Right, 0.5f);
    EXPECT_FALSE(k.Turned(start));
    k.Press(Key::Escape);
    EXPECT_FALSE(k.game.Popups().IsShowed<PausePopup>());
    k.Press(Key::H);
    EXPECT_FALSE(k.game.Controller().ReverseCube);
    EXPECT_EQ(k.game.Model().Hints(), 2);
    for (int i = 0; i < 4; ++i) {
        k.Press(Key::Tab);
        k.Press(Key::Enter);
    }
    EXPECT_FALSE(k.game.Popups().IsShowed<PausePopup>());
    EXPECT_EQ(k.game.Controller().allCubes.size(), 8u);
}

TEST(KeyboardPlay, NoKeyReachesThroughAnAdOnScreen) {
    platform::AdsSimulatorSettings settings;
    settings.rewardedFill = 1.0;
    settings.interstitialFill = 0.0;
    settings.loadFailureRate = 0.0;
    settings.displayFailureRate = 0.0;
    settings.minLoadLatency = settings.maxLoadLatency = 0.1f;
    settings.viewer = platform::AdViewerOdds::Always(platform::AdViewerAction::Watch);
    settings.adLength = 4.0f;
    settings.closeAfter = 4.0f;
    GameHarness::Options options = AtLevel(7, 0, 0);
    options.installProject = [settings](engine::DiContainer& project) {
        project.BindSingle<engine::IAdsMediation>([settings](engine::DiContainer& c) {
            return std::make_unique<platform::SimulatedAdsMediation>(c.Resolve<engine::Engine>(), settings);
        });
    };
    Keyboard k(std::move(options));
    bool onScreen = false;
    k.game.Project().Bus().Subscribe<AdOnScreenSignal>(std::function<void(const AdOnScreenSignal&)>(
        [&onScreen](const AdOnScreenSignal& s) { onScreen = s.OnScreen; }));
    k.game.Advance(1.0f);  // the video loads

    k.Press(Key::H);  // none left: the offer of more
    ASSERT_TRUE(k.game.Popups().IsShowed<AddHintPopup>());
    k.game.Advance(0.5f);
    auto* popup = k.game.Scene().FindComponent<AddHintPopup>();
    while (k.Keys().Focused() != popup->WatchButton) {
        k.Press(Key::Tab);
        ASSERT_NE(k.Keys().Focused(), nullptr);
    }
    k.Press(Key::Enter);
    ASSERT_TRUE(onScreen);

    // The ad covers everything: Esc pauses nothing, the boosters and the shape stay put.
    const engine::Quat start = k.Shape();
    for (Key key : {Key::Escape, Key::H, Key::Z, Key::Enter, Key::Space}) k.Press(key);
    k.Hold(Key::Down, 0.5f);
    EXPECT_TRUE(onScreen);
    EXPECT_FALSE(k.game.Popups().IsShowed<PausePopup>());
    EXPECT_FALSE(k.game.Popups().IsShowed<AddHintPopup>());
    EXPECT_FALSE(k.Turned(start));
    EXPECT_EQ(k.game.Model().Hints(), 0);

    k.game.Advance(4.0f);  // watched to the end
    EXPECT_FALSE(onScreen);
    EXPECT_EQ(k.game.Model().Hints(), 1);
}

}  // namespace
}  // namespace unstack::testing
