#pragma once

#include <cstdint>

#include "game/data/HintType.h"

namespace unstack {

// The popups the level itself opens. The popup layer sits above the level, so it answers this
// face; each call does nothing while no popup layer is up (a scene being torn down).
class ILevelPopups {
public:
    virtual ~ILevelPopups() = default;
    virtual void ShowRateUs() = 0;
    virtual void ShowDeveloper() = 0;
    virtual void ShowTimesUp() = 0;
    // The offer of a booster the player has run out of.
    virtual void ShowAddBooster(HintType type) = 0;
    virtual bool IsVictoryShowing() const = 0;
    virtual void ShowVictory(std::int32_t stars) = 0;
};

}  // namespace unstack
