/*
 * Handles the buttons of a developer menu: stepping the level back or forth, hiding or showing the
 * game's UI, and exporting the session. Level changes go through the model first and then a
 * restart signal, while the UI buttons act directly on three canvas groups.
 */
#include "game/popups/DeveloperPopup.h"

#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/sdk/SessionExport.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/data/GameDataModel.h"
#include "game/popups/PopupWiring.h"
#include "game/signals/CubeSignals.h"

namespace unstack {

void DeveloperPopup::Inject(engine::DiContainer& container) {
    PopupWiring wiring(*this, container);
    auto* model = wiring.Resolve<unstack::GameDataModel>();
    wiring.Require(TopBar, "TopBar");
    wiring.Require(HintCombo, "HintCombo");
    wiring.Require(Boosters, "Boosters");
    // The session export is optional: it is looked up outside the wiring, and a null result does
    // not stop Construct.
    if (wiring.Complete()) Construct(*model, wiring.Bus(), container.TryResolve<engine::ISessionExport>());
}

void DeveloperPopup::Construct(unstack::GameDataModel& gameDataModel, engine::SignalBus& signalBus,
                               engine::ISessionExport* sessionExport) {
    GameDataModel = &gameDataModel;
    SignalBus = &signalBus;
    SessionExport = sessionExport;
    // The save button is not among the required parts, so it may be null; when present, it shows
    // only if there is an exporter.
    if (SaveSessionButton != nullptr) SaveSessionButton->GetNode().SetActive(SessionExport != nullptr);
}

void DeveloperPopup::OnSaveSessionPressed() {
    if (SessionExport == nullptr) return;
    if (SessionExport->Export()) {
        engine::Log::Info("The session so far was saved as a replay script");
    } else {
        engine::Log::Warning("The session could not be saved");
    }
}

void DeveloperPopup::OnNextLevelPressed() {
    GameDataModel->TurnNextLevel();
    RestartAndHide();
}

void DeveloperPopup::OnPrevLevelPressed() {
    GameDataModel->TurnPrevLevel();
    RestartAndHide();
}

// Call after the model has moved to the new level, so that the restart finds it already set.
void DeveloperPopup::RestartAndHide() {
    SignalBus->Fire<RestartGameFromMenuSignal>();
    CloseSelf();
}

void DeveloperPopup::OnHideUIPressed() {
    SetUiAlpha(0.0f);
}

void DeveloperPopup::OnShowUIPressed() {
    SetUiAlpha(1.0f);
}

// Changes opacity alone: the three nodes stay active, so whatever they run goes on while they are
// unseen.
void DeveloperPopup::SetUiAlpha(float alpha) {
    TopBar->alpha = alpha;
    HintCombo->alpha = alpha;
    Boosters->alpha = alpha;
}

void DeveloperPopup::OnHidePressed() {
    CloseSelf();
}

}  // namespace unstack
