#include "game/level/GameController.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/sdk/Device.h"
#include "game/ads/IInterstitialGate.h"
#include "game/cubes/BgRotator.h"
#include "game/cubes/CubeObject.h"
#include "game/cubes/CubesContainer.h"
#include "game/cubes/ToysRotator.h"
#include "game/data/GameDataModel.h"
#include "game/data/GameMeta.h"
#include "game/signals/AdsSignals.h"
#include "game/signals/CoreTutorialTrigger.h"
#include "game/signals/CubeSignals.h"
#include "game/signals/InterstitialAdsAction.h"
#include "game/signals/RewardedAdsAction.h"
#include "game/signals/SoundsSignals.h"
#include "game/signals/StatisticsSignals.h"
#include "game/signals/TutorialSignals.h"

namespace unstack {

namespace {

// Visits every occupied cell in grid order: x, then y, then z.
template <class F>
void ForEachCube(const LevelShapeDataDimension& dimension, CubeGrid& grid, F&& f) {
    for (std::int32_t x = 0; x < dimension.width; ++x) {
        for (std::int32_t y = 0; y < dimension.height; ++y) {
            for (std::int32_t z = 0; z < dimension.depth; ++z) {
                if (CubeObject* cube = grid.At(x, y, z)) f(*cube);
            }
        }
    }
}

}  // namespace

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
    SignalBus->Subscribe<TimeIsOverSignal>(this, &GameController::OnTimeIsOver);
    SignalBus->Subscribe<AddTimeSignal>(this, &GameController::OnAddTime);
    SignalBus->Subscribe<HintSignal>(this, &GameController::OnHintSignal);
    SignalBus->Subscribe<UndoSignal>(this, &GameController::OnUndoSignal);
    SignalBus->Subscribe<CubeSelectedSignal>(this, &GameController::OnCubeSelected);
    SignalBus->Subscribe<CubeKilledSignal>(this, &GameController::OnCubeKilled);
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
    isPause = signal.value;
    GetEngine().GetClock().SetTimeScale(isPause ? 0.0f : 1.0f);
}

void GameController::OnTimeIsOver() {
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
    // An undo belongs to the attempt that made it.
    undoHistory.clear();
    allCubes.clear();
    objectsMatrix = CubeGrid();
    if (Container == nullptr) return;
    const auto children = Container->Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        (*it)->SetParent(nullptr);
        (*it)->Destroy();
    }
}

void GameController::CreateCube() {
    const auto theme = GameDataModel->GetLevelTheme();
    if (Bg != nullptr && theme != nullptr) Bg->sprite = theme->BgTexturePath;
    const auto levelData = GameDataModel->GetCurrentLevelData();
    LevelShapeData shape = levelData->GetShapeData();
    ClearContainer();
    if (Container == nullptr || shape.dimension.empty()) return;

    const std::size_t n = shape.voxels.size();
    LevelShapeDataDimension& dimension = shape.dimension.front();
    GrowExtent(dimension);
    const std::size_t built = BuiltVoxelCount(n);
    if (built != n) engine::Log::Warning("Wrong voxels count! Voxels count must be a multiple of two!");
    objectsMatrix = CubeGrid(dimension);
    allCubes.clear();

    for (std::size_t pair = 0; pair < built / 2; ++pair) {
        for (std::size_t k = 0; k < 2; ++k) {
            const LevelShapeDataVoxel voxel = shape.voxels[2 * pair + k];
            engine::Node& view = DiContainer->InstantiateTemplate(CubeSample, *Container, "Cube");
            CubeObject* cube = view.GetComponent<CubeObject>();
            if (cube == nullptr) continue;
            if (theme != nullptr) cube->SetupMaterial(theme->CubeMaterial);
            objectsMatrix.Set(voxel.x, voxel.y, voxel.z, cube);
            allCubes.push_back(cube);
            cube->voxelData = voxel;
            cube->Position = {voxel.x, voxel.y, voxel.z};
            // Built 30 units above its place; the appear step puts it there.
            view.SetLocalPosition(CellPlace(cube->Position) + engine::Vec3(0.0f, 30.0f, 0.0f));
        }
    }

    Container->SetLocalRotation(engine::EulerDegrees(-12.0f, 45.0f, -12.0f));
    Container->SetLocalScale(engine::Vec3(levelData->GetScale()));
    if (auto* rotator = Container->GetComponent<ToysRotator>()) rotator->UpdateAngles();

    const std::int32_t level = GameDataModel->Level();
    const engine::ViewTemplate* authored = level == 5   ? &HintTutorialContainerTemplate
                                           : level == 1 ? &FirstLevelContainerTemplate
                                                        : nullptr;
    if (authored != nullptr && *authored) {
        ReplaceContainer(*authored, dimension);
        ShowAppearAnimation2(dimension, objectsMatrix);
        if (level == 5 && TutorialController != nullptr && CubesContainer != nullptr)
            TutorialController->SetupCubesContainer(*CubesContainer);
        return;
    }
    if (authored != nullptr) {
        engine::Log::Error("Level " + std::to_string(level) +
                           " has no authored container; its arrows are drawn");
    }

    std::vector<ArrowLayout::Cell> cells;
    cells.reserve(allCubes.size());
    ForEachCube(dimension, objectsMatrix, [&cells](CubeObject& c) {
        cells.push_back({c.Position.x, c.Position.y, c.Position.z});
    });
    const ArrowLayout layout(dimension, cells);
    LevelSeed = layout.Search(level, LevelSeed).seed;
    ApplyLayout(layout, LevelSeed, objectsMatrix);
    ShowAppearAnimation2(dimension, objectsMatrix);
}

