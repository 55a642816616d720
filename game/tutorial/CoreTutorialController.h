#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/fsm/StateMachine.h"
#include "game/level/ILevelTutorial.h"
#include "game/signals/CoreTutorialTrigger.h"
#include "game/signals/TutorialSignals.h"
#include "game/tutorial/CoreTutorialState.h"
#include "game/tutorial/TutorialBase.h"

namespace unstack {

class CubeObject;
class CubesContainer;
class GameDataModel;
class GameMeta;
class HintButton;
class TutorialCubes;
class TutorialPart1;
class TutorialPart2;
struct CubeSelectedSignal;

// The lessons inside the level screen. Level 1: tap the cubes the hand points at, one after the
// other, then turn the shape with one drag. Level 5: a hint lesson on a small state machine that
// hands out the starting hints, shows the hint button above the shade, then points at one cube
// until it has been reversed and tapped away.
class CoreTutorialController : public TutorialBase, public ILevelTutorial {
public:
    using HintStateMachine = engine::StateMachine<CoreTutorialState, CoreTutorialTrigger>;

    // The tutorial cubes still to be tapped: the container's own list, reached through its owner
    // so that a rebuilt level never leaves it dangling.
    engine::Handle<TutorialCubes> cubes;
    engine::Handle<unstack::CubesContainer> CubesContainer;
    TutorialPart1* Tutorial_1 = nullptr;
    TutorialPart2* Tutorial_2 = nullptr;
    unstack::HintButton* HintButton = nullptr;
    // Made only when the scene starts below level 6.
    std::unique_ptr<HintStateMachine> CoreTutorialHintStateMachine;
    unstack::GameDataModel* GameDataModel = nullptr;
    const unstack::GameMeta* GameMeta = nullptr;

    void Inject(engine::DiContainer& container) override;
    void Construct(engine::SignalBus& signalBus, unstack::GameDataModel& gameDataModel,
                   const unstack::GameMeta& gameMeta);

    // Once, when the scene starts, before its first level is built.
    void SetupTutorial() override;
    // After level 5's grid is built: the container of the hint lesson.
    void SetupCubesContainer(unstack::CubesContainer& cubesContainer) override;
    // After level 1's grid is built and shown, at every set-up of level 1: the tap lesson.
    void ShowTutor_1(unstack::CubesContainer& cubesContainer) override;

    bool CanStartHintTutorial() const;
    void UnhandledTriggerAction(CoreTutorialState state, CoreTutorialTrigger trigger,
                                const std::vector<std::string>& unmetGuards);

    // The hint lesson's state; WAIT when there is no lesson.
    CoreTutorialState HintState() const;

private:
    void SetupTutorialHint();
    void OnTutorialTriggerSignal(const TutorialTriggerSignal<CoreTutorialTrigger>& signal);
    void OnCubeHintClicked();
    void OnCubeClicked(const CubeSelectedSignal& signal);
    void OnPartTwoComplete();

    void EnterHighlightHint();
    void ExitHighlightHint();
    void EnterHighlightCube();
    // Ends the pointing at the lesson cube: taps, turning and the hand are let go.
    void ReleaseCube();
    void SetHintInteractable(bool interactable);

    // The lesson's list, or null once its container is gone.
    std::vector<engine::Handle<CubeObject>>* Lesson() const;
    // Lets the first listed cube be tapped and points at it; false when the list is used up.
    bool PointAtNextCube();
    void EndTapLesson();
    // Ends the tap or turning lesson in the middle, unlocking what it locked.
    void StopFirstLessons();
    std::int32_t firstLessonStep_ = 0;  // the step of level 1's lessons running, 0 for none
};

}  // namespace unstack
