#pragma once

#include "engine/core/Handle.h"
#include "engine/input/EventHandlers.h"
#include "engine/scene/Component.h"
#include "engine/signals/SignalBus.h"

namespace unstack {

class ToysRotator;
class CubesContainer;
struct TutorialLockRotationSignal;

// On the background: drags that start off the shape turn it through the container's rotator.
class BgRotator : public engine::Component,
                  public engine::IBeginDragHandler,
                  public engine::IDragHandler,
                  public engine::IEndDragHandler {
public:
    // Repointed whenever the level replaces its container; checked, since the old one may be gone.
    engine::Handle<ToysRotator> _rotator;
    engine::Handle<CubesContainer> _sphere;
    bool locked = false;
    engine::SignalBus* SignalBus = nullptr;

    void Inject(engine::DiContainer& container) override;
    void Construct(engine::SignalBus& signalBus);

    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;

private:
    void OnTutorialLockDrag(const TutorialLockRotationSignal& signal);
};

}  // namespace unstack
