#pragma once

#include "engine/signals/SignalBus.h"
#include "game/popups/Popup.h"

namespace unstack::engine {
class Button;
class CanvasGroup;
class ISessionExport;
}  // namespace unstack::engine

namespace unstack {

class GameDataModel;

// A tool for the team: jump a level forward or back, hide or show the in-level interface for
// clean screenshots, and, where the platform records the session (the browser's development
// build), save it as a replay script. Only development builds offer a way to open it.
class DeveloperPopup : public Popup {
public:
    // The top bar and the combo-and-boosters area of the HUD; the booster buttons stand apart
    // from the combo bar, at the bottom edge, with a group of their own.
    engine::CanvasGroup* TopBar = nullptr;
    engine::CanvasGroup* HintCombo = nullptr;
    engine::CanvasGroup* Boosters = nullptr;

    engine::Button* NextLevelButton = nullptr;
    engine::Button* PrevLevelButton = nullptr;
    engine::Button* HideUIButton = nullptr;
    engine::Button* ShowUIButton = nullptr;
    engine::Button* CloseButton = nullptr;
    // Shown only where the platform can hand the session over.
    engine::Button* SaveSessionButton = nullptr;

    void Inject(engine::DiContainer& container) override;
    void Construct(unstack::GameDataModel& gameDataModel, engine::SignalBus& signalBus,
                   engine::ISessionExport* sessionExport = nullptr);

    void OnNextLevelPressed();
    void OnPrevLevelPressed();
    // The HUD turns invisible but keeps working; the popup stays open.
    void OnHideUIPressed();
    void OnShowUIPressed();
    void OnHidePressed();
    // Saves the session so far; the popup stays open.
    void OnSaveSessionPressed();

private:
    void RestartAndHide();
    void SetUiAlpha(float alpha);

    unstack::GameDataModel* GameDataModel = nullptr;
    engine::SignalBus* SignalBus = nullptr;
    engine::ISessionExport* SessionExport = nullptr;
};

}  // namespace unstack
