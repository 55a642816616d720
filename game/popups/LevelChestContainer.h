#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/tween/TweenHandle.h"

namespace unstack::engine {
class Image;
}

namespace unstack {

class PopupWiring;

// One bar per won level of the level chest's cycle; a chest opens when the last one fills.
class LevelChestContainer : public engine::Component {
public:
    std::vector<engine::Image*> Bars;
    // Full bars, and so the index of the bar that fills next.
    std::int32_t Progress = 0;

    void SetupProgress(std::int32_t progress);
    // Fills bar Progress over 0.7 s of real time, then runs `onComplete`. Progress stays as it is:
    // the player model owns the count.
    void AddProgress(std::function<void()> onComplete);

    // The bars, for the wiring of the popup it serves.
    void RequireParts(PopupWiring& wiring, const std::string& name) const;

    static constexpr float kFillSeconds = 0.7f;

private:
    engine::TweenHandle fill_;
};

}  // namespace unstack
