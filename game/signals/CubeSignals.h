#pragma once

#include <cstdint>

namespace unstack {

class CubeObject;

// Game flow.

struct CubeSelectedSignal {
    explicit CubeSelectedSignal(CubeObject* selected) : cube(selected) {}
    // Not owned: the tapped cube, alive while the signal is delivered.
    CubeObject* const cube;
};

struct CubeKilledSignal {};

struct ChangePauseSignal {
    explicit ChangePauseSignal(bool paused) : value(paused) {}
    const bool value;
};

struct CoreGameStartedSignal {};
struct StartGameSignal {};
struct LevelCompleteSignal {};
struct RestartGameSignal {};
struct RestartGameFromMenuSignal {};
struct ReviveGameSignal {};
struct TimeIsOverSignal {};
struct AddTimeSignal {};
struct HintSignal {};
struct UndoSignal {};

struct AddStarSignal {
    explicit AddStarSignal(std::int32_t count) : Count(count) {}
    const std::int32_t Count;
};

// Kept as records only: pausing travels on ChangePauseSignal, and no scope declares these.
struct TurnOnPauseSignal {};
struct TurnOffPauseSignal {};

}  // namespace unstack
