/*
 * Swings an arrow from side to side and keeps CurrentMultiplier in step with its distance from the
 * centre. Starting, pausing and resetting all stop the running sequence first, so one swing at
 * most moves the arrow. Each finished round starts the next until one of them stops it.
 */
#include "game/popups/MultiplyContainer.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/scene/Node.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/Button.h"
#include "game/popups/PopupWiring.h"

namespace unstack {

void MultiplyContainer::RequireParts(PopupWiring& wiring, const std::string& name) const {
    wiring.Require(MultiplyButton, name + ".MultiplyButton");
    wiring.Require(Arrow, name + ".Arrow");
}

void MultiplyContainer::StopSwing() {
    animation.Kill(false);
    animation = engine::SequenceHandle();
}

void MultiplyContainer::ResetArrow() {
    StopSwing();
    Arrow->SetLocalPosition({0.0f, kArrowY, 0.0f});
    // At the centre the distance is 0, within the first zone, so a reset leaves the multiplier at
    // 5.
    UpdateMultiplier();
    MultiplyButton->SetEnabled(false);
    MultiplyButton->GetNode().SetActive(false);
}

void MultiplyContainer::PauseArrow() {
    StopSwing();
    MultiplyButton->SetEnabled(false);
}

void MultiplyContainer::StartMultiplyArrow() {
    StopSwing();
    Swing();
    MultiplyButton->SetEnabled(true);
    MultiplyButton->GetNode().SetActive(true);
}

// A round is two legs, left to right and back: 1.6 s at the default Duration.
void MultiplyContainer::Swing() {
    const float amplitude = static_cast<float>(Amplitude);
    Arrow->SetLocalPosition({-amplitude, kArrowY, 0.0f});
    // The zone is read at once: a press before the first step pays what the arrow stands over.
    UpdateMultiplier();
    auto& tweens = GetEngine().Tweens();
    engine::Handle<MultiplyContainer> self(this, Life());
    animation = tweens.CreateSequence();
    animation
        .Append(
            tweens.LocalMove(*Arrow, {amplitude, kArrowY, 0.0f}, Duration).SetEase(engine::Ease::InOutSine))
        .Append(
            tweens.LocalMove(*Arrow, {-amplitude, kArrowY, 0.0f}, Duration).SetEase(engine::Ease::InOutSine))
        .SetUpdate(true)
        .OnUpdate([self] {
            if (self) self.Get()->UpdateMultiplier();
        })
        .OnComplete([self] {
            // A fresh swing each time round, until something stops it.
            if (!self) return;
            // The finished sequence is let go before Swing stores a new one in the same field.
            self.Get()->StopSwing();
            self.Get()->Swing();
        });
}

void MultiplyContainer::UpdateMultiplier() {
    const float distance = std::fabs(Arrow->LocalPosition().x);
    // Edges ascend, so the first one that holds the distance wins. At x = -150 the distance 150 is
    // past 60 and 140 but within 220, so i is 2 and the multiplier 3. Past the last edge the
    // former value stays.
    for (std::size_t i = 0; i < MultiplyStates.size(); ++i) {
        if (distance <= static_cast<float>(MultiplyStates[i])) {
            CurrentMultiplier = 5 - static_cast<std::int32_t>(i);
            return;
        }
    }
}

}  // namespace unstack
