/*
 * Keeps a goal rotation and moves the target node part of the way to it every frame. BeginDrag
 * stores the pointer position and raises isDragging; Update then turns pointer movement into
 * changes of the goal until the flag is cleared, here or by BgRotator. The easing goes on after
 * the drag ends, so the shape settles on the goal.
 */
#include "game/cubes/ToysRotator.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/di/DiContainer.h"
#include "game/cubes/CubesContainer.h"
#include "game/signals/CubeSignals.h"
#include "game/signals/TutorialSignals.h"

namespace unstack {

void ToysRotator::Inject(engine::DiContainer& container) {
    Construct(container.Bus());
}

void ToysRotator::Construct(engine::SignalBus& signalBus) {
    SignalBus = &signalBus;
    SignalBus->Subscribe<TutorialLockRotationSignal>(this, &ToysRotator::OnTutorialLockDrag);
}

void ToysRotator::OnTutorialLockDrag(const TutorialLockRotationSignal& signal) {
    locked = signal.locked;
}

void ToysRotator::UpdateAngles() {
    if (engine::Node* t = target.Get()) desireRotationQuaternion = t->WorldRotation();
}

// Without this the target would swing toward an outdated goal as soon as updates begin.
void ToysRotator::OnEnable() {
    UpdateAngles();
}

engine::Vec2 ToysRotator::PointerPosition() const {
    engine::InputRouter& input = GetEngine().Input();
    const engine::Vec2 p = input.PrimaryPointerPosition();
    // Flips y: on a screen 800 high, a pointer at y = 100 becomes 700.
    return {p.x, input.ScreenSize().y - p.y};
}

void ToysRotator::Update() {
    const float dt = GetEngine().GetClock().DeltaTime();
    if (isDragging) {
        const engine::Vec2 pointer = PointerPosition();
        XaxisRotation = pointer.x - lastXPosition;
        YaxisRotation = pointer.y - lastYPosition;
        lastXPosition = pointer.x;
        lastYPosition = pointer.y;
    }
    // Each step turns about a fixed world axis, whatever the target's orientation.
    if (XaxisRotation != 0.0f) {
        // The angle is speed times frame time times pixels: 10.2 at 1/60 s with 10 pixels gives
        // 1.7.
        desireRotationQuaternion =
            engine::AngleAxis(rotationSpeed * dt * XaxisRotation, {0, -1, 0}) * desireRotationQuaternion;
    }
    if (YaxisRotation != 0.0f) {
        desireRotationQuaternion =
            engine::AngleAxis(rotationSpeed * dt * YaxisRotation, {1, 0, 0}) * desireRotationQuaternion;
    }
    // Cleared once used, so frames without a drag do not turn the goal again by the last movement.
    XaxisRotation = 0.0f;
    YaxisRotation = 0.0f;
    // Covers dt * 10 of the way: about a sixth at 60 frames a second. The cap at 1 keeps a frame
    // longer than 0.1 s from overshooting.
    if (engine::Node* t = target.Get()) {
        t->SetWorldRotation(
            engine::Nlerp(t->WorldRotation(), desireRotationQuaternion, std::min(dt * 10.0f, 1.0f)));
    }
}

void ToysRotator::OnPointerDown(engine::PointerEventData& /*eventData*/) {}
void ToysRotator::OnDrag(engine::PointerEventData& /*eventData*/) {}

// Storing the pointer here makes the first movement count from this drag's start, not from the end
// of the last one. `locked` is not looked at, so callers check their own lock first.
void ToysRotator::BeginDrag() {
    const engine::Vec2 pointer = PointerPosition();
    lastXPosition = pointer.x;
    lastYPosition = pointer.y;
    isDragging = true;
    // A rotator made without its scope (a bare view in a test) has no one to tell.
    if (SignalBus != nullptr) SignalBus->Fire<ShapeTurnedSignal>();
}

void ToysRotator::OnBeginDrag(engine::PointerEventData& /*eventData*/) {
    if (locked) return;
    BeginDrag();
    if (auto* container = GetNode().GetComponent<CubesContainer>()) container->LockClick();
}

void ToysRotator::OnEndDrag(engine::PointerEventData& /*eventData*/) {
    if (locked) return;
    isDragging = false;
    if (auto* container = GetNode().GetComponent<CubesContainer>()) container->UnlockClick();
}

}  // namespace unstack
