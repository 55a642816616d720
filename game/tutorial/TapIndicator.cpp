/*
 * Keeps a tapping hand over a chosen cube. PlaceIndicator stores the cube as a handle and shows
 * the hand; Update then projects the cube's position again each frame, so camera and window
 * changes carry over to the hand. Place turns that canvas point into an offset inside CanvasRect.
 * The tapping itself is a separate scale tween that lives from OnEnable to OnDisable and does not
 * touch the position.
 */
#include "game/tutorial/TapIndicator.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/cubes/CubeObject.h"

namespace unstack {

namespace {
constexpr float kPi = 3.14159265f;
}

void TutorialPart1::PlaceIndicator(CubeObject& cubeObject) {
    target_ = engine::Handle<CubeObject>(&cubeObject);
    if (Indicator != nullptr) Indicator->GetNode().SetActive(true);
    Place();
}

engine::Camera* TutorialPart1::FindCamera() const {
    if (engine::Camera* camera = MainCamera.Get()) return camera;
    return GetScene().FindComponent<engine::Camera>(false);
}

bool TutorialPart1::TargetOnCanvas(engine::Vec2& point) const {
    const CubeObject* cube = target_.Get();
    const engine::Camera* camera = FindCamera();
    const engine::Canvas* canvas =
        CanvasRect != nullptr ? engine::Canvas::Of(CanvasRect->GetNode()) : nullptr;
    // On false the point is left unwritten, so callers must check the result before using it.
    if (cube == nullptr || camera == nullptr || canvas == nullptr) return false;
    const engine::Vec3 screen = camera->WorldToScreenPoint(cube->GetNode().WorldPosition());
    point = canvas->ScreenToCanvas({screen.x, screen.y}, canvas->ScreenSize());
    return true;
}

void TutorialPart1::Place() {
    engine::Vec2 onCanvas;
    if (Indicator == nullptr || !TargetOnCanvas(onCanvas)) return;
    const engine::Rect rect = CanvasRect->WorldRect();
    // The hand's offset counts from CanvasRect's pivot, so that point is subtracted. For a rect
    // from (0, 0) of size 1000 by 2000 with pivot (0.5, 0.5), the canvas point (600, 900) becomes
    // (100, -100).
    const engine::Vec2 local = onCanvas - (rect.min + rect.Size() * CanvasRect->pivot);
    Indicator->GetNode().SetLocalPosition({local.x, local.y, 0.0f});
}

engine::Vec2 TutorialPart1::FingertipOnCanvas() const {
    if (Indicator == nullptr) return engine::Vec2(0.0f);
    const engine::Rect rect = Indicator->WorldRect();
    return rect.min + rect.Size() * Indicator->pivot;
}

void TutorialPart1::Update() {
    // A hand over a cube that is gone (its level was rebuilt) would point at nothing.
    if (Indicator != nullptr && !target_) {
        // Only the hand's node is switched off; PlaceIndicator switches it on again with the next
        // cube.
        Indicator->GetNode().SetActive(false);
        return;
    }
    Place();
}

void TutorialPart1::OnEnable() {
    if (Indicator == nullptr) return;
    engine::Handle<engine::Node> hand = Indicator->GetNode().GetHandle();
    hand->SetLocalScale(engine::Vec3(1.0f));
    // The depth of the press: a TapScale of 0.86 gives a dip of 0.14.
    const float dip = 1.0f - TapScale;
    // A press and release about the fingertip, then a rest; on real time like every tutorial motion.
    tap_ = GetEngine()
               .Tweens()
               .FloatValue(0.0f, 1.0f, 1.2f,
                           [hand, dip](float t) {
                               engine::Node* node = hand.Get();
                               if (node == nullptr) return;
                               // The first half of the cycle is half a sine wave, the second half
                               // is rest. At t = 0.25 the press is 1 and the scale 0.86; from t =
                               // 0.5 on the scale stays 1.
                               const float press = t < 0.5f ? std::sin(t * 2.0f * kPi) : 0.0f;
                               const float s = 1.0f - dip * std::max(press, 0.0f);
                               node->SetLocalScale({s, s, 1.0f});
                           })
               .SetEase(engine::Ease::Linear)
               .SetLoops(-1, engine::LoopType::Restart)
               .SetUpdate(true);
}

void TutorialPart1::OnDisable() {
    tap_.Kill();
    // The tween may be stopped in the middle of a press, so full size is put back by hand.
    if (Indicator != nullptr) Indicator->GetNode().SetLocalScale(engine::Vec3(1.0f));
}

}  // namespace unstack
