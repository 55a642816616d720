/*
 * Carries out booster presses on the controller's state, holding nothing but a reference to it.
 * The press handlers check the tutorial and the stock, then call ToggleHint or Undo, which do the
 * work without those checks. A hint is paid for in CompleteHint once a cube has turned, an undo
 * only after Undo reports success.
 */
#include "game/level/LevelBoosters.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "game/cubes/CubeObject.h"
#include "game/data/GameDataModel.h"
#include "game/level/LevelGridBuilder.h"
#include "game/signals/AdsSignals.h"
#include "game/signals/CoreTutorialTrigger.h"
#include "game/signals/RewardedAdsAction.h"
#include "game/signals/TutorialSignals.h"

namespace unstack {

void LevelBoosters::OnHintPressed() {
    if (c_.tutorialIsRunning) return;
    if (c_.GameDataModel->Hints() <= 0) {
        if (c_.Popups) c_.Popups->ShowAddBooster(HintType::HINT);
        return;
    }
    c_.SignalBus->Fire(TutorialTriggerSignal<CoreTutorialTrigger>(CoreTutorialTrigger::HintSelected));
    // No hint is spent yet, so a second press cancels the mode for free.
    ToggleHint();
}

void LevelBoosters::ToggleHint() {
    if (c_.ReverseCube) {
        for (CubeObject* cube : c_.allCubes) cube->StopShakingOnHint();
        c_.ReverseCube = false;
        return;
    }
    c_.ReverseCube = true;
    for (CubeObject* cube : c_.allCubes) cube->StartShakingOnHint();
}

void LevelBoosters::CompleteHint() {
    c_.GameDataModel->UseHint();
    c_.ReverseCube = false;
    for (CubeObject* cube : c_.allCubes) cube->StopShakingOnHint();
}

void LevelBoosters::OnUndoPressed() {
    if (c_.tutorialIsRunning || c_.isPause) return;
    if (c_.GameDataModel->Undos() <= 0) {
        if (c_.Popups) c_.Popups->ShowAddBooster(HintType::UNDO);
        return;
    }
    if (Undo()) c_.GameDataModel->UseUndo();
}

bool LevelBoosters::Undo() {
    using Move = GameController::LevelBoard::Move;
    const auto undone = c_.GetBoard().Undo();
    if (undone.move == Move::Slide) {
        // The cube slides back into the cell the board gave back, from wherever its view is.
        CubeObject& cube = *undone.slid;
        // The board has already set Position back to the old cell, so only the view has to travel.
        cube.ReturnTo(c_.CellPlace(cube.Position), cube.ReturnDuration);
        // The hint mode outlasts an undo, so a returning cube has to jitter like the rest.
        if (c_.ReverseCube) cube.StartShakingOnHint();
        return true;
    }
    if (undone.move != Move::FlyOff) return false;
    PutBack(undone.removal);
    return true;
}

void LevelBoosters::PutBack(const GameController::LevelBoard::Removal& removal) {
    CubeObject* cube = LevelGridBuilder(c_).Rebuild(removal.cell, removal.type, removal.keepsake);
    if (cube == nullptr) return;
    // From where it left the screen, or from where its flight has got to. The fly-off eases in
    // over the square of time, so the return takes the share of time that distance needs.
    const engine::Vec3 home = c_.CellPlace(removal.cell);
    engine::Vec3 from = home + cube->FlyDistance * DirectionVector(removal.type);
    float share = 1.0f;
    if (engine::Node* flying = removal.keepsake.flying.Get()) {
        from = flying->LocalPosition();
        // A FlyDistance of zero keeps the share at 1 and avoids dividing by zero; the clamp stops
        // a view beyond the full distance from stretching the return.
        if (cube->FlyDistance > 0.0f)
            share = std::clamp(glm::length(from - home) / cube->FlyDistance, 0.0f, 1.0f);
        // Detached first, so the old view no longer counts among its parent's children beside the
        // rebuilt one.
        flying->SetParent(nullptr);
        flying->Destroy();  // its flight ends with it, unreported
    }
    // The cube is back on the board before its flight starts, so taps meanwhile find its cell
    // taken.
    c_.GetBoard().Place(*cube);
    // A view a quarter of the way out gives a share of 0.25, whose root is 0.5, so it returns in
    // half of ReturnDuration.
    cube->FlyBack(from, home, cube->ReturnDuration * std::sqrt(share));
    if (c_.ReverseCube) cube->StartShakingOnHint();
}

void LevelBoosters::Shuffle() {
    if (c_.GameDataModel->Undos() >= 1) {
        c_.GameDataModel->UseUndo();
        return;
    }
    // The video may end after the controller is gone; the handle then yields null and no undo is
    // added.
    engine::Handle<GameController> self(&c_);
    c_.SignalBus->Fire(ShowRewardedAdsSignal(RewardedAdsAction(
        RewardedAdsPlacement::add_shuffle,
        [self] {
            if (GameController* c = self.Get()) c->GameDataModel->AddUndos(1);
        },
        [] { engine::Log::Info("Fail to add Shuffle"); })));
}

}  // namespace unstack
