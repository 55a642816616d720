#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/Handle.h"
#include "engine/di/DiContainer.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/signals/SignalBus.h"
#include "game/core/ArrowLayout.h"
#include "game/core/Board.h"
#include "game/core/CubeDirectionType.h"
#include "game/core/CubeGrid.h"
#include "game/core/LevelShapeData.h"
#include "game/cubes/CubeObject.h"
#include "game/level/ILevelPopups.h"
#include "game/level/ILevelSplash.h"
#include "game/level/ILevelTopBar.h"
#include "game/level/ILevelTutorial.h"
#include "game/level/InGameInterstitial.h"
#include "game/level/LevelEnding.h"
#include "game/signals/StatisticsTypes.h"

namespace unstack::engine {
class SpriteRenderer;
}

namespace unstack {

class BgRotator;
class CubesContainer;
class GameDataModel;
class IInterstitialGate;
struct AdOnScreenSignal;
struct ChangePauseSignal;
struct CubeSelectedSignal;
class GameMeta;

// What an undo needs, beside its cell and arrow, to build a removed cube again, and the view
// that is still flying off.
struct RemovedCubeView {
    LevelShapeDataVoxel voxel;
    engine::Material material;
    engine::Handle<engine::Node> flying;  // the view, while its fly-off runs
    bool starsEarned = false;             // it had landed once before, and been paid its stars
};

// The driver of the game scene: builds every level, resolves taps, follows pause and tutorial
// state, and reports each level's start and end. The board decides what a tap does and keeps the
// undo history; the grid builder makes and places the cube views; the in-level interstitial keeps
// its own pacing.
class GameController : public engine::Component {
public:
    using LevelBoard = Board<CubeObject, RemovedCubeView>;

    unstack::BgRotator* BgRotator = nullptr;
    ILevelTopBar* TopBar = nullptr;
    engine::Node* Container = nullptr;
    unstack::CubesContainer* CubesContainer = nullptr;
    engine::ViewTemplate FirstLevelContainerTemplate;
    engine::ViewTemplate HintTutorialContainerTemplate;
    ILevelTutorial* TutorialController = nullptr;
    engine::ViewTemplate CubeSample;
    engine::SpriteRenderer* Bg = nullptr;
    ILevelSplash* InterstitialSplash = nullptr;
    // The popups the level opens; the scene gives it its popup layer.
    std::unique_ptr<ILevelPopups> Popups;
    std::int32_t lastLevelRatePopupShowing = 0;
    std::int32_t continueCount = 0;
    bool isPause = false;
    float cubeDistance = 2.03f;
    bool tutorialIsRunning = false;
    CubeGrid objectsMatrix;
    std::vector<CubeObject*> allCubes;
    bool ReverseCube = false;
    float levelStartTime = 0.0f;
    bool canShowAdsInLevel = false;
    float lastInGameInterShowedTime = 0.0f;
    std::int32_t LevelSeed = 0;
    engine::SignalBus* SignalBus = nullptr;
    IInterstitialGate* AdsService = nullptr;  // the ads service's interstitial gate, when one is bound
    unstack::GameDataModel* GameDataModel = nullptr;
    engine::DiContainer* DiContainer = nullptr;
    const unstack::GameMeta* GameMeta = nullptr;

    void Inject(engine::DiContainer& container) override;
    void Initialize(const unstack::GameMeta& gameMeta, engine::SignalBus& signalBus,
                    unstack::GameDataModel& gameDataModel, IInterstitialGate* adsService,
                    engine::DiContainer& diContainer);

    // Level flow.
    void SetupLevel();
    void StartGame();
    void Restart();
    void RestartFromMenu();
    void CheckShowRate();
    // Opens the developer popup in a development build; does nothing in a release build.
    void OnShowDeveloperPopup();

