#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/tween/TweenHandle.h"

namespace unstack {

// Turns its node slowly and for ever about its local vertical axis, on real time: a shape that
// breathes while the player waits.
class IdleTurn : public engine::Component {
public:
    float secondsPerTurn = 12.0f;
    // The node's Euler angles in degrees where the turn starts; y grows by a full turn per loop.
    engine::Vec3 startDegrees{0.0f};

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::TweenHandle turn_;
};

}  // namespace unstack
