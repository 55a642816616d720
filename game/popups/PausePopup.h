#pragma once

#include "engine/signals/SignalBus.h"
#include "game/popups/Popup.h"

namespace unstack::engine {
class Button;
class IDevice;
class Label;
}  // namespace unstack::engine

namespace unstack {

struct AppSettings;
class GameSettings;
class SettingsToggle;
class Texts;

// Opens from the top bar's pause button while the game runs. Continue and restart both pass the
// interstitial gate first; the sound and vibration switches flip the player's settings, and their
// icons follow every change of the settings for as long as the scene lives, open or not; the
// privacy link opens the consent question over the popup, where the answer can be changed. Below
// them, one row per further switch: reduced motion, larger text, and the language, which shows the
// language on screen in its own name and moves to the next one at a press, changing every text at
// once, and is stored.
class PausePopup : public Popup {
public:
    engine::Button* ContinueButton = nullptr;
    engine::Button* RestartButton = nullptr;
    engine::Button* SoundsButton = nullptr;
    engine::Button* VibraButton = nullptr;
    engine::Button* PrivacyButton = nullptr;
    engine::Button* LanguageButton = nullptr;
    engine::Label* LanguageName = nullptr;  // on LanguageButton
    SettingsToggle* SoundsToggle = nullptr;
    SettingsToggle* VibraToggle = nullptr;
    engine::Button* ReducedMotionButton = nullptr;
    SettingsToggle* ReducedMotionToggle = nullptr;
    engine::Button* LargerTextButton = nullptr;
    SettingsToggle* LargerTextToggle = nullptr;

    void Inject(engine::DiContainer& container) override;
    void Initialize(unstack::GameSettings& gameSettings, engine::SignalBus& signalBus);

    void Show() override;
    void UpdateToggles();

    void OnContinuePressed();
    void OnRestartPressed();
    void OnSoundsPressed();
    void OnVibraPressed();
    void OnPrivacyPressed();
    void OnLanguagePressed();
    void OnReducedMotionPressed();
    void OnLargerTextPressed();

private:
    void OnGameSettingsChanged();
    void ShowLanguage();

    unstack::GameSettings* GameSettings = nullptr;
    engine::SignalBus* SignalBus = nullptr;
    // Where the privacy link goes (the address may be empty), and what opens it: a machine may
    // have nothing that does, and then Device is null.
    const unstack::AppSettings* AppSettings = nullptr;
    engine::IDevice* Device = nullptr;
    unstack::Texts* Texts = nullptr;
};

}  // namespace unstack
