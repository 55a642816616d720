/*
 * Computes easing curves in closed form from a clamped fraction, with no state kept between calls.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace unstack::engine {

float EaseValue(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    constexpr float kPi = std::numbers::pi_v<float>;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            // The rounded pi leaves the cosine at 1 not exactly zero, so the end value is returned
            // directly.
            return t >= 1.0f ? 1.0f : 1.0f - std::cos(t * kPi / 2.0f);
        case Ease::OutSine:
            return t >= 1.0f ? 1.0f : std::sin(t * kPi / 2.0f);
        case Ease::InOutSine:
            return t >= 1.0f ? 1.0f : -(std::cos(kPi * t) - 1.0f) / 2.0f;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2.0f - t);
        case Ease::InOutQuad: {
            if (t < 0.5f) return 2.0f * t * t;
            // u falls from 1 at the midpoint to 0 at the end, mirroring the first half: t = 0.75
            // gives u = 0.5 and a result of 0.875.
            const float u = -2.0f * t + 2.0f;
            return 1.0f - u * u / 2.0f;
        }
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic: {
            const float u = 1.0f - t;
            return 1.0f - u * u * u;
        }
        case Ease::InOutCubic: {
            if (t < 0.5f) return 4.0f * t * t * t;
            const float u = -2.0f * t + 2.0f;
            return 1.0f - u * u * u / 2.0f;
        }
        case Ease::OutBack: {
            constexpr float c1 = 1.70158f;
            constexpr float c3 = c1 + 1.0f;
            // u runs from -1 to 0. Near the end the positive square term outweighs the negative
            // cube, which lifts the curve to about 1.1 near t = 0.58.
            const float u = t - 1.0f;
            return 1.0f + c3 * u * u * u + c1 * u * u;
        }
    }
    return t;
}

}  // namespace unstack::engine
