#pragma once

#include <vector>

#include "engine/scene/Component.h"

namespace unstack::engine {
class Image;
}

namespace unstack {

// The numbered tips of the tutorial: one small captioned panel per tip. Tips shown together stay
// shown until all are hidden.
class TutorialTip : public engine::Component {
public:
    std::vector<engine::Image*> tips;

    void Init();
    // Hides every tip, then the tip view itself.
    void HideTip();
    // Shows the tip view and tip `number`, leaving the others as they are.
    void SetTip(int number);
};

}  // namespace unstack
