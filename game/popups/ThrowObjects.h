#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/scene/Component.h"

namespace unstack::engine {
class Node;
}

namespace unstack {

class PopupWiring;

// Flies copies of a small view (a star) from one point to another, one after the other. Points
// are UI nodes: their place is the centre of their rect on the canvas.
class ThrowObjects : public engine::Component {
public:
    // At least 1: the completion is tied to the last copy.
    std::int32_t CountThrowStars = 5;
    engine::Node* PointFrom = nullptr;
    engine::Node* PointTo = nullptr;
    // The view copied for each flight; kept hidden itself.
    engine::Node* ObjectSample = nullptr;
    // Parent of the copies, a full-screen rect.
    engine::Node* AnimationLayer = nullptr;

    // How long a counter fed by the flight should run; the last copy lands 0.05 s after it.
    float GetThrowDuration() const;
    // `onComplete` runs once, when the last copy is gone.
    void Throw(std::function<void()> onComplete);

    // The two points, the sample and the layer, for the wiring of the popup it serves.
    void RequireParts(PopupWiring& wiring, const std::string& name) const;

    static constexpr float kStagger = 0.15f;
};

}  // namespace unstack
