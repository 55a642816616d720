/*
 * Runs the combo meter from signals. A removal raises the count, refills the bar, starts a new
 * drain and fires the stars earned; a drain that reaches its end resets the combo. The running
 * drain is the only timer, so replacing it is what keeps a combo alive.
 */
#include "game/hud/ComboBar.h"

#include <string>

#include "engine/Engine.h"
#include "engine/core/Handle.h"
#include "engine/di/DiContainer.h"
#include "engine/scene/Node.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/signals/CubeSignals.h"
#include "game/text/LocalizedText.h"

namespace unstack {

void ComboBar::Inject(engine::DiContainer& container) {
    Construct(container.Bus());
}

void ComboBar::Construct(engine::SignalBus& signalBus) {
    SignalBus = &signalBus;
}

void ComboBar::Start() {
    SignalBus->Subscribe<CoreGameStartedSignal>(this, &ComboBar::OnGameStarted);
    SignalBus->Subscribe<CubeKilledSignal>(this, &ComboBar::OnToysMatched);
    subscribed_ = true;
}

void ComboBar::OnDestroy() {
    tween.Kill();
    // Without a completed Start there is nothing to unsubscribe, and the bus pointer may still be
    // null.
    if (!subscribed_) return;
    SignalBus->Unsubscribe<CoreGameStartedSignal>(this, &ComboBar::OnGameStarted);
    SignalBus->Unsubscribe<CubeKilledSignal>(this, &ComboBar::OnToysMatched);
    subscribed_ = false;
}

void ComboBar::OnGameStarted() {
    // The reset leaves the title alone, so the title is refreshed after it, once the count is 0.
    ResetCombo();
    UpdateTitle();
}

void ComboBar::OnToysMatched(const CubeKilledSignal& signal) {
    if (signal.starsEarned) return;
    if (Bar != nullptr) Bar->GetNode().SetActive(true);
    const auto cap = static_cast<std::int32_t>(times.size());
    // With three entries in the table, quick removals give counts 1, 2, 3, 3 and drains of
    // times[1], times[2], defaultTime, defaultTime. With an empty table the count stays 0 and so
    // do the stars.
    if (CurrentCombo < cap) ++CurrentCombo;
    UpdateTitle();
    // The old drain must go first, or its completion would end the combo that this removal has
    // just extended.
    tween.Kill();
    OnUpdateBar(1.0f);
    const float drain = CurrentCombo < cap ? times[static_cast<std::size_t>(CurrentCombo)] : defaultTime;
    engine::Handle<ComboBar> self(this);
    tween = GetEngine()
                .Tweens()
                .FloatValue(1.0f, 0.0f, drain,
                            [self](float value) {
                                if (ComboBar* bar = self.Get()) bar->OnUpdateBar(value);
                            })
                .OnComplete([self] {
                    if (ComboBar* bar = self.Get()) bar->ResetCombo();
                });
    // The raised count is sent, so three quick removals earn 1 + 2 + 3 = 6 stars, given a cap of
    // at least three.
    SignalBus->Fire(AddStarSignal(CurrentCombo));
}

void ComboBar::ResetCombo() {
    tween.Kill();
    tween.Reset();
    CurrentCombo = 0;
    OnUpdateBar(0.0f);
    if (Bar != nullptr) Bar->GetNode().SetActive(false);
}

void ComboBar::UpdateTitle() {
    if (Title == nullptr) return;
    // The caption starts with the second removal in a row; a single one is not announced as a
    // combo.
    if (CurrentCombo < 2) {
        LocalizedText::Set(*Title, "");
    } else {
        LocalizedText::Set(*Title, "combo.caption", {std::to_string(CurrentCombo)});
    }
}

void ComboBar::OnUpdateBar(float value) {
    if (Bar != nullptr) Bar->SetFillAmount(value);
}

}  // namespace unstack
