#include "game/popups/PausePopup.h"

#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/sdk/Device.h"
#include "engine/ui/Label.h"
#include "game/data/AppSettings.h"
#include "game/data/GameSettings.h"
#include "game/popups/GDPRPopup.h"
#include "game/popups/PopupWiring.h"
#include "game/popups/PopupsManager.h"
#include "game/popups/SettingsToggle.h"
#include "game/signals/AdsSignals.h"
#include "game/signals/CubeSignals.h"
#include "game/signals/DataModelSignals.h"
#include "game/signals/InterstitialAdsAction.h"
#include "game/signals/SoundsSignals.h"
#include "game/signals/TextSignals.h"
#include "game/text/Texts.h"

namespace unstack {

void PausePopup::Inject(engine::DiContainer& container) {
    PopupWiring wiring(*this, container);
    auto* settings = wiring.Resolve<unstack::GameSettings>();
    const auto* appSettings = wiring.Resolve<unstack::AppSettings>();
    wiring.RequireWithParts(SoundsToggle, "SoundsToggle");
    wiring.RequireWithParts(VibraToggle, "VibraToggle");
    auto* texts = wiring.Resolve<unstack::Texts>();
    wiring.Require(LanguageName, "LanguageName");
    wiring.RequireWithParts(ReducedMotionToggle, "ReducedMotionToggle");
    wiring.RequireWithParts(LargerTextToggle, "LargerTextToggle");
    if (!wiring.Complete()) return;
    Texts = texts;
    AppSettings = appSettings;
    Device = container.TryResolve<engine::IDevice>();
    Initialize(*settings, wiring.Bus());
}

void PausePopup::Initialize(unstack::GameSettings& gameSettings, engine::SignalBus& signalBus) {
    GameSettings = &gameSettings;
    SignalBus = &signalBus;
    SignalBus->Subscribe<GameSettingsChanged>(this, &PausePopup::OnGameSettingsChanged);
    if (Texts != nullptr) SignalBus->Subscribe<LanguageChangedSignal>(this, &PausePopup::ShowLanguage);
    // The icons are right before the first opening too.
    UpdateToggles();
    ShowLanguage();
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

void PausePopup::ShowLanguage() {
    if (Texts != nullptr && LanguageName != nullptr)
        LanguageName->text = std::string(NativeName(Texts->Current()));
}

// Clicked first, so the click is the last sound of the old language's screen.
void PausePopup::OnLanguagePressed() {
    SignalBus->Fire(PlaySoundSignal("click"));
    if (Texts != nullptr) Texts->SetLanguage(Texts->Next());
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
    // The consent question again, over the pause: the player may change the answer there and
    // read the privacy notice and the terms; closing it comes back here.
    SignalBus->Fire(PlaySoundSignal("click"));
    if (PopupsManager* popups = PopupsManager::Instance.Get()) {
        popups->Show<GDPRPopup>();
    } else {
        engine::Log::Warning("Privacy: no popup manager to show the consent question");
    }
}

}  // namespace unstack
