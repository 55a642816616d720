/*
 * Shows chest progress as text and a bar, either at once through SetupProgress or by an integer
 * tween that calls it for each value.
 */
#include "game/popups/StarChestContainer.h"

#include <string>

#include "engine/Engine.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/popups/PopupWiring.h"

namespace unstack {

void StarChestContainer::RequireParts(PopupWiring& wiring, const std::string& name) const {
    wiring.Require(Value, name + ".Value");
    wiring.Require(Bar, name + ".Bar");
}

void StarChestContainer::SetupProgress(std::int32_t value, std::int32_t maxValue) {
    Value->text = std::to_string(value) + "/" + std::to_string(maxValue);
    // A size of 0 or less would make the fraction meaningless, so only the text changes then. 5 of
    // 20 fills 0.25.
    if (maxValue > 0) Bar->SetFillAmount(static_cast<float>(value) / static_cast<float>(maxValue));
}

void StarChestContainer::AnimateProgress(std::int32_t value, std::int32_t maxValue, std::int32_t addedValue,
                                         float duration) {
    // A count still running would write to the same label and bar, so it is stopped first. From 18
    // with 5 added, the new one runs from 18 to 23.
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
