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
#include "game/level/LevelGridBuilder.h"
#include "game/signals/AdsSignals.h"
#include "game/signals/CoreTutorialTrigger.h"
#include "game/signals/CubeSignals.h"
#include "game/signals/SoundsSignals.h"
#include "game/signals/StatisticsSignals.h"
#include "game/signals/TutorialSignals.h"

namespace unstack {

void GameController::Inject(engine::DiContainer& container) {
    Initialize(container.Resolve<unstack::GameMeta>(), container.Bus(),
               container.Resolve<unstack::GameDataModel>(), container.TryResolve<IInterstitialGate>(),
               container);
}

void GameController::Initialize(const unstack::GameMeta& gameMeta, engine::SignalBus& signalBus,
                                unstack::GameDataModel& gameDataModel, IInterstitialGate* adsService,
                                engine::DiContainer& diContainer) {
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
    SignalBus->Subscribe<TutorialEndedSignal>(this, &GameController::OnTutorialEnded);
    SignalBus->Subscribe<TutorialStartedSignal>(this, &GameController::OnTutorialStarted);
}

// Cubes float where they are put: nothing falls.
void GameController::Awake() {
    GetEngine().Physics().gravity = {0.0f, 0.0f, 0.0f};
}

void GameController::Start() {
    if (TutorialController != nullptr) TutorialController->SetupTutorial();
    SetupLevel();
}

float GameController::Now() const {
    return GetEngine().GetClock().Time();
}

// ---- Level flow -------------------------------------------------------------------------------

void GameController::SetupLevel() {
    GameDataModel->AddPlayedGame();
    continueCount = 0;
    lastCubeSent_ = false;
    const std::int32_t level = GameDataModel->Level();
    if (TopBar != nullptr) {
        TopBar->Setup();
        // Every level but the two tutorial levels is timed from its start.
        if (GameMeta->StartCountdownOnLevelStart && level != 1 && level != 5) {
            TopBar->AddTime(GameDataModel->GetCurrentLevelData()->GetSeconds());
        }
    }
    CreateCube();
    CheckShowRate();
    SignalBus->Fire(StatisticsLevelStartSignal(GameDataModel->Level()));
    SignalBus->Fire<CoreGameStartedSignal>();
    ReverseCube = false;
    SignalBus->Fire(TutorialTriggerSignal<CoreTutorialTrigger>(CoreTutorialTrigger::LevelStarted));
    levelStartTime = Now();
    canShowAdsInLevel = GameMeta->InGameInterstitialEnabled;
}

void GameController::StartGame() {
    engine::Log::Info("Start game!");
    SetupLevel();
}

void GameController::FireLevelFinish(LevelResult result) {
    SignalBus->Fire(StatisticsLevelFinishSignal(GameDataModel->Level(), result,
                                                TopBar != nullptr ? TopBar->AllTime() : 0, continueCount,
                                                GameDataModel->IsRandomLevel(), GetProgress()));
}

void GameController::Restart() {
    engine::Log::Info("Restart game!");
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
    if ((level == 6 || level % 10 == 0) && level != lastLevelRatePopupShowing) {
        if (Popups) Popups->ShowRateUs();
        lastLevelRatePopupShowing = level;
    }
}

void GameController::OnShowDeveloperPopup() {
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
    isPause = popupPause_ || adOnScreen_;
    GetEngine().GetClock().SetTimeScale(isPause ? 0.0f : 1.0f);
}

void GameController::OnTimeIsOver() {
    // A won level has no time to run out of.
    if (lastCubeSent_) return;
    if (Popups) Popups->ShowTimesUp();
}

void GameController::OnAddTime() {
    continueCount += 1;
    if (TopBar != nullptr) TopBar->AddTime(GameMeta->AddTimeSec);
}

void GameController::OnTutorialEnded() {
    tutorialIsRunning = false;
}
void GameController::OnTutorialStarted() {
    tutorialIsRunning = true;
}

// ---- Grid construction ------------------------------------------------------------------------

void GameController::ClearContainer() {
    board_.ForgetHistory();
    flights_.clear();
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
    if (GameDataModel->Level() == 1 && TutorialController != nullptr && CubesContainer != nullptr)
        TutorialController->ShowTutor_1(*CubesContainer);
}

engine::Vec3 GameController::CellPlace(const CubeGrid& grid, const engine::IVec3& cell) const {
    const engine::Vec3 centre(static_cast<float>(grid.Width() - 1) / 2.0f,
                              static_cast<float>(grid.Height() - 1) / 2.0f,
                              static_cast<float>(grid.Depth() - 1) / 2.0f);
    return cubeDistance * (engine::Vec3(cell) - centre);
}

// ---- Tap rules --------------------------------------------------------------------------------

std::vector<CubeObject*> GameController::ProcessTop(const CubeObject& c) const {
    return board_.Path(c, CubeDirectionType::TOP);
}
std::vector<CubeObject*> GameController::ProcessBottom(const CubeObject& c) const {
    return board_.Path(c, CubeDirectionType::BOTTOM);
}
std::vector<CubeObject*> GameController::ProcessLeft(const CubeObject& c) const {
    return board_.Path(c, CubeDirectionType::LEFT);
}
std::vector<CubeObject*> GameController::ProcessRight(const CubeObject& c) const {
    return board_.Path(c, CubeDirectionType::RIGHT);
}
std::vector<CubeObject*> GameController::ProcessFront(const CubeObject& c) const {
    return board_.Path(c, CubeDirectionType::FRONT);
}
std::vector<CubeObject*> GameController::ProcessBack(const CubeObject& c) const {
    return board_.Path(c, CubeDirectionType::BACK);
}
std::vector<CubeObject*> GameController::ProcessPath(const CubeObject& cube) const {
    return board_.Path(cube);
}

void GameController::OnCubeSelected(const CubeSelectedSignal& signal) {
    if (isPause) return;
    SignalBus->Fire(PlaySoundSignal("click"));
    CubeObject* cube = signal.cube;
    if (cube == nullptr) return;
    if (ReverseCube) {
        cube->Reverse();
        CompleteReverseHint();
        return;
    }
    using Move = LevelBoard::Move;
    const auto tap = board_.Resolve(*cube);
    if (tap.move == Move::FlyOff) {
        RemovedCubeView view{cube->voxelData, {}, cube->GetNode().GetHandle(), cube->starsEarned};
        if (cube->renderer != nullptr) view.material = cube->renderer->GetMaterial();
        board_.Remove(*cube, std::move(view));
        const engine::Node* flying = &cube->GetNode();
        flights_.push_back(cube->GetNode().GetHandle());
        engine::Handle<GameController> self(this);
        cube->Kill([self, flying] {
            if (GameController* controller = self.Get()) controller->OnCubeLanded(flying);
        });
        if (allCubes.empty()) OnLastCubeSent();
        return;
    }
    engine::Log::Info("blockCubes.Count > 0");
    if (tap.move == Move::Slide) {
        board_.Slide(*cube, tap.cells);
        cube->SlideBy(tap.cells, cubeDistance);
        return;
    }
    // The tapped cube punches at once; the cubes in its way follow one after another.
    cube->ShakeCube(cube->Type(), 0.0f);
    for (std::size_t i = 0; i < tap.path.size(); ++i)
        tap.path[i]->ShakeCube(cube->Type(), 0.1f * static_cast<float>(i + 1));
}

void GameController::OnCubeLanded(const engine::Node* view) {
    std::erase_if(flights_, [view](const engine::Handle<engine::Node>& flight) {
        return flight.Expired() || flight.Get() == view;
    });
    if (CheckWin()) return;
    // Nothing comes between a won level and its victory.
    if (lastCubeSent_) return;
    interstitial_.TryShow();
}

void GameController::OnLastCubeSent() {
    lastCubeSent_ = true;
    if (TopBar != nullptr) TopBar->HoldCountdown(true);
}

void GameController::OnCubeCalledBack() {
    if (!lastCubeSent_ || allCubes.empty()) return;
    lastCubeSent_ = false;
    if (TopBar != nullptr) TopBar->HoldCountdown(false);
}

bool GameController::CubesInFlight() const {
    return std::any_of(flights_.begin(), flights_.end(),
                       [](const engine::Handle<engine::Node>& flight) { return !flight.Expired(); });
}

// The victory takes the stars the bar shows, so it waits for every flight: each landing has
// added its combo's stars by the time its own report reaches here.
bool GameController::CheckWin() {
    if (!allCubes.empty() || (Popups && Popups->IsVictoryShowing())) return false;
    if (CubesInFlight()) return false;
    FireLevelFinish(LevelResult::win);
    if (Popups) Popups->ShowVictory(TopBar != nullptr ? TopBar->GetStars() : 0);
    return true;
}

float GameController::GetProgress() const {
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
    OnCubeCalledBack();
}
bool GameController::UndoCube() {
    const bool undone = LevelBoosters(*this).Undo();
    OnCubeCalledBack();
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
