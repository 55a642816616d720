#pragma once

#include <functional>

#include "engine/tween/Tween.h"

namespace unstack::engine {

// Runs a number from one value to another and hands every step to a setter. The integer form
// rounds each step to the nearest integer (halves away from zero).
class ValueTween : public Tween {
public:
    ValueTween(float from, float to, float duration, std::function<void(float)> setter);
    ValueTween(int from, int to, float duration, std::function<void(int)> setter);

protected:
    bool Apply(float e) override;

private:
    float from_;
    float to_;
    std::function<void(float)> setFloat_;
    std::function<void(int)> setInt_;
};

}  // namespace unstack::engine
