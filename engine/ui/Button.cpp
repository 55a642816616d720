#include "engine/ui/Button.h"

#include "engine/scene/Node.h"
#include "engine/ui/CanvasGroup.h"

namespace unstack::engine {

bool Button::IsInteractable() const {
    return interactable && IsActiveAndEnabled() && CanvasGroup::InteractableAt(GetNode());
}

bool Button::Press() {
    if (!IsInteractable()) return false;
    // A callback may add listeners or destroy this button: run a copy.
    const auto callbacks = onClick;
    for (const auto& callback : callbacks) {
        if (callback) callback();
    }
    return true;
}

void Button::OnPointerClick(PointerEventData& /*eventData*/) {
    Press();
}

void Button::OnPointerDown(PointerEventData& /*eventData*/) {
    pressed_ = IsInteractable();
}

void Button::OnPointerUp(PointerEventData& /*eventData*/) {
    pressed_ = false;
}

}  // namespace unstack::engine
