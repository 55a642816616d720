/*
 * Runs the tutorial lessons on two tracks. The tap and turning lessons are a chain of handlers:
 * ShowTutor_1 starts it, each tapped cube moves it on, EndTapLesson hands over to turning and
 * OnPartTwoComplete closes it. The hint lesson is a state machine fed by trigger signals and cube
 * taps, whose entry and exit actions lock and release the screen and the cubes. Both tracks share
 * the cube list, the container handle, the caption and Tutorial_1. Construct must come before
 * SetupTutorial, and the container must be set before the hint lesson reaches its cube step.
 */
#include "game/tutorial/CoreTutorialController.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "game/cubes/CubeObject.h"
#include "game/cubes/CubesContainer.h"
#include "game/cubes/ToysRotator.h"
#include "game/data/GameDataModel.h"
#include "game/data/GameMeta.h"
#include "game/hud/HintButton.h"
#include "game/signals/CubeSignals.h"
#include "game/tutorial/DragCatcher.h"
#include "game/tutorial/TapIndicator.h"
#include "game/tutorial/TutorialCubes.h"

namespace unstack {

namespace {
// The step numbers go out with the started and ended signals. Neither may be 0, which
// firstLessonStep_ uses for no lesson running.
constexpr std::int32_t kTapStep = 1;
constexpr std::int32_t kTurnStep = 2;
constexpr std::int32_t kHintLevel = 5;
// Must stay above kHintLevel: from this level on SetupTutorial returns before it builds the hint
// lesson's machine.
constexpr std::int32_t kFirstLevelWithoutLessons = 6;
}  // namespace

void CoreTutorialController::Inject(engine::DiContainer& container) {
    Construct(container.Bus(), container.Resolve<unstack::GameDataModel>(),
              container.Resolve<unstack::GameMeta>());
}

void CoreTutorialController::Construct(engine::SignalBus& signalBus, unstack::GameDataModel& gameDataModel,
                                       const unstack::GameMeta& gameMeta) {
    TutorialBase::Construct(signalBus);
    GameDataModel = &gameDataModel;
    GameMeta = &gameMeta;
}

// ---- Set-up -----------------------------------------------------------------------------------

void CoreTutorialController::SetupTutorial() {
    TutorialBase::SetupTutorial();
    Unlock();
    if (Tutorial_1 != nullptr) Tutorial_1->GetNode().SetActive(false);
    if (Tutorial_2 != nullptr) Tutorial_2->GetNode().SetActive(false);
    // Past the lessons' levels the scene never runs one: nothing listens for triggers.
    if (GameDataModel->Level() >= kFirstLevelWithoutLessons) return;
    // From here on the machine exists when the first trigger arrives. Where it was not built,
    // HintState answers WAIT and triggers do nothing to it.
    SetupTutorialHint();
    SignalBus->Subscribe<TutorialTriggerSignal<CoreTutorialTrigger>>(
        this, &CoreTutorialController::OnTutorialTriggerSignal);
}

void CoreTutorialController::SetupTutorialHint() {
    // Below level 5 the hint cannot be used yet, and the button says when it can.
    if (HintButton != nullptr) {
        HintButton->LockButton();
        HintButton->ShowLockNote("lesson.unlocks_at", {std::to_string(kHintLevel)});
    }
    // The full path: LevelStarted at level 5 leads from WAIT to HIGHLIGHT_HINT, HintSelected to
    // HIGHLIGHT_CUBE, the first ClickCube to REMOVE_CUBE and the second to COMPLETE. A trigger
    // that the current state does not permit is only logged.
    CoreTutorialHintStateMachine = std::make_unique<HintStateMachine>(CoreTutorialState::WAIT);
    HintStateMachine& machine = *CoreTutorialHintStateMachine;
    machine.OnUnhandledTrigger(
        [this](CoreTutorialState state, CoreTutorialTrigger trigger, const std::vector<std::string>& unmet) {
            UnhandledTriggerAction(state, trigger, unmet);
        });
    machine.Configure(CoreTutorialState::WAIT)
        .PermitIf(
            CoreTutorialTrigger::LevelStarted, CoreTutorialState::HIGHLIGHT_HINT,
            [this] { return CanStartHintTutorial(); }, "CanStartHintTutorial");
    // A level set up again while the lesson runs (a restart) starts the lesson again from its
    // first step on the fresh shape: the player has not finished it, and nothing of the old step
    // may stay locked.
    const auto restartable = [this] { return CanStartHintTutorial(); };
    machine.Configure(CoreTutorialState::HIGHLIGHT_HINT)
        .Permit(CoreTutorialTrigger::HintSelected, CoreTutorialState::HIGHLIGHT_CUBE)
        .PermitReentryIf(CoreTutorialTrigger::LevelStarted, restartable, "CanStartHintTutorial")
        .OnEntry([this] { EnterHighlightHint(); })
        .OnExit([this] { ExitHighlightHint(); });
    // ClickCube comes from the subscription made in EnterHighlightCube. It has to last through
    // REMOVE_CUBE to catch the second tap, which is one more reason not to release the cube
    // between the two states.
    machine.Configure(CoreTutorialState::HIGHLIGHT_CUBE)
        .Permit(CoreTutorialTrigger::ClickCube, CoreTutorialState::REMOVE_CUBE)
        .PermitIf(CoreTutorialTrigger::LevelStarted, CoreTutorialState::HIGHLIGHT_HINT, restartable,
                  "CanStartHintTutorial")
        .OnEntry([this] { EnterHighlightCube(); })
        .OnExit([this](const HintStateMachine::Transition& t) {
            // On to the second tap the cube stays pointed at and the rest stays locked.
            if (t.destination != CoreTutorialState::REMOVE_CUBE) ReleaseCube();
        });
    // Both ways out, the second tap and a restart, release the cube, so nothing from the cube
    // steps stays locked.
    machine.Configure(CoreTutorialState::REMOVE_CUBE)
        .Permit(CoreTutorialTrigger::ClickCube, CoreTutorialState::COMPLETE)
        .OnEntry([this] { ShowCaption("lesson.hint_flipped"); })
        .PermitIf(CoreTutorialTrigger::LevelStarted, CoreTutorialState::HIGHLIGHT_HINT, restartable,
                  "CanStartHintTutorial")
        .OnExit([this] { ReleaseCube(); });
    // Gives back the button that ExitHighlightHint switched off. This state permits no trigger, so
    // a finished lesson does not start again on the same machine.
    machine.Configure(CoreTutorialState::COMPLETE).OnEntry([this] { SetHintInteractable(true); });
}

void CoreTutorialController::SetupCubesContainer(unstack::CubesContainer& cubesContainer) {
    CubesContainer = engine::Handle<unstack::CubesContainer>(&cubesContainer);
}

// Read when a trigger fires, not when the machine is built, so the level must already be set in
// the model when LevelStarted arrives.
bool CoreTutorialController::CanStartHintTutorial() const {
    return GameDataModel->Level() == kHintLevel;
}

void CoreTutorialController::UnhandledTriggerAction(CoreTutorialState state, CoreTutorialTrigger trigger,
                                                    const std::vector<std::string>& /*unmetGuards*/) {
    engine::Log::Info("UnhandledTriggerAction State: " + std::string(ToString(state)) +
                      ", Trigger: " + std::string(ToString(trigger)));
}

CoreTutorialState CoreTutorialController::HintState() const {
    return CoreTutorialHintStateMachine ? CoreTutorialHintStateMachine->State() : CoreTutorialState::WAIT;
}

void CoreTutorialController::OnTutorialTriggerSignal(
    const TutorialTriggerSignal<CoreTutorialTrigger>& signal) {
    // Another level set up while level 1's lessons run (the developer tools jump levels) ends
    // them, so that nothing they locked stays locked there.
    if (signal.Trigger == CoreTutorialTrigger::LevelStarted && GameDataModel->Level() != 1) StopFirstLessons();
    // Comes after the stop above. On a jump from level 1 to level 5 the reverse order would let
    // StopFirstLessons hide the caption and Tutorial_1 after the hint lesson had begun.
    if (CoreTutorialHintStateMachine) CoreTutorialHintStateMachine->Fire(signal.Trigger);
}

void CoreTutorialController::StopFirstLessons() {
    if (firstLessonStep_ == 0) return;
    // The step is kept for the ended signal and the field cleared first, so code reached through
    // the signals below finds no lesson running.
    const std::int32_t step = firstLessonStep_;
    firstLessonStep_ = 0;
    // Only one of the two subscriptions exists at a time, depending on the step, hence the
    // tolerant form for both.
    SignalBus->TryUnsubscribe<CubeSelectedSignal>(this, &CoreTutorialController::OnCubeClicked);
    SignalBus->TryUnsubscribe<TutorialPartTwoCompleteSignal>(this,
                                                             &CoreTutorialController::OnPartTwoComplete);
    if (Tutorial_1 != nullptr) Tutorial_1->GetNode().SetActive(false);
    if (Tutorial_2 != nullptr) Tutorial_2->GetNode().SetActive(false);
    HideCaption();
    SignalBus->Fire(TutorialLockRotationSignal(false));
    SignalBus->Fire(TutorialEndedSignal(step));
}

// Which cube was tapped is not checked: the step relies on the other cubes being locked.
void CoreTutorialController::OnCubeHintClicked() {
    if (CoreTutorialHintStateMachine) CoreTutorialHintStateMachine->Fire(CoreTutorialTrigger::ClickCube);
}

// ---- The hint lesson --------------------------------------------------------------------------

void CoreTutorialController::SetHintInteractable(bool interactable) {
    // Changes only the Button component's flag, apart from the lock and the note that HintButton
    // keeps itself.
    if (HintButton == nullptr) return;
    if (auto* button = HintButton->GetNode().GetComponent<engine::Button>())
        button->interactable = interactable;
}

void CoreTutorialController::EnterHighlightHint() {
    // Sets the count and does not add to it, so a lesson begun again starts with the same number
    // of hints.
    GameDataModel->SetHints(GameMeta->StartHintsValue);
    // A lesson begun again finds the button as its last step left it: not interactable.
    SetHintInteractable(true);
    if (HintButton == nullptr) return;
    HintButton->UnlockButton();
    ShowCaption("lesson.hint_what");
    Lock(0.0f);
    BringToFront(HintButton->GetNode());
    ShowArrow(HintButton->GetNode(), ArrowType::Left);
}

// Takes back the arrow, the caption, the raised button and the screen lock of EnterHighlightHint.
// The entry returns early without a button, so the button is put back only if settings knows its
// node.
void CoreTutorialController::ExitHighlightHint() {
    HideArrow();
    HideCaption();
    if (HintButton != nullptr && settings.contains(&HintButton->GetNode()))
        BringToBack(HintButton->GetNode());
    Unlock();
    // The hint button stays off during the cube steps, until COMPLETE or a restart of the lesson
    // turns it on.
    SetHintInteractable(false);
}

void CoreTutorialController::EnterHighlightCube() {
    GetNode().SetActive(true);
    SignalBus->Subscribe<CubeSelectedSignal>(this, &CoreTutorialController::OnCubeHintClicked);
    SignalBus->Fire(TutorialLockRotationSignal(true));
    unstack::CubesContainer* container = CubesContainer.Get();
    // All cubes are locked first and PointAtNextCube below then frees one; the other way round,
    // that one would be locked again.
    if (container != nullptr) container->TutorLockClick();
    if (Tutorial_1 != nullptr) Tutorial_1->GetNode().SetActive(true);
    ShowCaption("lesson.hint_tap_cube");
    // The list is looked up on each entry, because a restarted level may bring another container.
    cubes = container != nullptr
                ? engine::Handle<TutorialCubes>(container->GetNode().GetComponent<TutorialCubes>())
                : engine::Handle<TutorialCubes>();
    // A container without a list points at nothing; no cube may stay locked then.
    if (!PointAtNextCube() && container != nullptr) container->TutorUnlockClick();
}

// Undoes EnterHighlightCube. Runs on the way to COMPLETE or back to HIGHLIGHT_HINT, not between
// the two taps.
void CoreTutorialController::ReleaseCube() {
    SignalBus->TryUnsubscribe<CubeSelectedSignal>(this, &CoreTutorialController::OnCubeHintClicked);
    SignalBus->Fire(TutorialLockRotationSignal(false));
    if (unstack::CubesContainer* container = CubesContainer.Get()) container->TutorUnlockClick();
    if (Tutorial_1 != nullptr) Tutorial_1->GetNode().SetActive(false);
    HideCaption();
}

// ---- The tap and turning lessons --------------------------------------------------------------

std::vector<engine::Handle<CubeObject>>* CoreTutorialController::Lesson() const {
    // Gives the component's own list and not a copy, so cubes erased through the pointer are gone
    // from TutorialCubes too. Null when the container has no such component or it no longer
    // exists.
    TutorialCubes* list = cubes.Get();
    return list != nullptr ? &list->GetCubes() : nullptr;
}

// Frees the first living cube of the list and puts the indicator on it. False means that nothing
// is left to point at, and the caller must then end the step or release the locks. The list's
// order is the order of the lesson.
bool CoreTutorialController::PointAtNextCube() {
    auto* lesson = Lesson();
    if (lesson == nullptr) return false;
    // Cubes that are gone can no longer be pointed at.
    std::erase_if(*lesson, [](const engine::Handle<CubeObject>& c) { return c.Get() == nullptr; });
    if (lesson->empty()) return false;
    CubeObject& next = *lesson->front().Get();
    next.tutorLocked = false;
    if (Tutorial_1 != nullptr) Tutorial_1->PlaceIndicator(next);
    return true;
}

void CoreTutorialController::ShowTutor_1(unstack::CubesContainer& cubesContainer) {
    // A level rebuilt in the middle of a lesson starts it afresh, never subscribed twice.
    SignalBus->TryUnsubscribe<CubeSelectedSignal>(this, &CoreTutorialController::OnCubeClicked);
    SignalBus->TryUnsubscribe<TutorialPartTwoCompleteSignal>(this,
                                                             &CoreTutorialController::OnPartTwoComplete);
    if (Tutorial_2 != nullptr) Tutorial_2->GetNode().SetActive(false);

    // Subscribed again only after the removal above, so a tap is handled once.
    SignalBus->Subscribe<CubeSelectedSignal>(this, &CoreTutorialController::OnCubeClicked);
    CubesContainer = engine::Handle<unstack::CubesContainer>(&cubesContainer);
    firstLessonStep_ = kTapStep;
    SignalBus->Fire(TutorialStartedSignal(kTapStep));
    SignalBus->Fire(TutorialLockRotationSignal(true));
    if (Tutorial_1 != nullptr) Tutorial_1->GetNode().SetActive(true);
    ShowCaption("lesson.tap");
    // Locks every cube before PointAtNextCube frees the first one.
    cubesContainer.TutorLockClick();
    cubes = engine::Handle<TutorialCubes>(cubesContainer.GetNode().GetComponent<TutorialCubes>());
    // With no list or no living cube in it, the tap lesson ends at once and turning begins, so the
    // player is not left with locked cubes.
    if (!PointAtNextCube()) EndTapLesson();
}

void CoreTutorialController::OnCubeClicked(const CubeSelectedSignal& signal) {
    if (auto* lesson = Lesson()) {
        // The tapped cube may still exist at this moment, so it is taken out by identity;
        // PointAtNextCube drops only those already gone. With three cubes, the first two taps move
        // the indicator on and the third ends the lesson. A cube not in the list removes nothing,
        // and the same one is pointed at again.
        std::erase_if(*lesson, [&](const engine::Handle<CubeObject>& c) { return c.Get() == signal.cube; });
    }
    if (PointAtNextCube()) return;
    EndTapLesson();
}

void CoreTutorialController::EndTapLesson() {
    SignalBus->TryUnsubscribe<CubeSelectedSignal>(this, &CoreTutorialController::OnCubeClicked);
    // The tap step is reported as ended before the turning step is reported as started, and the
    // rotation locked since ShowTutor_1 is released between the two.
    SignalBus->Fire(TutorialEndedSignal(kTapStep));
    SignalBus->Fire(TutorialLockRotationSignal(false));
    if (Tutorial_1 != nullptr) Tutorial_1->GetNode().SetActive(false);
    // The turning lesson's catcher carries its own caption.
    HideCaption();
    unstack::CubesContainer* container = CubesContainer.Get();
    if (container != nullptr) container->TutorUnlockClick();
    firstLessonStep_ = kTurnStep;
    SignalBus->Fire(TutorialStartedSignal(kTurnStep));
    if (Tutorial_2 != nullptr) {
        // The rotator and the container are handed over before the node is activated, so the
        // catcher has them from its first active moment. Without a container both handles are
        // empty.
        Tutorial_2->_rotator = engine::Handle<ToysRotator>(
            container != nullptr ? container->GetNode().GetComponent<ToysRotator>() : nullptr);
        Tutorial_2->_sphere = CubesContainer;
        Tutorial_2->GetNode().SetActive(true);
    }
    SignalBus->Subscribe<TutorialPartTwoCompleteSignal>(this, &CoreTutorialController::OnPartTwoComplete);
}

void CoreTutorialController::OnPartTwoComplete() {
    // This handler runs through that very subscription, so it is known to exist and the plain form
    // is enough.
    SignalBus->Unsubscribe<TutorialPartTwoCompleteSignal>(this, &CoreTutorialController::OnPartTwoComplete);
    if (Tutorial_2 != nullptr) Tutorial_2->GetNode().SetActive(false);
    // Cleared so that a later StopFirstLessons returns at once and does not report the end of the
    // turning step a second time.
    firstLessonStep_ = 0;
    SignalBus->Fire(TutorialEndedSignal(kTurnStep));
}

}  // namespace unstack
