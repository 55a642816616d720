#pragma once

namespace unstack::engine {

// Easing curves: map the played fraction of a tween (0..1) to the fraction of its way.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    OutBack,
};

// The eased fraction for `t`, clamped to [0, 1] first. Every curve gives exactly 0 at 0 and 1 at 1;
// OutBack overshoots 1 on the way.
float EaseValue(Ease ease, float t);

}  // namespace unstack::engine
