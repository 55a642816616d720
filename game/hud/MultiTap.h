#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/input/EventHandlers.h"
#include "engine/scene/Component.h"

namespace unstack {

// Detects a quick series of taps on its view and runs the events wired to it.
class MultiTap : public engine::Component, public engine::IPointerDownHandler {
public:
    std::int32_t TapCount = 0;
    std::int32_t clicked = 0;
    float clicktime = 0.0f;
    float clickdelay = 0.5f;
    std::vector<std::function<void()>> MultipleTapEvents;

    void OnPointerDown(engine::PointerEventData& eventData) override;
    // True once when the series is complete; drops a series that went on too long.
    bool MultipleTap();

protected:
    void Update() override;

private:
    float Now() const;
};

}  // namespace unstack
