#pragma once

#include <cstdint>
#include <type_traits>

#include "game/signals/CoreTutorialTrigger.h"

namespace unstack {

class TutorialStartedSignal {
public:
    explicit TutorialStartedSignal(std::int32_t step) : step_(step) {}

private:
    // Carried for completeness; no handler reads which part started.
    std::int32_t Step() const { return step_; }
    const std::int32_t step_;
};

struct TutorialEndedSignal {
    explicit TutorialEndedSignal(std::int32_t step) : Step(step) {}
    const std::int32_t Step;
};

struct TutorialLockRotationSignal {
    explicit TutorialLockRotationSignal(bool isLocked) : locked(isLocked) {}
    const bool locked;
};

struct TutorialPartTwoCompleteSignal {};

// One signal type per trigger enumeration; the game uses TutorialTriggerSignal<CoreTutorialTrigger>.
template <class TTrigger>
requires std::is_enum_v<TTrigger>
struct TutorialTriggerSignal {
    explicit TutorialTriggerSignal(TTrigger trigger) : Trigger(trigger) {}
    const TTrigger Trigger;
};

}  // namespace unstack
