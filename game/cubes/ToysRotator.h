#pragma once

#include "engine/core/Handle.h"
#include "engine/input/EventHandlers.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/signals/SignalBus.h"

namespace unstack {

struct TutorialLockRotationSignal;

// Turns the cube container toward a goal rotation that drags update, easing toward it every frame.
class ToysRotator : public engine::Component,
                    public engine::IPointerDownHandler,
                    public engine::IBeginDragHandler,
                    public engine::IDragHandler,
                    public engine::IEndDragHandler {
public:
    engine::Handle<engine::Node> target;  // the node turned; set with the scene
    float rotationSpeed = 10.2f;
    bool isDragging = false;
    bool locked = false;
    engine::Vec3 desireRotation{0.0f};
    engine::Quat desireRotationQuaternion = engine::Identity();
    engine::SignalBus* SignalBus = nullptr;
    float XaxisRotation = 0.0f;
    float YaxisRotation = 0.0f;
    float lastXPosition = 0.0f;
    float lastYPosition = 0.0f;

    void Inject(engine::DiContainer& container) override;
    void Construct(engine::SignalBus& signalBus);

    // The goal becomes the target's current world rotation.
    void UpdateAngles();
    // A drag starts from where the pointer is now; the background and the lesson's drag catcher
    // hand theirs on through here.
    void BeginDrag();

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;

    // Drags are measured with y growing upward, so that dragging up tips the shape away.
    engine::Vec2 PointerPosition() const;

protected:
    void OnEnable() override;
    void Update() override;

private:
    void OnTutorialLockDrag(const TutorialLockRotationSignal& signal);
};

}  // namespace unstack
