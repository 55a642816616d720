#include "game/popups/PausePopup.h"

#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/sdk/Device.h"
#include "game/data/AppSettings.h"
#include "game/data/GameSettings.h"
#include "game/popups/SettingsToggle.h"
#include "game/signals/AdsSignals.h"
#include "game/signals/CubeSignals.h"
#include "game/signals/DataModelSignals.h"
#include "game/signals/InterstitialAdsAction.h"
#include "game/signals/SoundsSignals.h"

namespace unstack {

void PausePopup::Inject(engine::DiContainer& container) {
    AppSettings = container.TryResolve<unstack::AppSettings>();
    Device = container.TryResolve<engine::IDevice>();
    if (auto* settings = container.TryResolve<unstack::GameSettings>())
        Initialize(*settings, container.Bus());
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
    if (GameSettings == nullptr) return;
    if (SoundsToggle != nullptr) SoundsToggle->UpdateEnable(GameSettings->Sounds());
    if (VibraToggle != nullptr) VibraToggle->UpdateEnable(GameSettings->Vibra());
}

void PausePopup::OnContinuePressed() {
    if (SignalBus == nullptr) {
        CloseSelf();
        return;
    }
    SignalBus->Fire(PlaySoundSignal("click"));
    engine::Handle<PausePopup> self(this, Life());
    SignalBus->Fire(
        ShowInterstitialAdsSignal(InterstitialAdsAction(InterstitialAdsPlacement::restart, [self] {
            if (PausePopup* popup = self.Get()) popup->CloseSelf();
        })));
}

// The level restarts while the popup still holds the game paused; closing it then resumes.
void PausePopup::OnRestartPressed() {
    if (SignalBus == nullptr) return;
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
    if (SignalBus == nullptr) return;
    GameSettings->Sounds(!GameSettings->Sounds());
    SignalBus->Fire(PlaySoundSignal("click"));
}

void PausePopup::OnVibraPressed() {
    if (SignalBus == nullptr) return;
    SignalBus->Fire(PlaySoundSignal("click"));
    GameSettings->Vibra(!GameSettings->Vibra());
}

void PausePopup::OnPrivacyPressed() {
    if (Device == nullptr) {
        engine::Log::Info("Privacy policy: nothing here can open an address");
        return;
    }
    if (AppSettings == nullptr || AppSettings->PrivacyPolicyUrl.empty()) {
        engine::Log::Info("Privacy policy: no address is configured");
        return;
    }
    if (!Device->OpenUrl(AppSettings->PrivacyPolicyUrl))
        engine::Log::Info("Privacy policy: " + AppSettings->PrivacyPolicyUrl + " could not be opened");
}

}  // namespace unstack
