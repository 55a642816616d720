#include "engine/time/Clock.h"

#include <cmath>

namespace unstack::engine {

void Clock::Advance(float realSeconds) {
    // Neither clock may become endless or NaN: every deadline measured on it would never come.
    if (!std::isfinite(realSeconds) || realSeconds < 0.0f) realSeconds = 0.0f;
    unscaledDeltaTime_ = realSeconds;
    deltaTime_ = realSeconds * timeScale_;
    unscaledTime_ += unscaledDeltaTime_;
    time_ += deltaTime_;
    ++frameCount_;
}

}  // namespace unstack::engine
