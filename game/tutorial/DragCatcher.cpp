/*
 * Runs the turning lesson as one drag. While the component is enabled a looping tween slides the
 * hint hand. Starting a drag hands control to the rotator, locks cube clicks and hides the hand;
 * ending it undoes the lock and fires the completion signal. The rotator and container are reached
 * through handles tested at each use, so either may be absent.
 */
#include "game/tutorial/DragCatcher.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/di/DiContainer.h"
#include "engine/scene/Node.h"
#include "engine/tween/TweenRunner.h"
#include "game/cubes/CubesContainer.h"
#include "game/cubes/ToysRotator.h"
#include "game/signals/TutorialSignals.h"

namespace unstack {

namespace {
constexpr float kPi = 3.14159265f;
}

void TutorialPart2::Inject(engine::DiContainer& container) {
    Construct(container.Bus());
}

void TutorialPart2::Construct(engine::SignalBus& signalBus) {
    SignalBus = &signalBus;
}

void TutorialPart2::OnEnable() {
    if (Indicator == nullptr) return;
    Indicator->SetActive(true);
    engine::Handle<engine::Node> hand = Indicator->GetHandle();
    // Copied into the tween, so a changed SlideDistance counts from the next enable. With 170, t =
    // 0.25 puts the hand at +170 and t = 0.75 at -170.
    const float reach = SlideDistance;
    // Side to side and back, slowing at each end as a finger would; on real time.
    slide_ = GetEngine()
                 .Tweens()
                 .FloatValue(0.0f, 1.0f, 2.2f,
                             [hand, reach](float t) {
                                 if (engine::Node* node = hand.Get())
                                     node->SetLocalPosition({reach * std::sin(t * 2.0f * kPi), 0.0f, 0.0f});
                             })
                 .SetEase(engine::Ease::Linear)
                 .SetLoops(-1, engine::LoopType::Restart)
                 .SetUpdate(true);
}

void TutorialPart2::OnDisable() {
    // The tween loops without end, so it has to be stopped here.
    slide_.Kill();
    if (Indicator != nullptr) Indicator->SetLocalPosition(engine::Vec3(0.0f));
}

void TutorialPart2::OnBeginDrag(engine::PointerEventData& /*eventData*/) {
    if (ToysRotator* rotator = _rotator.Get()) rotator->BeginDrag();
    if (CubesContainer* sphere = _sphere.Get()) sphere->LockClick();
    if (Indicator != nullptr) Indicator->SetActive(false);
}

void TutorialPart2::OnDrag(engine::PointerEventData& /*eventData*/) {}

void TutorialPart2::OnEndDrag(engine::PointerEventData& /*eventData*/) {
    // Dragging and the click lock are cleared before the signal, so its listeners find the turn
    // already over.
    if (ToysRotator* rotator = _rotator.Get()) rotator->isDragging = false;
    if (CubesContainer* sphere = _sphere.Get()) sphere->UnlockClick();
    SignalBus->Fire<TutorialPartTwoCompleteSignal>();
}

}  // namespace unstack
