#include "engine/time/Clock.h"

namespace unstack::engine {

void Clock::Advance(float realSeconds) {
    if (realSeconds < 0.0f) realSeconds = 0.0f;
    unscaledDeltaTime_ = realSeconds;
    deltaTime_ = realSeconds * timeScale_;
    unscaledTime_ += unscaledDeltaTime_;
    time_ += deltaTime_;
    ++frameCount_;
}

}  // namespace unstack::engine
