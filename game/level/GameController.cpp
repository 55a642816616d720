/*
 * Drives a level through signals: Initialize keeps the injected services and subscribes the
 * handlers, and the first start, later starts and both restarts all go through SetupLevel. A tap
 * enters at OnCubeSelected, is resolved by the board, and ends as a turned arrow, a fly-off handed
 * to the level's ending, a slide or a shake. Grid building and boosters are delegated to
 * LevelGridBuilder and LevelBoosters objects made for a single call, so what must last between
 * calls lives on the controller. Pause is drawn from two flags and works through the engine's time
 * scale, which also stops the time that Now returns.
 */
#include "game/level/GameController.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/sdk/Device.h"
#include "game/ads/IInterstitialGate.h"
#include "game/cubes/CubeObject.h"
#include "game/cubes/CubesContainer.h"
#include "game/data/GameDataModel.h"
#include "game/data/GameMeta.h"
#include "game/level/LevelBoosters.h"
#include "game/level/LevelEnding.h"
#include "game/level/LevelGridBuilder.h"
#include "game/signals/AdsSignals.h"
#include "game/signals/CoreTutorialTrigger.h"
#include "game/signals/CubeSignals.h"
#include "game/signals/SoundsSignals.h"
#include "game/signals/StatisticsSignals.h"
#include "game/signals/TutorialSignals.h"

