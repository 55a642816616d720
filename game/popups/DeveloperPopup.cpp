/*
 * Turns button presses into a level change on the player model followed by a restart signal, or
 * into an alpha change on the HUD groups. The level buttons close the popup through one shared
 * path, while the hide and show buttons leave it open.
 */
#include "game/popups/DeveloperPopup.h"

#include "engine/di/DiContainer.h"
#include "engine/ui/CanvasGroup.h"
#include "game/data/GameDataModel.h"
#include "game/signals/CubeSignals.h"

namespace unstack {

void DeveloperPopup::Inject(engine::DiContainer& container) {
    // View tests build the popup layer without the player model; the level buttons then only close.
    if (auto* model = container.TryResolve<unstack::GameDataModel>()) Construct(*model, container.Bus());
}

void DeveloperPopup::Construct(unstack::GameDataModel& gameDataModel, engine::SignalBus& signalBus) {
    GameDataModel = &gameDataModel;
    SignalBus = &signalBus;
}

void DeveloperPopup::OnNextLevelPressed() {
    // The model changes before the restart is fired, so whatever answers the signal runs after the
    // level has been turned.
    if (GameDataModel != nullptr) GameDataModel->TurnNextLevel();
    RestartAndHide();
}

void DeveloperPopup::OnPrevLevelPressed() {
    if (GameDataModel != nullptr) GameDataModel->TurnPrevLevel();
    RestartAndHide();
}

void DeveloperPopup::RestartAndHide() {
    if (SignalBus != nullptr) SignalBus->Fire<RestartGameFromMenuSignal>();
    CloseSelf();
}

void DeveloperPopup::OnHideUIPressed() {
    SetUiAlpha(0.0f);
}

void DeveloperPopup::OnShowUIPressed() {
    SetUiAlpha(1.0f);
}

// Only the alpha is written, so the nodes stay active; a group the scene did not wire is skipped.
void DeveloperPopup::SetUiAlpha(float alpha) {
    if (TopBar != nullptr) TopBar->alpha = alpha;
    if (HintCombo != nullptr) HintCombo->alpha = alpha;
    if (Boosters != nullptr) Boosters->alpha = alpha;
}

void DeveloperPopup::OnHidePressed() {
    CloseSelf();
}

}  // namespace unstack