void GameController::ReplaceContainer(const engine::ViewTemplate& containerTemplate,
                                      const LevelShapeDataDimension& dimension) {
    engine::Node* parent = Container->Parent();
    if (parent == nullptr) {
        engine::Log::Error("The cube container needs a parent to be replaced");
        return;
    }
    Container->Destroy();
    Container = &DiContainer->InstantiateTemplate(containerTemplate, *parent, "Container");
    CubesContainer = &DiContainer->InstantiateComponent<unstack::CubesContainer>(*Container);
    if (BgRotator != nullptr) {
        BgRotator->_rotator = engine::Handle<ToysRotator>(Container->GetComponent<ToysRotator>());
        BgRotator->_sphere = engine::Handle<unstack::CubesContainer>(CubesContainer);
    }
    allCubes.clear();
    for (engine::Node* child : Container->Children()) {
        if (auto* cube = child->GetComponent<CubeObject>()) allCubes.push_back(cube);
    }
    objectsMatrix = CubeGrid(dimension);
    for (CubeObject* cube : allCubes)
        objectsMatrix.Set(cube->Position.x, cube->Position.y, cube->Position.z, cube);
}

void GameController::ApplyLayout(const ArrowLayout& layout, std::int32_t seed, CubeGrid& grid) {
    std::vector<CubeDirectionType> directions;
    layout.Build(seed, directions);
    // The layout lists its cubes in the grid's visiting order: x, then y, then z.
    std::size_t next = 0;
    ForEachCube(layout.Grown(), grid, [&](CubeObject& cube) {
        if (next < directions.size()) cube.SetType(directions[next++]);
    });
}

void GameController::ShowAppearAnimation2(const LevelShapeDataDimension& dimension, CubeGrid& grid) {
    ForEachCube(dimension, grid, [&](CubeObject& cube) {
        const auto& v = cube.voxelData;
        cube.GetNode().SetLocalPosition(CellPlace(grid, {v.x, v.y, v.z}));
    });
    if (GameDataModel->Level() == 1 && TutorialController != nullptr && CubesContainer != nullptr)
        TutorialController->ShowTutor_1(*CubesContainer);
}

// ---- Tap rules --------------------------------------------------------------------------------

std::vector<CubeObject*> GameController::Scan(const CubeObject& cube, CubeDirectionType direction) const {
    std::vector<CubeObject*> path;
    if (!IsValid(direction)) return path;
    const GridOffset s = DirectionOffset(direction);
    for (std::int32_t x = cube.Position.x + s.x, y = cube.Position.y + s.y, z = cube.Position.z + s.z;
         objectsMatrix.Contains(x, y, z); x += s.x, y += s.y, z += s.z) {
        if (CubeObject* other = objectsMatrix.At(x, y, z)) path.push_back(other);
    }
    return path;
}

std::vector<CubeObject*> GameController::ProcessTop(const CubeObject& c) const {
    return Scan(c, CubeDirectionType::TOP);
}
std::vector<CubeObject*> GameController::ProcessBottom(const CubeObject& c) const {
    return Scan(c, CubeDirectionType::BOTTOM);
}
std::vector<CubeObject*> GameController::ProcessLeft(const CubeObject& c) const {
    return Scan(c, CubeDirectionType::LEFT);
}
std::vector<CubeObject*> GameController::ProcessRight(const CubeObject& c) const {
    return Scan(c, CubeDirectionType::RIGHT);
}
std::vector<CubeObject*> GameController::ProcessFront(const CubeObject& c) const {
    return Scan(c, CubeDirectionType::FRONT);
}
std::vector<CubeObject*> GameController::ProcessBack(const CubeObject& c) const {
    return Scan(c, CubeDirectionType::BACK);
}