namespace unstack {

void GameController::Inject(engine::DiContainer& container) {
    // The interstitial gate is the optional one: it is looked up with TryResolve and may be null,
    // so its users test it first.
    Initialize(container.Resolve<unstack::GameMeta>(), container.Bus(),
               container.Resolve<unstack::GameDataModel>(), container.TryResolve<IInterstitialGate>(),
               container);
}

void GameController::Initialize(const unstack::GameMeta& gameMeta, engine::SignalBus& signalBus,
                                unstack::GameDataModel& gameDataModel, IInterstitialGate* adsService,
                                engine::DiContainer& diContainer) {
    // Only addresses are kept, so the services must outlive this controller. They have to be
    // stored before Start runs, because SetupLevel uses the model and the bus at once.
    GameMeta = &gameMeta;
    SignalBus = &signalBus;
    GameDataModel = &gameDataModel;
    AdsService = adsService;
    DiContainer = &diContainer;
    SignalBus->Subscribe<RestartGameSignal>(this, &GameController::OnRestartGameSignal);
    SignalBus->Subscribe<RestartGameFromMenuSignal>(this, &GameController::OnRestartGameFromMenuSignal);
    SignalBus->Subscribe<ReviveGameSignal>(this, &GameController::OnReviveGameSignal);
    SignalBus->Subscribe<StartGameSignal>(this, &GameController::OnStartGame);
    SignalBus->Subscribe<ChangePauseSignal>(this, &GameController::OnPauseChanged);
    SignalBus->Subscribe<AdOnScreenSignal>(this, &GameController::OnAdOnScreen);
    SignalBus->Subscribe<TimeIsOverSignal>(this, &GameController::OnTimeIsOver);
    SignalBus->Subscribe<AddTimeSignal>(this, &GameController::OnAddTime);
    SignalBus->Subscribe<HintSignal>(this, &GameController::OnHintSignal);
    SignalBus->Subscribe<UndoSignal>(this, &GameController::OnUndoSignal);
    SignalBus->Subscribe<CubeSelectedSignal>(this, &GameController::OnCubeSelected);
    SignalBus->Subscribe<ShapeTurnedSignal>(this, &GameController::OnShapeTurned);
    SignalBus->Subscribe<TutorialEndedSignal>(this, &GameController::OnTutorialEnded);
    SignalBus->Subscribe<TutorialStartedSignal>(this, &GameController::OnTutorialStarted);
}

// Cubes float where they are put: nothing falls.
void GameController::Awake() {
    GetEngine().Physics().gravity = {0.0f, 0.0f, 0.0f};
}

void GameController::Start() {
    // The lessons must be ready before SetupLevel, since building level 1 may already call
    // ShowTutor_1.
    if (TutorialController != nullptr) TutorialController->SetupTutorial();
    SetupLevel();
}

float GameController::Now() const {
    return GetEngine().GetClock().Time();
}

// ---- Level flow -------------------------------------------------------------------------------

void GameController::SetupLevel() {
    // Restarts come through here as well, so each of them counts as another played game.
    GameDataModel->AddPlayedGame();
    continueCount = 0;
    ending_.NewAttempt();
    // The countdown waits for the player's first tap or turn: a level is not lost while the
    // player is still looking at it.
    clockWaits_ = LevelIsTimed();
    if (TopBar != nullptr) TopBar->Setup(clockWaits_);
    CreateCube();
    CheckShowRate();
    SignalBus->Fire(StatisticsLevelStartSignal(GameDataModel->Level()));
    SignalBus->Fire<CoreGameStartedSignal>();
    // A hint left waiting by the last attempt is dropped here without CompleteReverseHint, so it
    // is not spent.
    ReverseCube = false;
    SignalBus->Fire(TutorialTriggerSignal<CoreTutorialTrigger>(CoreTutorialTrigger::LevelStarted));
    // Taken in game time, so a pause does not count towards the delay before an in-level
    // interstitial.
    levelStartTime = Now();
    canShowAdsInLevel = GameMeta->InGameInterstitialEnabled;
}

// Missing level data or a time of zero makes a level untimed. If FirstTimedLevel were 3, levels 3
// and 4 could carry a clock, level 5 could not, and level 6 could again.
bool GameController::LevelIsTimed() const {
    const std::int32_t level = GameDataModel->Level();
    // The lessons' levels and the first ones after them are played without a clock.
    if (!GameMeta->TimedLevels || level < GameMeta->FirstTimedLevel || level == 1 || level == 5) return false;
    const auto data = GameDataModel->GetCurrentLevelData();
    return data != nullptr && data->GetSeconds() > 0;
}

void GameController::StartClockOnFirstMove() {
    if (!clockWaits_) return;
    // Cleared before the bar is told, so later moves return above; otherwise each tap would set
    // the full time again. The flag is set only when LevelIsTimed found level data at set-up,
    // which is what the unchecked read below relies on.
    clockWaits_ = false;
    if (TopBar != nullptr) TopBar->AddTime(GameDataModel->GetCurrentLevelData()->GetSeconds());
}

void GameController::OnShapeTurned() {
    if (isPause) return;
    StartClockOnFirstMove();
}

void GameController::StartGame() {
    engine::Log::Info("Start game!");
    SetupLevel();
}

// Reads the level, the time, the continues and the progress as they stand now, so it has to run
// before anything resets them or moves on to another level.
void GameController::FireLevelFinish(LevelResult result) {
    SignalBus->Fire(StatisticsLevelFinishSignal(GameDataModel->Level(), result,
                                                TopBar != nullptr ? TopBar->AllTime() : 0, continueCount,
                                                GameDataModel->IsRandomLevel(), GetProgress()));
}

void GameController::Restart() {
    engine::Log::Info("Restart game!");
    // The report goes out before SetupLevel, which zeroes continueCount, restarts the bar's tally
    // and rebuilds the grid that progress is measured on.
    FireLevelFinish(LevelResult::lose);
    SetupLevel();
}

void GameController::RestartFromMenu() {
    engine::Log::Info("Restart game from menu!");
    FireLevelFinish(LevelResult::restart);
    SetupLevel();
}

void GameController::CheckShowRate() {
    if (GameDataModel->GetRated()) return;
    const std::int32_t level = GameDataModel->Level();
    // Due on levels 6, 10, 20, 30 and so on until the player has rated. Restarting level 10 does
    // not ask again, because the last level asked on is remembered and SetupLevel leaves it alone.
    if ((level == 6 || level % 10 == 0) && level != lastLevelRatePopupShowing) {
        if (Popups) Popups->ShowRateUs();
        lastLevelRatePopupShowing = level;
    }
}

void GameController::OnShowDeveloperPopup() {
    // Without a bound device service the build counts as a release build and nothing opens.
    const auto* device = DiContainer != nullptr ? DiContainer->TryResolve<engine::IDevice>() : nullptr;
    if (device == nullptr || !device->IsDevelopmentBuild()) return;
    if (Popups) Popups->ShowDeveloper();
}

void GameController::OnRestartGameSignal() {
    Restart();
}
void GameController::OnRestartGameFromMenuSignal() {
    RestartFromMenu();
}
void GameController::OnReviveGameSignal() {
    Revive();
}
void GameController::OnStartGame() {
    StartGame();
}

void GameController::OnPauseChanged(const ChangePauseSignal& signal) {
    popupPause_ = signal.value;
    ApplyPause();
}

// A popup may close while the ad it asked for still plays (the booster offers close at once);
// the ad's end resumes the game then, and an ad that ends under an open popup leaves it paused.
void GameController::OnAdOnScreen(const AdOnScreenSignal& signal) {
    adOnScreen_ = signal.OnScreen;
    ApplyPause();
}

void GameController::ApplyPause() {
    // Worked out afresh from both flags on every change, so the order in which they clear does not
    // matter: with both set, closing the popup gives false || true and the game stays paused; the
    // ad's end then gives false || false and the time scale returns to 1.
    isPause = popupPause_ || adOnScreen_;
    GetEngine().GetClock().SetTimeScale(isPause ? 0.0f : 1.0f);
}

void GameController::OnTimeIsOver() {
    // A won level has no time to run out of.
    if (ending_.Won()) return;
    if (Popups) Popups->ShowTimesUp();
}

void GameController::OnAddTime() {
    continueCount += 1;
    // The bar's AddTime sets the remaining time, so play goes on with AddTimeSec seconds on the
    // clock.
    if (TopBar != nullptr) TopBar->AddTime(GameMeta->AddTimeSec);
}

void GameController::OnTutorialEnded() {
    // LevelBoosters reads this flag and ignores hint and undo presses while it is set.
    tutorialIsRunning = false;
}
void GameController::OnTutorialStarted() {
    tutorialIsRunning = true;
}

// ---- Grid construction ------------------------------------------------------------------------

void GameController::ClearContainer() {
    // A slide in the history refers to its cube by pointer, so the history must go whenever the
    // cubes do. The list and the grid are emptied in place because board_ was constructed on these
    // same two members.
    board_.ForgetHistory();
    ending_.ForgetFlights();
    allCubes.clear();
    objectsMatrix = CubeGrid();
    LevelGridBuilder(*this).ClearViews();
}

void GameController::CreateCube() {
    LevelGridBuilder(*this).Build();
}

void GameController::ApplyLayout(const ArrowLayout& layout, std::int32_t seed, CubeGrid& grid) {
    LevelGridBuilder::ApplyLayout(layout, seed, grid);
}

void GameController::ShowAppearAnimation2(const LevelShapeDataDimension& dimension, CubeGrid& grid) {
    LevelGridBuilder(*this).Place(dimension, grid);
    // Runs after Place because the tap lesson expects a grid that is already built and shown.
    if (GameDataModel->Level() == 1 && TutorialController != nullptr && CubesContainer != nullptr)
        TutorialController->ShowTutor_1(*CubesContainer);
}

engine::Vec3 GameController::CellPlace(const CubeGrid& grid, const engine::IVec3& cell) const {
    // Indices run from 0 to size - 1, so the middle is (size - 1) / 2, in floats to keep the half
    // of an even size. A width of 3 puts x at -2.03, 0 and 2.03; a width of 4 has its middle at
    // 1.5 and puts cell 0 at -3.045 and cell 1 at -1.015, with cubeDistance at 2.03.
    const engine::Vec3 centre(static_cast<float>(grid.Width() - 1) / 2.0f,
                              static_cast<float>(grid.Height() - 1) / 2.0f,
                              static_cast<float>(grid.Depth() - 1) / 2.0f);
    return cubeDistance * (engine::Vec3(cell) - centre);
}

// ---- Tap rules --------------------------------------------------------------------------------

void GameController::OnCubeSelected(const CubeSelectedSignal& signal) {
    // A tap during a pause does nothing at all. Past this point it counts as the first move, even
    // if it only turns an arrow or finds its path blocked.
    if (isPause) return;
    StartClockOnFirstMove();
    SignalBus->Fire(PlaySoundSignal("click"));
    CubeObject* cube = signal.cube;
    if (cube == nullptr) return;
    // While a hint waits, the tap turns the cube and never reaches the board's rules. Completing
    // the hint ends the mode, so the next tap is an ordinary one.
    if (ReverseCube) {
        cube->Reverse();
        CompleteReverseHint();
        return;
    }
    using Move = LevelBoard::Move;
    const auto tap = board_.Resolve(*cube);
    if (tap.move == Move::FlyOff) {
        // Gathered before the removal, as an undo builds the cube again from it. The flying view
        // is held by handle because the history may outlast the node.
        RemovedCubeView view{cube->voxelData, {}, cube->GetNode().GetHandle(), cube->starsEarned};
        if (cube->renderer != nullptr) view.material = cube->renderer->GetMaterial();
        board_.Remove(*cube, std::move(view));
        // The cube is off the board before its flight begins, and the object must still be alive
        // here for the ending to send it.
        ending_.Send(*cube);
        return;
    }
    engine::Log::Info("blockCubes.Count > 0");
    if (tap.move == Move::Slide) {
        // Board and view move by the same number of cells; if they differed, the cube would be
        // seen in one cell and resolved in another.
        board_.Slide(*cube, tap.cells);
        cube->SlideBy(tap.cells, cubeDistance);
        return;
    }
    // The tapped cube punches at once; the cubes in its way follow one after another.
    cube->ShakeCube(cube->Type(), 0.0f);
    // Delays grow by 0.1 per cube, so three blockers start at 0.1, 0.2 and 0.3 after the tapped
    // one. All are given the tapped cube's direction, not their own.
    for (std::size_t i = 0; i < tap.path.size(); ++i)
        tap.path[i]->ShakeCube(cube->Type(), 0.1f * static_cast<float>(i + 1));
}

// The victory takes the stars the bar shows, so it waits for every flight: each landing has
// added its combo's stars by the time its own report reaches the level's ending.
bool GameController::CheckWin() {
    return ending_.CheckWin();
}

float GameController::GetProgress() const {
    // Needs current level data. Progress counts the nodes still under the container rather than
    // the cubes on the board: 9 children of 27 voxels give 1 - 9/27, about 0.67. With no container
    // it is 1.
    const auto voxels = GameDataModel->GetCurrentLevelData()->GetShapeData().voxels.size();
    const auto shown = Container != nullptr ? Container->ChildCount() : 0;
    // A level without voxels has nothing left to clear.
    if (voxels == 0) return 1.0f;
    return 1.0f - static_cast<float>(shown) / static_cast<float>(voxels);
}

bool GameController::InterstitialDelayComplete() const {
    return interstitial_.DelayComplete();
}

// ---- Boosters ---------------------------------------------------------------------------------

void GameController::OnHintSignal() {
    LevelBoosters(*this).OnHintPressed();
}
void GameController::HintCubes() {
    LevelBoosters(*this).ToggleHint();
}
void GameController::CompleteReverseHint() {
    LevelBoosters(*this).CompleteHint();
}
void GameController::OnUndoSignal() {
    LevelBoosters(*this).OnUndoPressed();
    // Called whether or not the press undid anything, as OnUndoPressed returns no result.
    ending_.CalledBack();
}
bool GameController::UndoCube() {
    // Goes straight to the undo, with none of the checks on tutorial, pause or stock that a press
    // gets, and spends no undo.
    const bool undone = LevelBoosters(*this).Undo();
    ending_.CalledBack();
    return undone;
}
void GameController::OnShuffle() {
    LevelBoosters(*this).Shuffle();
}

void GameController::Revive() {
    engine::Log::Info("Revive game!");
    continueCount += 1;
}

}  // namespace unstack
