/*
 * Watches the cubes on screen and shows a short caption for an end face the player has not been
 * told about. Signals for level start, player moves, pause and lessons set the flags that gate
 * Update or take the tip down. Update runs a scan once per interval, and the first visible cube
 * with an untold face leads to Show, which records the face in the store and opens the panel.
 * While a tip is up no scan runs, so Hide is what lets the search go on.
 */
#include "game/tutorial/FaceTip.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/di/DiContainer.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Node.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Label.h"
#include "game/core/CubeDirectionType.h"
#include "game/cubes/CubeObject.h"
#include "game/cubes/CubesContainer.h"
#include "game/cubes/ToysRotator.h"
#include "game/data/Utils.h"
#include "game/signals/CubeSignals.h"
#include "game/signals/TutorialSignals.h"
#include "game/text/LocalizedText.h"

namespace unstack {

namespace {
// Within about 50 degrees of the line of sight an end face reads as turned to the player; the
// shape rests at 45 degrees to the camera, so both of its visible sides count.
constexpr float kFacingCosine = 0.6f;
// Extra wait after a tap or turn, added on top of ScanInterval.
constexpr float kSettleSeconds = 0.5f;
}  // namespace

void FaceTip::Inject(engine::DiContainer& container) {
    Construct(container.Bus(), container.Resolve<engine::KeyValueStore>());
}

void FaceTip::Construct(engine::SignalBus& signalBus, engine::KeyValueStore& store) {
    SignalBus = &signalBus;
    store_ = &store;
    SignalBus->Subscribe<CoreGameStartedSignal>(this, &FaceTip::OnLevelStarted);
    SignalBus->Subscribe<CubeSelectedSignal>(this, &FaceTip::OnPlayerMoved);
    SignalBus->Subscribe<ShapeTurnedSignal>(this, &FaceTip::OnPlayerMoved);
    SignalBus->Subscribe<ChangePauseSignal>(this, &FaceTip::OnPauseChanged);
    SignalBus->Subscribe<TutorialStartedSignal>(this, &FaceTip::OnTutorialStarted);
    SignalBus->Subscribe<TutorialEndedSignal>(this, &FaceTip::OnTutorialEnded);
    if (Panel != nullptr) Panel->SetActive(false);
}

FaceTip::Face FaceTip::FaceTowardCamera(const CubeObject& cube, engine::Vec3 cameraPosition) {
    const engine::Node& node = cube.GetNode();
    const engine::Vec3 toCamera = cameraPosition - node.WorldPosition();
    const float distance = glm::length(toCamera);
    // A cube exactly at the camera has no direction to it, and the division below would be by
    // zero.
    if (distance <= 0.0f) return Face::None;
    const engine::Vec3 heading = node.WorldRotation() * DirectionVector(cube.Type());
    // Both vectors have length one if DirectionVector gives unit vectors, so this is the cosine of
    // the angle between heading and line of sight. At 45 degrees it is about 0.71 and counts as
    // Dot; at 60 degrees it is 0.5 and counts as neither; at 135 degrees it is about -0.71 and
    // counts as Ring.
    const float along = glm::dot(heading, toCamera / distance);
    if (along > kFacingCosine) return Face::Dot;
    if (along < -kFacingCosine) return Face::Ring;
    return Face::None;
}

bool FaceTip::Told(Face face) const {
    const std::string_view key = face == Face::Dot ? DOT_TIP_SHOWN_KEY : RING_TIP_SHOWN_KEY;
    return Utils::GetPrefsBoolValue(*store_, key, false);
}

void FaceTip::Update() {
    if (showing_ != Face::None || paused_ || lessonRunning_) return;
    // Told only of a shape at rest: not while a drag turns it.
    const auto* rotator = GetScene().FindComponent<ToysRotator>(false);
    if (rotator != nullptr && rotator->isDragging) {
        // Starting again from zero makes the scan wait a full interval after the drag ends.
        sinceScan_ = 0.0f;
        return;
    }
    sinceScan_ += GetEngine().GetClock().UnscaledDeltaTime();
    if (sinceScan_ < ScanInterval) return;
    sinceScan_ = 0.0f;
    // Once both tips are told there is nothing left to find, so the walk over the cubes and its
    // raycasts are skipped.
    if (Told(Face::Dot) && Told(Face::Ring)) return;
    const Face face = FindUntoldFace();
    if (face != Face::None) Show(face);
}

FaceTip::Face FaceTip::FindUntoldFace() const {
    const auto* container = GetScene().FindComponent<CubesContainer>(false);
    const auto* camera = GetScene().FindComponent<engine::Camera>(false);
    if (container == nullptr || camera == nullptr) return Face::None;
    const engine::Vec3 eye = camera->GetNode().WorldPosition();
    engine::InputRouter& input = GetEngine().Input();
    const engine::Vec2 screen = input.ScreenSize();
    // Read once before the loop, so the store is not asked again for each cube.
    const bool dotTold = Told(Face::Dot);
    const bool ringTold = Told(Face::Ring);
    for (engine::Node* child : container->GetNode().Children()) {
        const auto* cube = child->GetComponent<CubeObject>();
        if (cube == nullptr || cube->Killed()) continue;
        const Face face = FaceTowardCamera(*cube, eye);
        if (face == Face::None || (face == Face::Dot && dotTold) || (face == Face::Ring && ringTold))
            continue;
        // Seen only when the ray through its centre meets this cube first.
        const engine::Vec3 p = camera->WorldToScreenPoint(child->WorldPosition());
        // A centre outside the window cannot be seen by the player, so no ray is cast for it.
        if (p.x < 0.0f || p.y < 0.0f || p.x > screen.x || p.y > screen.y) continue;
        if (input.Raycast({p.x, p.y}).node.Get() == child) return face;
    }
    return Face::None;
}

void FaceTip::Show(Face face) {
    showing_ = face;
    // Stored as soon as the tip appears, not when it goes, so a tip that is cut short still counts
    // as told.
    Utils::SetPrefsBoolValue(*store_, face == Face::Dot ? DOT_TIP_SHOWN_KEY : RING_TIP_SHOWN_KEY, true);
    if (Caption != nullptr) {
        LocalizedText::Set(*Caption, face == Face::Dot ? "lesson.face_dot" : "lesson.face_ring");
    }
    if (Panel != nullptr) Panel->SetActive(true);
}

void FaceTip::Hide() {
    showing_ = Face::None;
    sinceScan_ = 0.0f;
    if (Panel != nullptr) Panel->SetActive(false);
}

void FaceTip::OnLevelStarted() {
    Hide();
}

void FaceTip::OnPlayerMoved() {
    // Hide sets sinceScan_ to zero, so it must come before the negative value below. Counting from
    // -0.5 with an interval of 0.25, the next scan is 0.75 seconds away.
    Hide();
    // The shape settles before the next look: a turn eases on after the drag.
    sinceScan_ = -kSettleSeconds;
}

void FaceTip::OnPauseChanged(const ChangePauseSignal& signal) {
    // This gates new scans only; a tip already showing is left up.
    paused_ = signal.value;
}

void FaceTip::OnTutorialStarted() {
    // Keeps Update from scanning until the lesson's end signal clears it, while Hide drops a tip
    // that was showing when the lesson began.
    lessonRunning_ = true;
    Hide();
}

void FaceTip::OnTutorialEnded() {
    lessonRunning_ = false;
}

}  // namespace unstack
