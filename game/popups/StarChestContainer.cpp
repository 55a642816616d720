/*
 * Draws a count as text and as a bar, either at once or by passing each step of an integer tween
 * through the same drawing method.
 */
#include "game/popups/StarChestContainer.h"

#include <string>

#include "engine/Engine.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace unstack {

void StarChestContainer::SetupProgress(std::int32_t value, std::int32_t maxValue) {
    if (Value != nullptr) Value->text = std::to_string(value) + "/" + std::to_string(maxValue);
    // A size of zero would divide by zero, so the bar then keeps its fill while the text still
    // changes. 3 of 10 fills 0.3.
    if (Bar != nullptr && maxValue > 0)
        Bar->SetFillAmount(static_cast<float>(value) / static_cast<float>(maxValue));
}

void StarChestContainer::AnimateProgress(std::int32_t value, std::int32_t maxValue, std::int32_t addedValue,
                                         float duration) {
    // Two running counts would overwrite each other's text, so the old one ends first.
    counter_.Kill();
    engine::Handle<StarChestContainer> self(this, Life());
    counter_ = GetEngine()
                   .Tweens()
                   .IntValue(value, value + addedValue, duration,
                             [self, maxValue](int current) {
                                 if (self) self.Get()->SetupProgress(current, maxValue);
                             })
                   .SetUpdate(true);
}

}  // namespace unstack
