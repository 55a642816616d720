#pragma once

#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"
#include "engine/tween/TweenRunner.h"

namespace unstack::engine::test {

// A scene to hold nodes, a runner and a clock that drives it the way the engine does.
class TweenFixture : public ::testing::Test {
protected:
    // `frames` frames of `seconds` real time each at the clock's current time scale.
    void Run(float seconds, int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            clock.Advance(seconds);
            runner.Update(clock.DeltaTime(), clock.UnscaledDeltaTime());
        }
    }

    Scene scene{"tween-test"};
    Clock clock;
    TweenRunner runner;
};

}  // namespace unstack::engine::test
