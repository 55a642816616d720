/*
 * Runs the countdown as a chain of one-second delayed calls, each step scheduling the next, with
 * `wait` holding the pending one. Running out, declining and a failed video close the popup and
 * ask the manager for the lose popup. The video's other outcome closes it and fires the revive
 * signal.
 */
#include "game/popups/RevivePopup.h"

#include <string>

#include "engine/Engine.h"
#include "engine/core/Handle.h"
#include "engine/di/DiContainer.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/Label.h"
#include "game/popups/LosePopup.h"
#include "game/popups/PopupWiring.h"
#include "game/popups/PopupsManager.h"
#include "game/signals/AdsSignals.h"
#include "game/signals/CubeSignals.h"
#include "game/signals/RewardedAdsAction.h"
#include "game/signals/SoundsSignals.h"

namespace unstack {

void RevivePopup::Inject(engine::DiContainer& container) {
    PopupWiring wiring(*this, container);
    wiring.Require(Counter, "Counter");
    if (wiring.Complete()) Initialize(wiring.Bus());
}

void RevivePopup::Initialize(engine::SignalBus& signalBus) {
    SignalBus = &signalBus;
}

void RevivePopup::Show() {
    CurrentTime = Time;
    UpdateCounter();
    WaitSecond();
}

void RevivePopup::Hide() {
    wait.Kill();
    Popup::Hide();
}

void RevivePopup::WaitSecond() {
    // Dropping any earlier step keeps a single chain; two at once would take off two seconds per
    // second.
    wait.Kill();
    engine::Handle<RevivePopup> self(this, Life());
    wait = GetEngine()
               .Tweens()
               .DelayedCall(1.0f,
                            [self] {
                                if (self) self.Get()->OnSecondPassed();
                            })
               .SetUpdate(true);
}

void RevivePopup::OnSecondPassed() {
    CurrentTime -= 1;
    // With Time at 5 the label reads 5, 4, 3, 2, 1; the fifth step brings the count to 0 and
    // closes the popup without showing it.
    if (CurrentTime <= 0) {
        CloseSelf();
        if (PopupsManager* manager = PopupsManager::Instance.Get()) manager->Show<LosePopup>();
        return;
    }
    UpdateCounter();
    WaitSecond();
}

void RevivePopup::OnNoThanksPressed() {
    SignalBus->Fire(PlaySoundSignal("click"));
    CloseSelf();  // stops the count with it
    if (PopupsManager* manager = PopupsManager::Instance.Get()) manager->Show<LosePopup>();
}

void RevivePopup::UpdateCounter() {
    Counter->text = std::to_string(CurrentTime);
}

void RevivePopup::OnRevivePressed() {
    SignalBus->Fire(PlaySoundSignal("click"));
    wait.Kill();  // the count freezes while the video decides
    engine::Handle<RevivePopup> self(this, Life());
    // Captured apart from the popup, so the signal after CloseSelf is fired without reading a
    // member of the popup.
    engine::SignalBus* bus = SignalBus;
    SignalBus->Fire(ShowRewardedAdsSignal(RewardedAdsAction(
        RewardedAdsPlacement::revive,
        [self, bus] {
            // The answer may come after the popup is gone, and then neither callback does
            // anything.
            if (!self) return;
            self.Get()->CloseSelf();
            bus->Fire<ReviveGameSignal>();
        },
        [self] {
            if (!self) return;
            self.Get()->CloseSelf();
            if (PopupsManager* manager = PopupsManager::Instance.Get()) manager->Show<LosePopup>();
        })));
}

}  // namespace unstack
