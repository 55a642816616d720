#pragma once

#include <cstdint>

#include "engine/core/Random.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace unstack {

// A one-off burst of confetti pieces from the middle of its rect: they fly out, tumble, fall and
// shrink away, on real time. Each piece is a child destroyed when it is done.
class ConfettiBurst : public engine::Component {
public:
    std::int32_t Count = 36;
    // Initial speed range, canvas units per second, and the pull down.
    float MinSpeed = 700.0f;
    float MaxSpeed = 1500.0f;
    float Gravity = 1800.0f;
    float Lifetime = 1.6f;
    // Direction of the burst in degrees (90 is up) and its spread either side.
    float Angle = 90.0f;
    float Spread = 60.0f;
    float PieceSize = 34.0f;

    void Play();
    std::int32_t PiecesAlive() const;

    void Seed(std::uint64_t seed) { random_.Seed(seed); }

private:
    engine::Random random_{7};
};

}  // namespace unstack
