#pragma once

#include <functional>

namespace unstack {

// The notice that counts down before an interstitial interrupts a level, as the level's
// interstitial pacing sees it.
class ILevelSplash {
public:
    using OnTimerComplete = std::function<void()>;

    virtual ~ILevelSplash() = default;
    // Shows the notice and counts down; `onTimerComplete` runs once at zero.
    virtual void ShowSplash(OnTimerComplete onTimerComplete) = 0;
    virtual void HideSplash() = 0;
};

}  // namespace unstack
