/*
 * Blends between two stored floats and passes the result to whichever setter was given.
 */
#include "engine/tween/ValueTween.h"

#include <cmath>

namespace unstack::engine {

ValueTween::ValueTween(float from, float to, float duration, std::function<void(float)> setter)
    : Tween(duration), from_(from), to_(to), setFloat_(std::move(setter)) {}

ValueTween::ValueTween(int from, int to, float duration, std::function<void(int)> setter)
    : Tween(duration), from_(float(from)), to_(float(to)), setInt_(std::move(setter)) {}

bool ValueTween::Apply(float e) {
    // Gives exactly from_ at 0 and to_ at 1. Nothing is clamped, so an e above 1 goes past to_.
    const float value = from_ * (1.0f - e) + to_ * e;
    if (setInt_) {
        setInt_(int(std::lround(value)));
    } else if (setFloat_) {
        setFloat_(value);
    }
    return true;
}

}  // namespace unstack::engine
