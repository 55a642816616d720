#pragma once

#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/signals/SignalBus.h"
#include "engine/ui/Rect.h"

namespace unstack::engine {
class Camera;
class KeyValueStore;
class Label;
class Node;
}  // namespace unstack::engine

namespace unstack {

class GameController;
class ViewZoom;

// Keeps the level's shape in view at any window size: on the camera's node, it places the camera
// so that the shape's bounds on screen fill the play area left free by the interface (the top bar,
// the combo, the booster buttons), with a small margin, then applies the player's zoom and pan on
// top. The bounds are measured when a level is set up and again when the window or the free area
// changes, so the view stays still while cubes fly off and the shape turns. It lays the soft shadow
// under the shape, and the first time a level's fitted cubes are smaller than a fingertip it shows
// the player, once, that they can zoom.
class ShapeFraming : public engine::Component {
public:
    GameController* Controller = nullptr;
    ViewZoom* Zoom = nullptr;
    engine::Node* Shadow = nullptr;
    // Interface the shape keeps clear of: each cuts the free area from the side that keeps most of it.
    std::vector<engine::Node*> Covers;
    // The one-line zoom tip, hidden until it is shown; its label takes the text.
    engine::Node* ZoomTip = nullptr;
    engine::Label* ZoomTipText = nullptr;

    // The fitted view's vertical field of view.
    float FieldOfView = 40.0f;
    // Kept clear around the shape inside the free area, as a share of the screen's smaller side.
    float Margin = 0.03f;
    // The deepest zoom shows the nearest cube's face this large, in density-independent pixels.
    float MaxFaceDp = 64.0f;
    // A small shape stands back until its nearest face is no larger than this.
    float MaxFittedFaceDp = 100.0f;
    // Below this face size the fitted cubes are too small for a fingertip.
    float FingerDp = 40.0f;
    float ZoomTipSeconds = 4.0f;

    void Inject(engine::DiContainer& container) override;
    void Construct(engine::SignalBus& signalBus, engine::KeyValueStore* store);

    // The free play area in screen pixels (y down), before the margin.
    engine::Rect FreeArea() const;
    // The nearest cube's face on screen in the fitted view, in density-independent pixels.
    float FittedFaceDp() const { return fittedFaceDp_; }
    float Radius() const { return radius_; }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void OnGameStarted();
    void Fit(const engine::Camera& camera);
    void Apply(engine::Camera& camera);
    void MaybeShowZoomTip();

    engine::SignalBus* SignalBus = nullptr;
    engine::KeyValueStore* store_ = nullptr;
    bool newLevel_ = true;
    engine::Vec2 fittedScreen_{0.0f};
    engine::Rect fittedArea_;
    float radius_ = 5.0f;
    // The fitted camera, relative to the container's centre.
    engine::Vec3 offset_{0.0f, 0.0f, -26.0f};
    float fittedFaceDp_ = 0.0f;
    float shadowY_ = -5.0f;
    float shadowWidth_ = 10.0f;
    float tipLeft_ = 0.0f;
};

}  // namespace unstack
