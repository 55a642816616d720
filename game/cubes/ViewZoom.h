#pragma once

#include "engine/input/EventHandlers.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/signals/SignalBus.h"

namespace unstack {

struct TutorialLockRotationSignal;

// How far the player has zoomed into the shape and where the zoomed view looks, on top of the
// fitted view the level's framing works out. On the background, it takes the pinches and wheel
// turns that fall on the shape or around it (the input router hands them to the background when
// nothing under the pointer takes them). The framing reads Zoom() and Pan() every frame.
//
// Pan is the camera's offset from the fitted view, in half-heights of the fitted view at the
// shape's centre, so it does not depend on the window's size or the shape's. The zoomed view never
// leaves the fitted one.
class ViewZoom : public engine::Component, public engine::IPinchHandler, public engine::IScrollHandler {
public:
    // The deepest zoom; the framing sets it from the size of the shape's cubes.
    float MaxZoom = 1.0f;
    bool locked = false;
    // How much one wheel notch zooms.
    float NotchFactor = 1.15f;

    void Inject(engine::DiContainer& container) override;
    void Construct(engine::SignalBus& signalBus);

    float Zoom() const { return zoom_; }
    engine::Vec2 Pan() const { return pan_; }
    // Back to the fitted view.
    void Reset();
    // Zooms by `factor` (above 1 closer) keeping what lies under `pixel` there.
    void ZoomAbout(engine::Vec2 pixel, float factor);
    // Moves the view with the fingers by `pixels` on screen.
    void PanBy(engine::Vec2 pixels);
    // Sets the zoom as it stands, brought within the limits with the pan (after a resize).
    void SetZoom(float zoom);

    void OnPinch(engine::PinchEventData& eventData) override;
    void OnScroll(engine::ScrollEventData& eventData) override;

private:
    void OnTutorialLockDrag(const TutorialLockRotationSignal& signal);
    // Screen pixels to the view's units (x right, y up; the middle of the screen is 0).
    engine::Vec2 ToView(engine::Vec2 pixel) const;
    void Clamp();

    engine::SignalBus* SignalBus = nullptr;
    float zoom_ = 1.0f;
    engine::Vec2 pan_{0.0f};
};

}  // namespace unstack