std::vector<CubeObject*> GameController::ProcessPath(const CubeObject& cube) const {
    switch (cube.Type()) {
        case CubeDirectionType::TOP:
            return ProcessTop(cube);
        case CubeDirectionType::BOTTOM:
            return ProcessBottom(cube);
        case CubeDirectionType::LEFT:
            return ProcessLeft(cube);
        case CubeDirectionType::RIGHT:
            return ProcessRight(cube);
        case CubeDirectionType::FRONT:
            return ProcessFront(cube);
        case CubeDirectionType::BACK:
            return ProcessBack(cube);
    }
    return {};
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
    const std::vector<CubeObject*> path = ProcessPath(*cube);
    if (path.empty()) {
        objectsMatrix.Set(cube->Position.x, cube->Position.y, cube->Position.z, nullptr);
        allCubes.erase(std::remove(allCubes.begin(), allCubes.end(), cube), allCubes.end());
        UndoStep removal;
        removal.cell = cube->Position;
        removal.type = cube->Type();
        removal.voxel = cube->voxelData;
        if (cube->renderer != nullptr) removal.material = cube->renderer->GetMaterial();
        removal.flying = cube->GetNode().GetHandle();
        undoHistory.push_back(std::move(removal));
        cube->Kill();
        return;
    }
    engine::Log::Info("blockCubes.Count > 0");
    const engine::IVec3 from = cube->Position;
    if (cube->MoveCube(*path.front(), cubeDistance)) {
        objectsMatrix.Set(from.x, from.y, from.z, nullptr);
        objectsMatrix.Set(cube->Position.x, cube->Position.y, cube->Position.z, cube);
        // A slide may end in, or pass, a cell an undo must give back.
        if (!undoHistory.empty()) {
            UndoStep slide;
            slide.removal = false;
            slide.cell = from;
            slide.to = cube->Position;
            undoHistory.push_back(std::move(slide));
        }
        return;
    }
    // The tapped cube has punched at once; the cubes in its way follow one after another.
    for (std::size_t i = 0; i < path.size(); ++i)
        path[i]->ShakeCube(cube->Type(), 0.1f * static_cast<float>(i + 1));
}

void GameController::OnCubeKilled() {
    if (CheckWin()) return;
    TryInGameInterstitial();
}

bool GameController::CheckWin() {
    if (!allCubes.empty() || (Popups && Popups->IsVictoryShowing())) return false;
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
    return Now() > lastInGameInterShowedTime + GameMeta->inGameInterstitialDelay;
}

void GameController::TryInGameInterstitial() {
    if (!(Now() > levelStartTime + GameMeta->inGameInterstitialDelay)) return;
    if (!canShowAdsInLevel) return;
    if (AdsService == nullptr || !AdsService->CanShowInterstitialBanner()) return;
    if (!InterstitialDelayComplete()) return;
    if (InterstitialSplash == nullptr) return;
    engine::Handle<GameController> self(this);
    InterstitialSplash->ShowSplash([self] {
        GameController* controller = self.Get();
        if (controller == nullptr) return;
        controller->SignalBus->Fire(ChangePauseSignal(true));
        controller->SignalBus->Fire(
            ShowInterstitialAdsSignal(InterstitialAdsAction(InterstitialAdsPlacement::in_game, [self] {
                GameController* c = self.Get();
                if (c == nullptr) return;
                c->SignalBus->Fire(ChangePauseSignal(false));
                c->lastInGameInterShowedTime = c->Now();
                if (c->InterstitialSplash != nullptr) c->InterstitialSplash->HideSplash();
            })));
    });
}

// ---- Boosters ---------------------------------------------------------------------------------

void GameController::OnHintSignal() {
    if (tutorialIsRunning) return;
    if (GameDataModel->Hints() <= 0) {
        if (Popups) Popups->ShowAddBooster(HintType::HINT);
        return;
    }
    SignalBus->Fire(TutorialTriggerSignal<CoreTutorialTrigger>(CoreTutorialTrigger::HintSelected));
    HintCubes();
}

