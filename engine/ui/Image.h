#pragma once

#include "engine/assets/Assets.h"
#include "engine/ui/Graphic.h"

namespace unstack::engine {

// A sprite (or, without one, a plain rectangle of `color`) stretched over the rect. A filled image
// shows only `fillAmount` of itself, along `fillMethod` (a progress bar, a radial timer).
class Image : public Graphic {
public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    Sprite sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1.0f;  // 0..1; SetFillAmount clamps

    void SetFillAmount(float amount);
};

}  // namespace unstack::engine
