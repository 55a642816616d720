#include "game/popups/PausePopup.h"

#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/sdk/Device.h"
#include "game/data/AppSettings.h"
#include "game/data/GameSettings.h"
#include "game/popups/PopupWiring.h"
#include "game/popups/SettingsToggle.h"
#include "game/signals/AdsSignals.h"
#include "game/signals/CubeSignals.h"
#include "game/signals/DataModelSignals.h"
#include "game/signals/InterstitialAdsAction.h"
#include "game/signals/SoundsSignals.h"

namespace unstack {

void PausePopup::Inject(engine::DiContainer& container) {
    PopupWiring wiring(*this, container);
    auto* settings = wiring.Resolve<unstack::GameSettings>();
    const auto* appSettings = wiring.Resolve<unstack::AppSettings>();
    wiring.RequireWithParts(SoundsToggle, "SoundsToggle");
    wiring.RequireWithParts(VibraToggle, "VibraToggle");
    wiring.RequireWithParts(ReducedMotionToggle, "ReducedMotionToggle");
    wiring.RequireWithParts(LargerTextToggle, "LargerTextToggle");
    if (!wiring.Complete()) return;
    AppSettings = appSettings;
    Device = container.TryResolve<engine::IDevice>();
    Initialize(*settings, wiring.Bus());
}

void PausePopup::Initialize(unstack::GameSettings& gameSettings, engine::SignalBus& signalBus) {
    GameSettings = &gameSettings;
    SignalBus = &signalBus;
    SignalBus->Subscribe<GameSettingsChanged>(this, &PausePopup::OnGameSettingsChanged);
    // The icons are right before the first opening too.
    UpdateToggles();
}

void PausePopup::Show() {
    Popup::Show();
    UpdateToggles();
}

void PausePopup::OnGameSettingsChanged() {
    UpdateToggles();
}

void PausePopup::UpdateToggles() {
    SoundsToggle->UpdateEnable(GameSettings->Sounds());
    VibraToggle->UpdateEnable(GameSettings->Vibra());
    ReducedMotionToggle->UpdateEnable(GameSettings->ReducedMotion());
    LargerTextToggle->UpdateEnable(GameSettings->LargerText());
}

void PausePopup::OnContinuePressed() {
    SignalBus->Fire(PlaySoundSignal("click"));
    engine::Handle<PausePopup> self(this, Life());
    SignalBus->Fire(
        ShowInterstitialAdsSignal(InterstitialAdsAction(InterstitialAdsPlacement::restart, [self] {
            if (PausePopup* popup = self.Get()) popup->CloseSelf();
        })));
}

// The level restarts while the popup still holds the game paused; closing it then resumes.
void PausePopup::OnRestartPressed() {
    SignalBus->Fire(PlaySoundSignal("click"));
    engine::Handle<PausePopup> self(this, Life());
    SignalBus->Fire(
        ShowInterstitialAdsSignal(InterstitialAdsAction(InterstitialAdsPlacement::restart, [self] {
            PausePopup* popup = self.Get();
            if (popup == nullptr) return;
            popup->SignalBus->Fire<RestartGameFromMenuSignal>();
            popup->CloseSelf();
        })));
}

// Switched first, then clicked: the click is heard only when sounds come on.
void PausePopup::OnSoundsPressed() {
    GameSettings->Sounds(!GameSettings->Sounds());
    SignalBus->Fire(PlaySoundSignal("click"));
}

void PausePopup::OnVibraPressed() {
    SignalBus->Fire(PlaySoundSignal("click"));
    GameSettings->Vibra(!GameSettings->Vibra());
}

// The switch shows what the game plays by; the first press makes it the player's own choice.
void PausePopup::OnReducedMotionPressed() {
    SignalBus->Fire(PlaySoundSignal("click"));
    GameSettings->ReducedMotion(!GameSettings->ReducedMotion());
}

void PausePopup::OnLargerTextPressed() {
    SignalBus->Fire(PlaySoundSignal("click"));
    GameSettings->LargerText(!GameSettings->LargerText());
}

void PausePopup::OnPrivacyPressed() {
    if (Device == nullptr) {
        engine::Log::Info("Privacy policy: nothing here can open an address");
        return;
    }
    if (AppSettings->PrivacyPolicyUrl.empty()) {
        engine::Log::Info("Privacy policy: no address is configured");
        return;
    }
    if (!Device->OpenUrl(AppSettings->PrivacyPolicyUrl))
        engine::Log::Info("Privacy policy: " + AppSettings->PrivacyPolicyUrl + " could not be opened");
}

}  // namespace unstack
