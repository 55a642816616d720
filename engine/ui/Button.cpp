#include "engine/ui/Button.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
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

void Button::Update() {
    const float dt = GetScene().HasEngine() ? GetEngine().GetClock().UnscaledDeltaTime() : 0.0f;
    if (dt <= 0.0f) return;
    // A stiff, lightly damped spring toward the target, stepped in small slices so a long frame
    // cannot make it unstable.
    const float target = Pressed() ? 1.0f : 0.0f;
    constexpr float kStiffness = 900.0f;
    constexpr float kDamping = 24.0f;
    constexpr float kSlice = 1.0f / 240.0f;
    for (float left = std::min(dt, 0.25f); left > 0.0f; left -= kSlice) {
        const float step = std::min(left, kSlice);
        speed_ += (kStiffness * (target - depth_) - kDamping * speed_) * step;
        depth_ += speed_ * step;
    }
    if (target == 0.0f && std::abs(depth_) < 1e-3f && std::abs(speed_) < 1e-2f) depth_ = speed_ = 0.0f;
}

void Button::OnDisable() {
    pressed_ = false;
    depth_ = speed_ = 0.0f;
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
