/*
 * Each frame moves the store's retry timer on, then fades the strip towards hidden or shown
 * depending on whether the store is saving.
 */
#include "game/hud/SaveNotice.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/di/DiContainer.h"
#include "engine/scene/Node.h"
#include "engine/store/ResilientStore.h"
#include "engine/ui/CanvasGroup.h"

namespace unstack {

void SaveNotice::Inject(engine::DiContainer& container) {
    Construct(container.TryResolve<engine::ResilientStore>());
}

void SaveNotice::Construct(engine::ResilientStore* store) {
    store_ = store;
}

void SaveNotice::Awake() {
    if (Group == nullptr) return;
    Group->alpha = 0.0f;
    Group->GetNode().SetActive(false);
}

bool SaveNotice::Showing() const {
    return Group != nullptr && Group->GetNode().ActiveSelf();
}

void SaveNotice::Update() {
    if (store_ == nullptr || Group == nullptr) return;
    const float seconds = GetEngine().GetClock().UnscaledDeltaTime();
    // Advanced before Saving is read, so a change made by this call sets the fade direction in the
    // same frame.
    store_->Advance(seconds);
    const float target = store_->Saving() ? 0.0f : 1.0f;
    // A full fade takes kFadeSeconds: a frame of 0.05 s moves alpha by 0.2, and the clamp below
    // stops a long frame from overshooting.
    const float step = seconds / kFadeSeconds;
    Group->alpha =
        target > Group->alpha ? std::min(target, Group->alpha + step) : std::max(target, Group->alpha - step);
    // A notice that has faded out leaves the scene's draw lists.
    Group->GetNode().SetActive(target > 0.0f || Group->alpha > 0.0f);
}

}  // namespace unstack