    // Grid construction.
    void CreateCube();
    void ClearContainer();
    // Gives the cubes of the grid the layout of `seed`: the draw of one direction per cube and the
    // collision fix, both as ArrowLayout holds them, turned on the cubes through their Type.
    void ApplyLayout(const ArrowLayout& layout, std::int32_t seed, CubeGrid& grid);
    void ShowAppearAnimation2(const LevelShapeDataDimension& dimension, CubeGrid& grid);
    // Where the view of a cube in `cell` of `grid` rests in the container: cells `cubeDistance`
    // apart, the grid centred on the container.
    engine::Vec3 CellPlace(const CubeGrid& grid, const engine::IVec3& cell) const;
    engine::Vec3 CellPlace(const engine::IVec3& cell) const { return CellPlace(objectsMatrix, cell); }

    // Tap rules.
    std::vector<CubeObject*> ProcessTop(const CubeObject& cube) const {
        return board_.Path(cube, CubeDirectionType::TOP);
    }
    std::vector<CubeObject*> ProcessBottom(const CubeObject& cube) const {
        return board_.Path(cube, CubeDirectionType::BOTTOM);
    }
    std::vector<CubeObject*> ProcessLeft(const CubeObject& cube) const {
        return board_.Path(cube, CubeDirectionType::LEFT);
    }
    std::vector<CubeObject*> ProcessRight(const CubeObject& cube) const {
        return board_.Path(cube, CubeDirectionType::RIGHT);
    }
    std::vector<CubeObject*> ProcessFront(const CubeObject& cube) const {
        return board_.Path(cube, CubeDirectionType::FRONT);
    }
    std::vector<CubeObject*> ProcessBack(const CubeObject& cube) const {
        return board_.Path(cube, CubeDirectionType::BACK);
    }
    // The cubes in this cube's path, nearest first: the scan of its own direction.
    std::vector<CubeObject*> ProcessPath(const CubeObject& cube) const { return board_.Path(cube); }
    // The puzzle's rules on this level's grid and cubes, and its undo history.
    LevelBoard& GetBoard() { return board_; }
    const LevelBoard& GetBoard() const { return board_; }

    // Opens the victory once the last cube sent has landed.
    bool CheckWin();
    float GetProgress() const;
    bool InterstitialDelayComplete() const;
    // Game time: the engine's scaled clock, which stands still while the game is paused.
    float Now() const;

    // Boosters.
    void HintCubes();
    void CompleteReverseHint();
    // Takes back the newest move of this attempt: a slid cube slides back to its cell, a removed
    // one flies back into it. False, with nothing changed, when nothing has moved since the level
    // was built.
    bool UndoCube();
    void Revive();
    // A shuffle booster no control offers: spends an undo, or earns one with a video.
    void OnShuffle();

protected:
    void Awake() override;
    void Start() override;

private:
    void OnRestartGameSignal();
    void OnRestartGameFromMenuSignal();
    void OnReviveGameSignal();
    void OnStartGame();
    void OnPauseChanged(const ChangePauseSignal& signal);
    void OnAdOnScreen(const AdOnScreenSignal& signal);
    // The game stands still, its countdown with it, while a popup holds it or an ad is on screen.
    void ApplyPause();
    void OnTimeIsOver();
    void OnAddTime();
    void OnHintSignal();
    void OnUndoSignal();
    void OnCubeSelected(const CubeSelectedSignal& signal);
    void OnShapeTurned();
    // Whether the level now current carries a countdown.
    bool LevelIsTimed() const;
    // Starts the level's countdown at the player's first tap or turn, once per set-up.
    void StartClockOnFirstMove();
    void OnTutorialEnded();
    void OnTutorialStarted();

    friend class LevelEnding;
    void FireLevelFinish(LevelResult result);

    LevelBoard board_{objectsMatrix, allCubes};
    bool popupPause_ = false;
    bool clockWaits_ = false;  // the level is timed and the player has not moved yet
    bool adOnScreen_ = false;
    InGameInterstitial interstitial_{*this};
    LevelEnding ending_{*this, interstitial_};
};

}  // namespace unstack
