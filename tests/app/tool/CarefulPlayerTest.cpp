/*
 * Plays one level with the careful style of the headless player, once from level 10 and once from
 * level 11, and judges each selected cube from outside the player. A store hook sets the starting
 * progress before play, and a scene hook subscribes to the cube selections, where a fresh raycast
 * and path query are counted into locals. The assertions after the run compare those counts with
 * the player's own report.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/player/HeadlessGame.h"
#include "app/player/HeadlessPlayer.h"
#include "engine/Engine.h"
#include "engine/di/DiContainer.h"
#include "engine/scene/Camera.h"
#include "engine/store/KeyValueStore.h"
#include "game/ads/AdsService.h"
#include "game/boot/GameApplication.h"
#include "game/cubes/CubeObject.h"
#include "game/data/GamePrefs.h"
#include "game/data/Utils.h"
#include "game/level/GameController.h"
#include "game/scenes/GameScene.h"
#include "game/signals/CubeSignals.h"
#include "game/tutorial/FaceTip.h"

namespace {

using namespace unstack;
namespace fs = std::filesystem;

// Both levels use the same path, since it varies only by process. Removing it at each end keeps
// the progress saved at level 10 out of the run at level 11.
struct Folder {
    fs::path path = fs::temp_directory_path() / ("unstack-careful-test-" + std::to_string(::getpid()));
    Folder() { fs::remove_all(path); }
    ~Folder() { fs::remove_all(path); }
};

// A returning player at level 10 (no hint yet, many turns) and 11 (a hint after fruitless
// turns): every cube the careful player taps is the one a tap at its centre reaches, so it
// was on screen, and its way was free unless a hint was about to turn it.
TEST(CarefulPlayer, TapsOnlyCubesOnScreenWhoseWayIsFree) {
    for (const int level : {10, 11}) {
        SCOPED_TRACE("level " + std::to_string(level));
        Folder folder;
        // The hooks capture this by reference because they are set before the game exists. It is
        // null until Start returns, so only the selection handler, which runs during play, may use
        // it.
        HeadlessGame* running = nullptr;
        int taps = 0, hidden = 0, blocked = 0;
        HeadlessGame::Options options{folder.path, UNSTACK_CONTENT_DIR, 5, std::nullopt};
        options.storeOpened = [level](engine::KeyValueStore& store) {
            Utils::SetPrefsIntValue(store, GamePrefs::LEVEL, level);
            Utils::SetPrefsBoolValue(store, AdsService::HAS_CONSENT_KEY, true);
            Utils::SetPrefsIntValue(store, FaceTip::DOT_TIP_SHOWN_KEY, 1);
            Utils::SetPrefsIntValue(store, FaceTip::RING_TIP_SHOWN_KEY, 1);
        };
        options.sceneLoaded = [&](engine::Scene& scene, engine::DiContainer& scope) {
            if (scene.Name() != GameScene::kName) return;
            engine::Scene* game = &scene;
            scope.Bus().Subscribe<CubeSelectedSignal>(
                std::function<void(const CubeSelectedSignal&)>([&, game](const CubeSelectedSignal& s) {
                    ++taps;
                    auto* camera = game->FindComponent<engine::Camera>(false);
                    const engine::Vec3 p = camera->WorldToScreenPoint(s.cube->GetNode().WorldPosition());
                    auto& input = running->Engine().Input();
                    // Projects the cube's centre to the screen and casts back through that point:
                    // another node in front, or no hit at all, counts as hidden.
                    if (input.Raycast({p.x, p.y}).node.Get() != &s.cube->GetNode()) ++hidden;
                    auto* controller = game->FindComponent<GameController>();
                    // An empty path means the way out is free. With ReverseCube set, a blocked
                    // cube is a proper choice and is not counted.
                    if (!controller->ReverseCube && !controller->ProcessPath(*s.cube).empty()) ++blocked;
                }));
        };
        std::string error;
        auto started = HeadlessGame::Start(options, error);
        ASSERT_NE(started, nullptr) << error;
        running = started.get();
        HeadlessPlayer player(running->Engine(), running->App(), nullptr);
        player.SetStyle(HeadlessPlayer::Style::Careful, 5);
        HeadlessPlayer::LevelReport report;
        player.onLevel = [&report](const HeadlessPlayer::LevelReport& r) { report = r; };
        ASSERT_TRUE(player.Play(1)) << report.stop;
        EXPECT_EQ(report.level, level);
        // At least, not exactly: a tap that turns a cube comes on top of the one that sends it
        // away.
        EXPECT_GE(taps, report.cubes);
        EXPECT_EQ(hidden, 0);
        EXPECT_EQ(blocked, 0);
        EXPECT_EQ(report.blockedTaps, 0);
        EXPECT_GT(report.turns, 0);  // it had to look round the shape
    }
}

}  // namespace
