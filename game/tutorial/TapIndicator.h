#pragma once

#include "engine/core/Handle.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/tween/TweenHandle.h"

namespace unstack::engine {
class Camera;
class RectTransform;
}  // namespace unstack::engine

namespace unstack {

class CubeObject;

// The tap indicator: a pointing hand whose pivot is its fingertip, laid over a chosen cube.
class TutorialPart1 : public engine::Component {
public:
    // The hand; a child of CanvasRect anchored at its pivot, so its offset is a point of that rect.
    engine::RectTransform* Indicator = nullptr;
    // The full-screen rect that holds the hand.
    engine::RectTransform* CanvasRect = nullptr;
    // The camera that shows the cubes; without one, the scene's first camera.
    engine::Handle<engine::Camera> MainCamera;
    // How far the hand dips toward the screen on each tap of its animation.
    float TapScale = 0.86f;

    // Puts the fingertip over the cube: its world position projected through the camera to the
    // screen, then to CanvasRect.
    void PlaceIndicator(CubeObject& cubeObject);

    // Where the fingertip is, in canvas units.
    engine::Vec2 FingertipOnCanvas() const;
    // Where the cube pointed at appears, in canvas units; false without a cube or a camera.
    bool TargetOnCanvas(engine::Vec2& point) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    // The camera frames each new level and follows the window, after the cube was pointed at:
    // the hand follows the cube's picture, not the cube (turning is locked while it shows).
    void Update() override;

private:
    engine::Camera* FindCamera() const;
    void Place();

    engine::Handle<CubeObject> target_;
    engine::TweenHandle tap_;
};

}  // namespace unstack
