/*
 * Runs an endless left-right swing of the arrow as a tween sequence that restarts itself on
 * completion, and turns the arrow's distance from the centre into a multiplier on each update.
 * Starting, pausing and resetting all go through StopSwing, so one sequence at most moves the
 * arrow. Pausing leaves both the arrow and CurrentMultiplier as they were, so the value can be
 * read after the stop.
 */
#include "game/popups/MultiplyContainer.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/scene/Node.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/Button.h"

namespace unstack {

void MultiplyContainer::StopSwing() {
    animation.Kill(false);
    animation = engine::SequenceHandle();
}

void MultiplyContainer::ResetArrow() {
    StopSwing();
    if (Arrow != nullptr) Arrow->SetLocalPosition({0.0f, kArrowY, 0.0f});
    if (MultiplyButton != nullptr) {
        MultiplyButton->SetEnabled(false);
        MultiplyButton->GetNode().SetActive(false);
    }
}

void MultiplyContainer::PauseArrow() {
    StopSwing();
    if (MultiplyButton != nullptr) MultiplyButton->SetEnabled(false);
}

void MultiplyContainer::StartMultiplyArrow() {
    StopSwing();
    Swing();
    if (MultiplyButton != nullptr) {
        MultiplyButton->SetEnabled(true);
        MultiplyButton->GetNode().SetActive(true);
    }
}

void MultiplyContainer::Swing() {
    if (Arrow == nullptr) return;
    const float amplitude = static_cast<float>(Amplitude);
    // Starts at the left edge, where the second move also ends, so the next round begins without a
    // jump. A round takes two Durations, 1.6 s by default.
    Arrow->SetLocalPosition({-amplitude, kArrowY, 0.0f});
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
            // The finished sequence is dropped before Swing stores a new one in the same handle.
            self.Get()->StopSwing();
            self.Get()->Swing();
        });
}

void MultiplyContainer::UpdateMultiplier() {
    if (Arrow == nullptr) return;
    const float distance = std::fabs(Arrow->LocalPosition().x);
    for (std::size_t i = 0; i < MultiplyStates.size(); ++i) {
        // Edges are inclusive and the first match wins: at distance 100, 60 fails and 140 holds,
        // so i is 1 and the multiplier 4. Past the last edge the previous value stays.
        if (distance <= static_cast<float>(MultiplyStates[i])) {
            CurrentMultiplier = 5 - static_cast<std::int32_t>(i);
            return;
        }
    }
}

}  // namespace unstack
