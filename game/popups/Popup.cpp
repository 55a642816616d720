#include "game/popups/Popup.h"

#include <utility>

#include "engine/Engine.h"
#include "engine/scene/Node.h"
#include "engine/tween/TweenRunner.h"
#include "game/popups/PopupsManager.h"

namespace unstack {

void Popup::Show() {
    showTween_.Kill();
    // Under reduced motion the panel is simply there.
    if (GetEngine().ReducedMotion()) {
        GetNode().SetLocalScale(engine::Vec3(1.0f));
        return;
    }
    GetNode().SetLocalScale(engine::Vec3(0.0f));
    showTween_ =
        GetEngine().Tweens().Scale(GetNode(), 1.0f, 0.3f).SetEase(engine::Ease::OutBack).SetUpdate(true);
}

void Popup::AddOnCloseAction(CloseAction action) {
    OnCloseAction = std::move(action);
}

void Popup::Hide() {
    if (!OnCloseAction) return;
    // Taken out before it runs: an action that closes this popup again must not run itself twice,
    // and one that stores a new action keeps it for the next close.
    CloseAction action = std::move(OnCloseAction);
    OnCloseAction = nullptr;
    action();
}

void Popup::CloseSelf() {
    if (PopupsManager* manager = PopupsManager::Instance.Get()) manager->Hide(this);
}

}  // namespace unstack
