#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/tween/SequenceHandle.h"

namespace unstack::engine {
class Button;
class Label;
class Node;
}  // namespace unstack::engine

namespace unstack {

class PopupWiring;

// The multiplier offer: an arrow swinging over zones worth 5 down to 1 from the centre outwards,
// and the button that stops it to multiply the stars for a rewarded video.
class MultiplyContainer : public engine::Component {
public:
    engine::Button* MultiplyButton = nullptr;
    // The button's caption, as the scene wrote it.
    engine::Label* MultiplyValue = nullptr;
    engine::Node* Arrow = nullptr;
    // Half the swing, in local units.
    std::int32_t Amplitude = 300;
    // One half swing, in seconds.
    float Duration = 0.8f;
    // Outer edges of the zones on the distance from the centre, ascending; entry i is worth 5 - i.
    std::vector<std::int32_t> MultiplyStates{60, 140, 220, 300};

    // The zone under the arrow, read whenever the arrow is placed or moves; 0 before the first
    // placing.
    std::int32_t CurrentMultiplier = 0;

    static constexpr float kArrowY = 82.0f;

    // Stops the swing, centres the arrow and hides the button.
    void ResetArrow();
    // Stops the arrow where it is; the button stays but no longer reacts.
    void PauseArrow();
    void StartMultiplyArrow();
    void OnMultiplyPressed() { PauseArrow(); }

    // Reads the arrow's place into CurrentMultiplier.
    void UpdateMultiplier();

    // The button and the arrow, for the wiring of the popup it serves.
    void RequireParts(PopupWiring& wiring, const std::string& name) const;

private:
    void StopSwing();
    void Swing();

    engine::SequenceHandle animation;
};

}  // namespace unstack
