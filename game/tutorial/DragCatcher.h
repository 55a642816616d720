#pragma once

#include "engine/core/Handle.h"
#include "engine/input/EventHandlers.h"
#include "engine/scene/Component.h"
#include "engine/signals/SignalBus.h"
#include "engine/tween/TweenHandle.h"

namespace unstack::engine {
class Node;
}

namespace unstack {

class CubesContainer;
class ToysRotator;

// The drag catcher of the turning lesson: a full-screen view that stands in for the background's
// drag handler. One whole drag turns the shape and ends the lesson, however far it went.
class TutorialPart2 : public engine::Component,
                      public engine::IBeginDragHandler,
                      public engine::IDragHandler,
                      public engine::IEndDragHandler {
public:
    // The drag hint: a hand sliding from side to side, shown whenever the catcher is.
    engine::Node* Indicator = nullptr;
    engine::Handle<ToysRotator> _rotator;
    engine::Handle<CubesContainer> _sphere;
    engine::SignalBus* SignalBus = nullptr;
    // How far the hint hand slides to each side, in canvas units.
    float SlideDistance = 170.0f;

    void Inject(engine::DiContainer& container) override;
    void Construct(engine::SignalBus& signalBus);

    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::TweenHandle slide_;
};

}  // namespace unstack
