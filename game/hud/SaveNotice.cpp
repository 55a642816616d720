/*
 * Drives the save strip from the state of the store. Awake picks up what happened when the save
 * was opened, and Update then advances the store, chooses the caption and fades the strip towards
 * shown or hidden.
 */
#include "game/hud/SaveNotice.h"
#include "game/text/LocalizedText.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/di/DiContainer.h"
#include "engine/scene/Node.h"
#include "engine/store/ResilientStore.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"

namespace unstack {

void SaveNotice::Inject(engine::DiContainer& container) {
    Construct(container.TryResolve<engine::ResilientStore>());
}

// Has to run before Awake, which asks the store how the save was opened.
void SaveNotice::Construct(engine::ResilientStore* store) {
    store_ = store;
}

void SaveNotice::Awake() {
    // Taken once, so a scene built again does not tell it twice.
    if (store_ != nullptr) {
        switch (store_->TakeOpening()) {
            case engine::StoreOpening::RestoredFromCopy:
                openingText_ = RestoredText;
                break;
            case engine::StoreOpening::StartedFresh:
                openingText_ = LostText;
                break;
            case engine::StoreOpening::Whole:
                break;
        }
        if (!openingText_.empty()) openingLeft_ = kOpeningSeconds;
    }
    if (Group == nullptr) return;
    // The strip starts hidden even when there is something to tell; Update fades it in.
    Group->alpha = 0.0f;
    Group->GetNode().SetActive(false);
}

bool SaveNotice::Showing() const {
    return Group != nullptr && Group->GetNode().ActiveSelf();
}

void SaveNotice::Update() {
    if (store_ == nullptr || Group == nullptr) return;
    const float seconds = GetEngine().GetClock().UnscaledDeltaTime();
    // Advanced before Saving is read below, so the strip follows the store's state as of this
    // frame.
    store_->Advance(seconds);
    // This time also runs while a refusal holds the caption, so a long refusal can use up the
    // opening's word.
    if (openingLeft_ > 0.0f) openingLeft_ -= seconds;
    const bool opening = openingLeft_ > 0.0f;
    // A refusal now matters more than what happened at start.
    if (Text != nullptr && (!store_->Saving() || opening))
        LocalizedText::Set(*Text, store_->Saving() ? openingText_ : NotSavingText);
    // While the strip fades out the caption is not rewritten, so the last message stays readable
    // until it is gone.
    const float target = store_->Saving() && !opening ? 0.0f : 1.0f;
    // A full fade takes kFadeSeconds: a frame of 0.05 s moves the alpha by 0.05 / 0.25 = 0.2, so
    // five such frames complete it. The clamp to the target below absorbs any overshoot.
    const float step = seconds / kFadeSeconds;
    Group->alpha =
        target > Group->alpha ? std::min(target, Group->alpha + step) : std::max(target, Group->alpha - step);
    // A notice that has faded out leaves the scene's draw lists.
    Group->GetNode().SetActive(target > 0.0f || Group->alpha > 0.0f);
}

}  // namespace unstack
