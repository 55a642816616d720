/*
 * Ties the hint button to the model's hint count and turns presses into hint signals. Every redraw
 * goes through UpdateButton, whether it comes from the model's signal, a press or an unlock, and
 * the locked flag stops it there so that the lock picture stays undisturbed.
 */
#include "game/hud/HintButton.h"

#include "engine/di/DiContainer.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/data/GameDataModel.h"
#include "game/signals/CubeSignals.h"
#include "game/signals/DataModelSignals.h"
#include "game/signals/SoundsSignals.h"
#include "game/text/LocalizedText.h"

namespace unstack {

void HintButton::Inject(engine::DiContainer& container) {
    Initialize(container.Bus(), container.Resolve<unstack::GameDataModel>());
}

void HintButton::Initialize(engine::SignalBus& signalBus, unstack::GameDataModel& dataModel) {
    SignalBus = &signalBus;
    DataModel = &dataModel;
    Subscribe();
    // Draws the first count at once instead of waiting for the first update signal.
    UpdateButton();
}

void HintButton::Subscribe() {
    SubscribeUpdates<HintsUpdatedSignal>();
}

void HintButton::Unsubscribe() {
    UnsubscribeUpdates<HintsUpdatedSignal>();
}

void HintButton::OnDestroy() {
    Unsubscribe();
}

std::int32_t HintButton::Owned() const {
    return DataModel != nullptr ? DataModel->Hints() : 0;
}

void HintButton::UpdateButton() {
    // A hint count that changes during a lock must not bring the badge or the video marker back.
    // The new count shows after UnlockButton.
    if (locked) return;
    BoosterButton::UpdateButton();
}

void HintButton::OnButtonPressed() {
    SignalBus->Fire(PlaySoundSignal("click"));
    if (locked) return;
    SignalBus->Fire<HintSignal>();
    UpdateButton();
}

// Leaves the note as it is; a caller that wants one calls ShowLockNote after this, since that call
// is ignored while the button is unlocked.
void HintButton::LockButton() {
    locked = true;
    SetPicture(LockedSprite);
    if (Badge != nullptr) Badge->SetActive(false);
    if (Ads != nullptr) Ads->SetActive(false);
}

void HintButton::UnlockButton() {
    // Cleared before the redraw below, which would otherwise return early and leave both the badge
    // and the video marker hidden.
    locked = false;
    if (LockNote != nullptr) LockNote->SetActive(false);
    SetPicture(UnlockedSprite);
    UpdateButton();
}

void HintButton::ShowLockNote(const std::string& key, std::vector<std::string> args) {
    if (!locked) return;
    if (LockNoteText != nullptr) LocalizedText::Set(*LockNoteText, key, std::move(args));
    if (LockNote != nullptr) LockNote->SetActive(true);
}

void HintButton::SetPicture(const engine::Sprite& sprite) {
    if (auto* image = GetNode().GetComponent<engine::Image>()) image->sprite = sprite;
}

}  // namespace unstack