void GameController::HintCubes() {
    if (ReverseCube) {
        for (CubeObject* cube : allCubes) cube->StopShakingOnHint();
        ReverseCube = false;
        return;
    }
    ReverseCube = true;
    for (CubeObject* cube : allCubes) cube->StartShakingOnHint();
}

void GameController::CompleteReverseHint() {
    GameDataModel->UseHint();
    ReverseCube = false;
    for (CubeObject* cube : allCubes) cube->StopShakingOnHint();
}

void GameController::OnUndoSignal() {
    if (tutorialIsRunning || isPause) return;
    if (GameDataModel->Undos() <= 0) {
        if (Popups) Popups->ShowAddBooster(HintType::UNDO);
        return;
    }
    if (UndoCube()) GameDataModel->UseUndo();
}

bool GameController::UndoCube() {
    while (!undoHistory.empty()) {
        const UndoStep step = std::move(undoHistory.back());
        undoHistory.pop_back();
        if (!step.removal) {
            SlideBack(step);
            continue;
        }
        PutBack(step);
        return true;
    }
    return false;
}

engine::Vec3 GameController::CellPlace(const CubeGrid& grid, const engine::IVec3& cell) const {
    const engine::Vec3 centre(static_cast<float>(grid.Width() - 1) / 2.0f,
                              static_cast<float>(grid.Height() - 1) / 2.0f,
                              static_cast<float>(grid.Depth() - 1) / 2.0f);
    return cubeDistance * (engine::Vec3(cell) - centre);
}

// The cube is built afresh from the cube view rather than the flown view revived: a landed cube
// is gone anyway, and a new one carries nothing over from its flight (the kill, its tweens, the
// jitter's anchor), so a cube put back is in every way a cube the level built.
void GameController::PutBack(const UndoStep& step) {
    if (Container == nullptr) return;
    const engine::Vec3 home = CellPlace(step.cell);
    engine::Node& view = DiContainer->InstantiateTemplate(CubeSample, *Container, "Cube");
    CubeObject* cube = view.GetComponent<CubeObject>();
    if (cube == nullptr) {
        view.SetParent(nullptr);
        view.Destroy();
        return;
    }
    cube->SetupMaterial(step.material);
    cube->voxelData = step.voxel;
    cube->Position = step.cell;
    cube->SetType(step.type);
    // Drag and lesson locks are set on the whole container; the newcomer shares them.
    if (!allCubes.empty()) {
        cube->locked = allCubes.front()->locked;
        cube->tutorLocked = allCubes.front()->tutorLocked;
    }
    // From where it left the screen, or from where its flight has got to. The fly-off eases in
    // over the square of time, so the return takes the share of time that distance needs.
    engine::Vec3 from = home + cube->FlyDistance * DirectionVector(step.type);
    float share = 1.0f;
    if (engine::Node* flying = step.flying.Get()) {
        from = flying->LocalPosition();
        if (cube->FlyDistance > 0.0f)
            share = std::clamp(glm::length(from - home) / cube->FlyDistance, 0.0f, 1.0f);
        flying->SetParent(nullptr);
        flying->Destroy();  // its flight ends with it, unreported
    }
    objectsMatrix.Set(step.cell.x, step.cell.y, step.cell.z, cube);
    allCubes.push_back(cube);
    cube->FlyBack(from, home, cube->ReturnDuration * std::sqrt(share));
    if (ReverseCube) cube->StartShakingOnHint();
}

void GameController::SlideBack(const UndoStep& step) {
    CubeObject* cube = objectsMatrix.At(step.to.x, step.to.y, step.to.z);
    if (cube == nullptr) return;
    objectsMatrix.Set(step.to.x, step.to.y, step.to.z, nullptr);
    objectsMatrix.Set(step.cell.x, step.cell.y, step.cell.z, cube);
    cube->Position = step.cell;
    cube->ReturnTo(CellPlace(step.cell), cube->ReturnDuration);
    if (ReverseCube) cube->StartShakingOnHint();
}

void GameController::Revive() {
    engine::Log::Info("Revive game!");
    continueCount += 1;
}

void GameController::OnShuffle() {
    if (GameDataModel->Undos() >= 1) {
        GameDataModel->UseUndo();
        return;
    }
    engine::Handle<GameController> self(this);
    SignalBus->Fire(ShowRewardedAdsSignal(RewardedAdsAction(
        RewardedAdsPlacement::add_shuffle,
        [self] {
            if (GameController* c = self.Get()) c->GameDataModel->AddUndos(1);
        },
        [] { engine::Log::Info("Fail to add Shuffle"); })));
}

}  // namespace unstack
