/*
 * Limits an image's fill to 0..1: 1.3 stores 1.
 */
#include "engine/ui/Image.h"

#include <algorithm>

namespace unstack::engine {

void Image::SetFillAmount(float amount) {
    fillAmount = std::clamp(amount, 0.0f, 1.0f);
}

}  // namespace unstack::engine
