#pragma once

namespace unstack {

class CubesContainer;

// The lessons as the level controller drives them: once when the scene starts, and after the
// grids of the two lesson levels are built.
class ILevelTutorial {
public:
    virtual ~ILevelTutorial() = default;
    // Once, when the scene starts, before its first level is built.
    virtual void SetupTutorial() = 0;
    // After level 5's grid is built: the container of the hint lesson.
    virtual void SetupCubesContainer(CubesContainer& cubesContainer) = 0;
    // After level 1's grid is built and shown, at every set-up of level 1: the tap lesson.
    virtual void ShowTutor_1(CubesContainer& cubesContainer) = 0;
};

}  // namespace unstack
