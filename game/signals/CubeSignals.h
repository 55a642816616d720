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

// A cube's fly-off has landed.
struct CubeKilledSignal {
    CubeKilledSignal() = default;
    explicit CubeKilledSignal(bool earned) : starsEarned(earned) {}
    // The cube had landed once already, before an undo put it back: its combo stars are paid.
    const bool starsEarned = false;
};

struct ChangePauseSignal {
    explicit ChangePauseSignal(bool paused) : value(paused) {}
    const bool value;
};

// The player has begun a drag that turns the shape.
struct ShapeTurnedSignal {};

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
