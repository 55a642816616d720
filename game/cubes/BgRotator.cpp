/*
 * Passes drags that begin on its own node to the shape's rotator: a start calls BeginDrag and
 * locks taps on the cubes, an end clears isDragging and unlocks them. In between the rotator reads
 * the pointer itself in its Update, so OnDrag has nothing to forward. TutorialLockRotationSignal
 * sets `locked`, under which both handlers return early.
 */
#include "game/cubes/BgRotator.h"

#include "engine/di/DiContainer.h"
#include "game/cubes/CubesContainer.h"
#include "game/cubes/ToysRotator.h"
#include "game/signals/TutorialSignals.h"

namespace unstack {

void BgRotator::Inject(engine::DiContainer& container) {
    Construct(container.Bus());
}

void BgRotator::Construct(engine::SignalBus& signalBus) {
    SignalBus = &signalBus;
    SignalBus->Subscribe<TutorialLockRotationSignal>(this, &BgRotator::OnTutorialLockDrag);
}

void BgRotator::OnTutorialLockDrag(const TutorialLockRotationSignal& signal) {
    locked = signal.locked;
}

void BgRotator::OnBeginDrag(engine::PointerEventData& /*eventData*/) {
    if (locked) return;
    if (ToysRotator* rotator = _rotator.Get()) rotator->BeginDrag();
    if (CubesContainer* sphere = _sphere.Get()) sphere->LockClick();
}

void BgRotator::OnDrag(engine::PointerEventData& /*eventData*/) {}

void BgRotator::OnEndDrag(engine::PointerEventData& /*eventData*/) {
    if (locked) return;
    if (ToysRotator* rotator = _rotator.Get()) rotator->isDragging = false;
    if (CubesContainer* sphere = _sphere.Get()) sphere->UnlockClick();
}

}  // namespace unstack
