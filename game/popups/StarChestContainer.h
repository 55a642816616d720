#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/Component.h"
#include "engine/tween/TweenHandle.h"

namespace unstack::engine {
class Image;
class Label;
}  // namespace unstack::engine

namespace unstack {

class PopupWiring;

// The stars-chest counter: "stored/size" over a bar filled by the same fraction.
class StarChestContainer : public engine::Component {
public:
    engine::Label* Value = nullptr;
    engine::Image* Bar = nullptr;

    void SetupProgress(std::int32_t value, std::int32_t maxValue);
    // Counts from `value` up by `addedValue` over `duration` seconds of real time. Counts past the
    // size are shown as they are; the bar stops full.
    void AnimateProgress(std::int32_t value, std::int32_t maxValue, std::int32_t addedValue, float duration);

    // The counter and the bar, for the wiring of the popup it serves.
    void RequireParts(PopupWiring& wiring, const std::string& name) const;

private:
    engine::TweenHandle counter_;
};

}  // namespace unstack
