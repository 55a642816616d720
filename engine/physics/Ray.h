#pragma once

#include "engine/math/Math.h"

namespace unstack::engine {

// A half-line in world space; `direction` is unit length when it comes from a Camera, so that
// distances along it are world units.
struct Ray {
    Vec3 origin{0.0f};
    Vec3 direction{0.0f, 0.0f, 1.0f};

    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace unstack::engine
