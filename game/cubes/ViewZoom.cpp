#include "game/cubes/ViewZoom.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/di/DiContainer.h"
#include "game/signals/TutorialSignals.h"

namespace unstack {

void ViewZoom::Inject(engine::DiContainer& container) {
    Construct(container.Bus());
}

void ViewZoom::Construct(engine::SignalBus& signalBus) {
    SignalBus = &signalBus;
    SignalBus->Subscribe<TutorialLockRotationSignal>(this, &ViewZoom::OnTutorialLockDrag);
}

void ViewZoom::OnTutorialLockDrag(const TutorialLockRotationSignal& signal) {
    locked = signal.locked;
}

void ViewZoom::Reset() {
    zoom_ = 1.0f;
    pan_ = engine::Vec2(0.0f);
}

engine::Vec2 ViewZoom::ToView(engine::Vec2 pixel) const {
    const engine::Vec2 screen = glm::max(GetEngine().Input().ScreenSize(), engine::Vec2(1.0f));
    // Both axes in half-heights, so that a pixel is as long across as it is down.
    return {(2.0f * pixel.x - screen.x) / screen.y, 1.0f - 2.0f * pixel.y / screen.y};
}

void ViewZoom::Clamp() {
    zoom_ = std::clamp(zoom_, 1.0f, std::max(1.0f, MaxZoom));
    const engine::Vec2 screen = glm::max(GetEngine().Input().ScreenSize(), engine::Vec2(1.0f));
    const float aspect = screen.x / screen.y;
    const float room = 1.0f - 1.0f / zoom_;
    pan_ = glm::clamp(pan_, engine::Vec2(-aspect * room, -room), engine::Vec2(aspect * room, room));
}

void ViewZoom::ZoomAbout(engine::Vec2 pixel, float factor) {
    if (!(factor > 0.0f)) return;
    const float before = zoom_;
    zoom_ = std::clamp(zoom_ * factor, 1.0f, std::max(1.0f, MaxZoom));
    // The point under the pixel lies at pan + view / zoom; keep it there across the change.
    pan_ += ToView(pixel) * (1.0f / before - 1.0f / zoom_);
    Clamp();
}

void ViewZoom::PanBy(engine::Vec2 pixels) {
    const engine::Vec2 screen = glm::max(GetEngine().Input().ScreenSize(), engine::Vec2(1.0f));
    // The view follows the fingers: the camera moves the other way.
    pan_ -= engine::Vec2(2.0f * pixels.x, -2.0f * pixels.y) / screen.y / zoom_;
    Clamp();
}

void ViewZoom::SetZoom(float zoom) {
    zoom_ = zoom;
    Clamp();
}

void ViewZoom::OnPinch(engine::PinchEventData& eventData) {
    if (locked) return;
    PanBy(eventData.centerDelta);
    ZoomAbout(eventData.center, eventData.scale);
}

void ViewZoom::OnScroll(engine::ScrollEventData& eventData) {
    if (locked) return;
    ZoomAbout(eventData.position, std::pow(NotchFactor, eventData.notches));
}

}  // namespace unstack
