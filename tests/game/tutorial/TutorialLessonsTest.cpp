// The lessons of levels 1 and 5 as a player meets them, through the harness.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/scene/Camera.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/cubes/CubeObject.h"
#include "game/data/GameDataModel.h"
#include "game/data/GameMeta.h"
#include "game/data/GamePrefs.h"
#include "game/hud/HintButton.h"
#include "game/level/GameController.h"
#include "game/popups/AddHintPopup.h"
#include "game/popups/PausePopup.h"
#include "game/popups/PopupsManager.h"
#include "game/scenes/TutorialViews.h"
#include "game/signals/CubeSignals.h"
#include "game/signals/TutorialSignals.h"
#include "game/tutorial/CoreTutorialController.h"
#include "game/tutorial/FaceTip.h"
#include "game/tutorial/TapIndicator.h"
#include "tests/support/GameHarness.h"

namespace unstack::testing {
namespace {

constexpr const char* kHintAtHome = "Canvas/Boosters/HintButton";
constexpr const char* kHintLifted = "Canvas/Tutorial/Layer/HintButton";
constexpr const char* kPause = "Canvas/TopBar/PauseButton";
constexpr const char* kHand = "Canvas/Tutorial/TapIndicator/Hand";
constexpr const char* kCatcher = "Canvas/Tutorial/DragCatcher";

// Level 1's lesson cubes, in lesson order, by their cells in the authored container: the two
// front top cubes, whose middles are in plain view; the second is blocked by the first until it
// has gone, so the lesson shows that a cube leaving frees the way for another.
const engine::IVec3 kFirstLessonCube{1, 1, 0};
const engine::IVec3 kSecondLessonCube{0, 1, 0};
// A front cube of level 1 with a free path that no lesson step points at.
const engine::IVec3 kFreeBystander{1, 0, 0};
// Level 5's: the front top cube, blocked by the one beneath it until the hint turns it upward.
const engine::IVec3 kHintLessonCube{1, 1, 0};
// In plain view beside it.
const engine::IVec3 kHintBystander{1, 0, 0};

GameHarness::Options AtLevel(int level, int hints = 0) {
    GameHarness::Options options;
    options.prepareStore = [level, hints](engine::KeyValueStore& store) {
        store.SetInt(GamePrefs::LEVEL, level);
        store.SetInt(GamePrefs::HINTS, hints);
    };
    return options;
}

// The game with what a player would notice of the lessons: the steps begun and ended.
struct Lessons {
    explicit Lessons(int level, int hints = 0) : game(AtLevel(level, hints)) { Listen(); }
    explicit Lessons(GameHarness::Options options) : game(std::move(options)) { Listen(); }

    void Listen() {
        auto& bus = game.SceneScope().Bus();
        bus.Subscribe<TutorialStartedSignal>(std::function<void(const TutorialStartedSignal&)>(
            [this](const TutorialStartedSignal&) { ++started; }));
        bus.Subscribe<TutorialEndedSignal>(std::function<void(const TutorialEndedSignal&)>(
            [this](const TutorialEndedSignal& s) { ended.push_back(s.Step); }));
        bus.Subscribe<TutorialPartTwoCompleteSignal>(
            std::function<void(const TutorialPartTwoCompleteSignal&)>(
                [this](const TutorialPartTwoCompleteSignal&) { ++dragsCompleted; }));
    }

    CoreTutorialController& Tutorial() { return *game.Scene().FindComponent<CoreTutorialController>(); }
    HintButton& Hint() { return *game.Scene().FindComponent<HintButton>(); }
    bool Shows(const std::string& path) {
        const engine::Node* node = game.Scene().Find(path);
        return node != nullptr && node->ActiveInHierarchy();
    }
    CubeObject& Cube(engine::IVec3 cell) {
        CubeObject* cube = game.CubeAt(cell.x, cell.y, cell.z);
        EXPECT_NE(cube, nullptr) << cell.x << "," << cell.y << "," << cell.z;
        return *cube;
    }
    bool Tap(engine::IVec3 cell) { return game.TapCell(cell.x, cell.y, cell.z); }
    engine::Quat ShapeRotation() { return game.Controller().Container->LocalRotation(); }
    bool Turned(engine::Quat before) { return std::abs(glm::dot(before, ShapeRotation())) < 0.9999f; }
    // A sideways drag that starts on the backdrop, left of the shape.
    void DragAcross() {
        game.Drag({80.0f, 1000.0f}, {520.0f, 1000.0f});
        game.Advance(0.3f);
    }
    std::size_t CubesInPlay() { return game.Controller().allCubes.size(); }
    std::size_t CubeHandlers() { return game.SceneScope().Bus().HandlerCount<CubeSelectedSignal>(); }

    // The hand's fingertip and the pointed cube's picture, both on the canvas.
    std::pair<engine::Vec2, engine::Vec2> HandAndCube(const CubeObject& cube) {
        const engine::Node& hand = *game.Scene().Find(kHand);
        const engine::Rect r = hand.GetComponent<engine::RectTransform>()->WorldRect();
        const engine::Vec2 tip{r.min.x + r.Size().x * kHandFingertip.x,
                               r.max.y - r.Size().y * kHandFingertip.y};
        const auto* camera = game.Scene().Find("World/Camera")->GetComponent<engine::Camera>();
        const engine::Vec3 pixel = camera->WorldToScreenPoint(cube.GetNode().WorldPosition());
        const auto* canvas = engine::Canvas::Of(hand);
        return {tip, canvas->ScreenToCanvas({pixel.x, pixel.y}, game.Engine().ScreenSize())};
    }

    GameHarness game;
    int started = 0;
    std::vector<std::int32_t> ended;
    int dragsCompleted = 0;
};

constexpr const char* kCaption = "Canvas/Tutorial/Caption";
constexpr const char* kFaceTip = "Canvas/Tutorial/FaceTip/Panel";

// The words a lesson step shows, or "" when no caption is up.
std::string CaptionOf(Lessons& l, const char* path = kCaption) {
    if (!l.Shows(path)) return "";
    return l.game.Scene().Find(std::string(path) + "/Text")->GetComponent<engine::Label>()->text;
}

// Taps the two lesson cubes and drags once: both lessons of level 1, start to end.
void PlayFirstLevelLessons(Lessons& l) {
    ASSERT_TRUE(l.Tap(kFirstLessonCube));
    l.game.Settle();
    ASSERT_TRUE(l.Tap(kSecondLessonCube));
    l.game.Settle();
    l.DragAcross();
}

TEST(TapLesson, OnlyThePointedCubeTakesTapsWhileTurningPauseAndHintDoNothing) {
    Lessons l(1, 2);
    EXPECT_TRUE(l.game.Controller().tutorialIsRunning);
    EXPECT_TRUE(l.Shows(kHand));

    // A cube with a free path that the hand does not point at ignores the tap.
    ASSERT_TRUE(l.Tap(kFreeBystander));
    l.game.Advance(0.2f);
    EXPECT_EQ(l.CubesInPlay(), 8u);
    EXPECT_FALSE(l.Cube(kFreeBystander).Killed());
    EXPECT_TRUE(l.game.sounds.empty());

    const engine::Quat before = l.ShapeRotation();
    l.DragAcross();
    EXPECT_FALSE(l.Turned(before)) << "turning is locked during the tap lesson";

    // The pause button is inert and silent; the locked hint clicks and does nothing.
    ASSERT_TRUE(l.game.Press(kPause));
    EXPECT_FALSE(l.game.Popups().IsShowed<PausePopup>());
    EXPECT_TRUE(l.game.sounds.empty());
    ASSERT_TRUE(l.game.Press(kHintAtHome));
    EXPECT_EQ(l.game.sounds, std::vector<std::string>{"click"});
    EXPECT_FALSE(l.game.Controller().ReverseCube);
    EXPECT_EQ(l.game.Model().Hints(), 2);
    EXPECT_FALSE(l.game.Popups().IsShowed<AddHintPopup>());

    // The pointed cube flies; the hand moves on to the next one, which alone may be tapped now.
    ASSERT_TRUE(l.Tap(kFirstLessonCube));
    EXPECT_EQ(l.CubesInPlay(), 7u);
    l.game.Settle();
    EXPECT_TRUE(l.Shows(kHand));
    EXPECT_TRUE(l.ended.empty());
    l.game.Click(l.Cube({0, 0, 1}));
    l.game.Advance(0.2f);
    EXPECT_EQ(l.CubesInPlay(), 7u);
    ASSERT_TRUE(l.Tap(kSecondLessonCube));
    l.game.Settle();

    // The tap lesson has ended and the turning lesson begun: hand gone, drag catcher up.
    EXPECT_EQ(l.ended, std::vector<std::int32_t>{1});
    EXPECT_EQ(l.started, 1);
    EXPECT_TRUE(l.game.Controller().tutorialIsRunning);
    EXPECT_FALSE(l.Shows(kHand));
    EXPECT_TRUE(l.Shows(kCatcher));
}

TEST(TapLesson, TheHandsFingertipIsOnThePointedCubeAtEveryScreenSize) {
    for (const engine::Vec2 size :
         {engine::Vec2(1080, 1920), engine::Vec2(1920, 1080), engine::Vec2(720, 1600)}) {
        SCOPED_TRACE(::testing::Message() << size.x << "x" << size.y);
        Lessons l(1);
        // The window changes after the cube was pointed at; the camera reframes the shape.
        l.game.Engine().SetScreen(size, 160.0f);
        l.game.Advance(0.1f);
        for (const engine::IVec3 cell : {kFirstLessonCube, kSecondLessonCube}) {
            const auto [tip, cube] = l.HandAndCube(l.Cube(cell));
            EXPECT_NEAR(tip.x, cube.x, 0.5f);
            EXPECT_NEAR(tip.y, cube.y, 0.5f);
            // Well inside the screen, where the player can see both.
            const engine::Rect screen = engine::Canvas::Of(*l.game.Scene().Find(kHand))->CanvasRect();
            EXPECT_TRUE(screen.Contains(cube));
            l.game.Click(l.Cube(cell));
            l.game.Settle();
        }
    }
}

TEST(TurningLesson, OneDragOnTheCatcherTurnsTheShapeAndEndsTheLesson) {
    Lessons l(1);
    ASSERT_TRUE(l.Tap(kFirstLessonCube));
    l.game.Settle();
    ASSERT_TRUE(l.Tap(kSecondLessonCube));
    l.game.Settle();
    ASSERT_TRUE(l.Shows(kCatcher));
    const engine::Quat before = l.ShapeRotation();

    // Cube taps are locked while the finger drags, and only then.
    auto& input = l.game.Engine().Input();
    input.PointerDown(0, {200.0f, 1000.0f});
    for (float x = 240.0f; x <= 440.0f; x += 40.0f) {
        input.PointerMove(0, {x, 1000.0f});
        l.game.Frame();
    }
    for (CubeObject* cube : l.game.Controller().allCubes) EXPECT_TRUE(cube->locked);
    EXPECT_EQ(l.dragsCompleted, 0);
    input.PointerUp(0, {440.0f, 1000.0f});
    l.game.Advance(0.3f);
    for (CubeObject* cube : l.game.Controller().allCubes) EXPECT_FALSE(cube->locked);

    EXPECT_EQ(l.dragsCompleted, 1);
    EXPECT_EQ(l.ended, (std::vector<std::int32_t>{1, 2}));
    EXPECT_TRUE(l.Turned(before));
    EXPECT_FALSE(l.Shows(kCatcher));

    // The level is the player's now: any free cube flies, the shape turns on the backdrop, and the
    // pause button opens its popup.
    CubeObject* free = l.game.FreeCube();
    ASSERT_NE(free, nullptr);
    l.game.Click(*free);
    EXPECT_TRUE(free->Killed());
    EXPECT_EQ(l.CubesInPlay(), 5u);
    const engine::Quat settled = l.ShapeRotation();
    l.DragAcross();
    EXPECT_TRUE(l.Turned(settled));
    EXPECT_EQ(l.dragsCompleted, 1);
    ASSERT_TRUE(l.game.Press(kPause));
    EXPECT_TRUE(l.game.Popups().IsShowed<PausePopup>());
}

TEST(TapLesson, ARestartedFirstLevelRunsBothLessonsAgainOnItsNewCubes) {
    Lessons l(1);
    const std::size_t handlersInLesson = l.CubeHandlers();
    PlayFirstLevelLessons(l);
    ASSERT_EQ(l.ended, (std::vector<std::int32_t>{1, 2}));
    const std::size_t handlersAfter = l.CubeHandlers();
    EXPECT_EQ(handlersAfter, handlersInLesson - 1);

    l.game.SceneScope().Bus().Fire<RestartGameFromMenuSignal>();
    l.game.Frame();
    EXPECT_EQ(l.started, 2) << "the turning lesson, then the tap lesson again";
    EXPECT_TRUE(l.game.Controller().tutorialIsRunning);
    EXPECT_EQ(l.CubesInPlay(), 8u);
    EXPECT_EQ(l.CubeHandlers(), handlersInLesson);
    const auto [tip, cube] = l.HandAndCube(l.Cube(kFirstLessonCube));
    EXPECT_NEAR(tip.x, cube.x, 0.5f);
    EXPECT_NEAR(tip.y, cube.y, 0.5f);
    l.game.Click(l.Cube(kSecondLessonCube));  // behind the first one from here
    l.game.Advance(0.2f);
    EXPECT_EQ(l.CubesInPlay(), 8u) << "the fresh cubes are locked again";

    PlayFirstLevelLessons(l);
    EXPECT_EQ(l.ended, (std::vector<std::int32_t>{1, 2, 1, 2}));
    EXPECT_EQ(l.dragsCompleted, 2);
    EXPECT_EQ(l.CubeHandlers(), handlersAfter);
    EXPECT_EQ(l.CubesInPlay(), 6u);
}

// On to the next level as the developer popup's level change does it: the level number moves and
// the level is set up again in the same scene.
void NextLevel(Lessons& l) {
    l.game.Model().TurnNextLevel();
    l.game.SceneScope().Bus().Fire<RestartGameFromMenuSignal>();
    l.game.Frame();
}

void ExpectLockedHint(Lessons& l) {
    SCOPED_TRACE(::testing::Message() << "level " << l.game.Model().Level());
    l.game.sounds.clear();
    const std::int32_t hints = l.game.Model().Hints();
    ASSERT_TRUE(l.game.Press(kHintAtHome));
    EXPECT_EQ(l.game.sounds, std::vector<std::string>{"click"});
    EXPECT_FALSE(l.game.Controller().ReverseCube);
    EXPECT_EQ(l.game.Model().Hints(), hints);
    EXPECT_FALSE(l.game.Popups().IsShowed<AddHintPopup>());
}

TEST(HintLesson, LockedBelowLevelFiveThenRunsThroughEveryStepOnLevelFive) {
    Lessons l(3, 7);
    ExpectLockedHint(l);
    NextLevel(l);
    ExpectLockedHint(l);
    NextLevel(l);
    CoreTutorialController& tutorial = l.Tutorial();

    // The starting hints, whatever the player owned; the button lifted above a clear shade with
    // the arrow beside it; the cubes out of reach.
    EXPECT_EQ(tutorial.HintState(), CoreTutorialState::HIGHLIGHT_HINT);
    EXPECT_EQ(l.game.Model().Hints(), l.game.Meta().StartHintsValue);
    EXPECT_FALSE(l.Hint().locked);
    EXPECT_TRUE(l.Shows(kHintLifted));
    EXPECT_FALSE(l.Shows(kHintAtHome));
    EXPECT_TRUE(l.Shows("Canvas/Tutorial/Layer/ArrowLeft"));
    EXPECT_TRUE(tutorial.Fade->Enabled());
    EXPECT_EQ(tutorial.Fade->color.a, 0.0f);
    EXPECT_FALSE(l.Tap(kHintBystander)) << "the shade takes the tap";

    // The press: the button goes home and can no longer be pressed, the hand points at the
    // lesson cube, the hint waits, turning is locked and only that cube can be tapped.
    l.game.sounds.clear();
    ASSERT_TRUE(l.game.Press(kHintLifted));
    l.game.Frame();
    EXPECT_EQ(l.game.sounds, std::vector<std::string>{"click"});
    EXPECT_EQ(tutorial.HintState(), CoreTutorialState::HIGHLIGHT_CUBE);
    EXPECT_TRUE(l.Shows(kHintAtHome));
    EXPECT_FALSE(l.Shows("Canvas/Tutorial/Layer/ArrowLeft"));
    EXPECT_FALSE(tutorial.Fade->Enabled());
    EXPECT_TRUE(l.game.Controller().ReverseCube);
    EXPECT_TRUE(l.Shows(kHand));
    l.game.sounds.clear();
    ASSERT_TRUE(l.game.Press(kHintAtHome));
    EXPECT_TRUE(l.game.sounds.empty()) << "not interactable: no click";
    EXPECT_TRUE(l.game.Controller().ReverseCube);
    const engine::Quat before = l.ShapeRotation();
    l.DragAcross();
    EXPECT_FALSE(l.Turned(before));
    ASSERT_TRUE(l.Tap(kHintBystander));
    EXPECT_TRUE(l.game.Controller().ReverseCube) << "a locked cube does not take the hint";

    // First tap: the hint reverses the cube and is used; the hand stays on it.
    CubeObject& cube = l.Cube(kHintLessonCube);
    const CubeDirectionType authored = cube.Type();
    ASSERT_TRUE(l.Tap(kHintLessonCube));
    EXPECT_EQ(cube.Type(), Opposite(authored));
    EXPECT_EQ(l.game.Model().Hints(), l.game.Meta().StartHintsValue - 1);
    EXPECT_EQ(tutorial.HintState(), CoreTutorialState::REMOVE_CUBE);
    EXPECT_TRUE(l.Shows(kHand));
    l.game.Frame();  // the hand follows the cube back from its jitter
    const auto [tip, at] = l.HandAndCube(cube);
    EXPECT_NEAR(tip.x, at.x, 0.5f);
    EXPECT_NEAR(tip.y, at.y, 0.5f);

    // Second tap: the reversed cube flies; everything is released.
    ASSERT_TRUE(l.Tap(kHintLessonCube));
    EXPECT_TRUE(cube.Killed());
    EXPECT_EQ(tutorial.HintState(), CoreTutorialState::COMPLETE);
    EXPECT_FALSE(l.Shows(kHand));
    l.game.Settle();
    for (CubeObject* c : l.game.Controller().allCubes) EXPECT_FALSE(c->tutorLocked);
    const engine::Quat settled = l.ShapeRotation();
    l.DragAcross();
    EXPECT_TRUE(l.Turned(settled));
    l.game.sounds.clear();
    ASSERT_TRUE(l.game.Press(kHintAtHome));
    EXPECT_EQ(l.game.sounds, std::vector<std::string>{"click"});
    EXPECT_TRUE(l.game.Controller().ReverseCube) << "the hint works as in any level";
    EXPECT_FALSE(l.game.Log().Contains("not added on tutorial layer!"));
}

// Each step says in words what it wants; the turning lesson's catcher carries its own line.
TEST(LessonCaptions, EveryStepOfTheFirstLessonsAndTheHintLessonSaysWhatToDo) {
    Lessons l(1);
    EXPECT_EQ(CaptionOf(l), "Tap a cube to send it flying");
    ASSERT_TRUE(l.Tap(kFirstLessonCube));
    l.game.Settle();
    EXPECT_EQ(CaptionOf(l), "Tap a cube to send it flying");
    ASSERT_TRUE(l.Tap(kSecondLessonCube));
    l.game.Settle();
    EXPECT_EQ(CaptionOf(l), "") << "the turning lesson's own caption takes over";
    EXPECT_TRUE(l.Shows(std::string(kCatcher) + "/Caption"));
    l.DragAcross();
    EXPECT_EQ(CaptionOf(l), "");

    // Below level 5 the locked hint says when it opens; on level 5 the lesson explains it.
    Lessons hint(4);
    EXPECT_TRUE(hint.Shows("Canvas/Boosters/HintLockNote"));
    EXPECT_EQ(hint.game.Scene().Find("Canvas/Boosters/HintLockNote/Text")->GetComponent<engine::Label>()->text,
              "Unlocks at level 5");
    NextLevel(hint);
    EXPECT_FALSE(hint.Shows("Canvas/Boosters/HintLockNote"));
    EXPECT_EQ(CaptionOf(hint), "A hint flips the arrow of the next cube you tap");
    ASSERT_TRUE(hint.game.Press(kHintLifted));
    hint.game.Frame();
    EXPECT_EQ(CaptionOf(hint), "Tap this cube to flip its arrow");
    ASSERT_TRUE(hint.Tap(kHintLessonCube));
    EXPECT_EQ(CaptionOf(hint), "Its arrow is flipped: tap it again");
    ASSERT_TRUE(hint.Tap(kHintLessonCube));
    EXPECT_EQ(CaptionOf(hint), "");
}

// A level set up in the middle of level 1's lessons (the developer tools jump levels) ends them:
// the shape turns and the caption is gone.
TEST(LessonCaptions, AJumpAwayFromTheFirstLessonsEndsThemAndUnlocksTurning) {
    Lessons l(1);
    ASSERT_EQ(CaptionOf(l), "Tap a cube to send it flying");
    l.game.Model().TurnNextLevel();
    l.game.Model().TurnNextLevel();
    l.game.SceneScope().Bus().Fire<RestartGameFromMenuSignal>();
    l.game.Frame();
    EXPECT_EQ(CaptionOf(l), "");
    EXPECT_EQ(l.ended, std::vector<std::int32_t>{1});
    const engine::Quat before = l.ShapeRotation();
    l.DragAcross();
    EXPECT_TRUE(l.Turned(before));
}

// The end faces are explained the first time the player sees each, once per player: the tip
// waits for the lessons, goes at the next move, and a second player's level shows it no more.
TEST(FaceTips, EachEndFaceIsExplainedOnceThenNeverAgain) {
    GameHarness::Options options = AtLevel(3);
    Lessons l(options);
    auto* tip = l.game.Scene().FindComponent<FaceTip>();
    ASSERT_NE(tip, nullptr);
    // Whichever end face shows first on level 3; the shape is turned until both have been told.
    std::vector<FaceTip::Face> told;
    for (int turn = 0; turn < 12 && told.size() < 2; ++turn) {
        l.game.Advance(0.6f);
        const FaceTip::Face face = tip->Showing();
        if (face != FaceTip::Face::None) {
            EXPECT_TRUE(l.Shows(kFaceTip));
            EXPECT_EQ(CaptionOf(l, kFaceTip), face == FaceTip::Face::Dot ? "A dot: the cube flies toward you"
                                                                          : "A ring: the cube flies away from you");
            EXPECT_TRUE(told.empty() || told.back() != face) << "a face is told once";
            told.push_back(face);
        }
        l.game.Drag({80.0f, 1000.0f}, {520.0f, 1000.0f});
        EXPECT_EQ(tip->Showing(), FaceTip::Face::None) << "a turn puts the tip away";
    }
    ASSERT_FALSE(told.empty()) << "no end face came into view";
    if (told.size() == 2) {
        EXPECT_NE(told[0], told[1]) << "each tip is told once";
    }
    EXPECT_EQ(l.game.Store().GetInt(told[0] == FaceTip::Face::Dot ? FaceTip::DOT_TIP_SHOWN_KEY
                                                                   : FaceTip::RING_TIP_SHOWN_KEY,
                                    0),
              1);

    // Told both: the same faces in view on a new level show nothing.
    if (told.size() == 2) {
        NextLevel(l);
        for (int turn = 0; turn < 4; ++turn) {
            l.game.Advance(0.6f);
            EXPECT_EQ(tip->Showing(), FaceTip::Face::None);
            l.DragAcross();
        }
    }
}

// During the tap lesson the faces are not explained: one thing at a time.
TEST(FaceTips, NoTipDuringALesson) {
    Lessons l(1);
    l.game.Advance(3.0f);
    EXPECT_EQ(l.game.Scene().FindComponent<FaceTip>()->Showing(), FaceTip::Face::None);
    EXPECT_FALSE(l.Shows(kFaceTip));
}

TEST(HintLesson, RestartingLevelFiveAfterTheLessonShowsNothingAndKeepsTheHints) {
    Lessons l(5);
    ASSERT_TRUE(l.game.Press(kHintLifted));
    ASSERT_TRUE(l.Tap(kHintLessonCube));
    ASSERT_TRUE(l.Tap(kHintLessonCube));
    ASSERT_EQ(l.Tutorial().HintState(), CoreTutorialState::COMPLETE);
    l.game.Settle();

    l.game.Model().SetHints(9);
    l.game.Log().Clear();
    l.game.SceneScope().Bus().Fire<RestartGameFromMenuSignal>();
    l.game.Frame();
    EXPECT_TRUE(l.game.Log().Contains("UnhandledTriggerAction State: COMPLETE, Trigger: LevelStarted"));
    EXPECT_EQ(l.game.Model().Hints(), 9);
    EXPECT_TRUE(l.Shows(kHintAtHome));
    EXPECT_FALSE(l.Shows("Canvas/Tutorial/Layer/ArrowLeft"));
    EXPECT_FALSE(l.Shows(kHand));
    EXPECT_FALSE(l.Tutorial().Fade->Enabled());
    // A fresh shape that is the player's at once: the lesson cube is blocked again, any free cube flies.
    CubeObject* free = l.game.FreeCube();
    ASSERT_NE(free, nullptr);
    l.game.Click(*free);
    EXPECT_TRUE(free->Killed());
}

// Pause, then Restart on the pause popup, as a player does it mid-lesson.
void RestartFromThePausePopup(Lessons& l) {
    ASSERT_TRUE(l.game.Press(kPause));
    ASSERT_TRUE(l.game.Popups().IsShowed<PausePopup>());
    l.game.Advance(0.5f);
    ASSERT_TRUE(l.game.Press("Canvas/Popups/PausePopup/RestartButton"));
    l.game.Advance(0.5f);
    ASSERT_FALSE(l.game.Popups().IsShowed<PausePopup>());
}

TEST(HintLesson, RestartedWhileItPointsAtTheCubeTheLessonStartsAgainAndEndsWithNothingLocked) {
    struct Case {
        const char* name;
        bool turned;  // the hint has turned the lesson cube already
    };
    for (const Case c : {Case{"the hint waits", false}, Case{"the cube is turned", true}}) {
        SCOPED_TRACE(c.name);
        Lessons l(5);
        CoreTutorialController& tutorial = l.Tutorial();
        ASSERT_TRUE(l.game.Press(kHintLifted));
        if (c.turned) {
            ASSERT_TRUE(l.Tap(kHintLessonCube));
        }
        ASSERT_EQ(tutorial.HintState(),
                  c.turned ? CoreTutorialState::REMOVE_CUBE : CoreTutorialState::HIGHLIGHT_CUBE);
        const std::size_t handlers = l.CubeHandlers();

        RestartFromThePausePopup(l);

        // The lesson from its first step, on the fresh shape.
        EXPECT_EQ(tutorial.HintState(), CoreTutorialState::HIGHLIGHT_HINT);
        EXPECT_EQ(l.game.Model().Hints(), l.game.Meta().StartHintsValue);
        EXPECT_FALSE(l.game.Controller().ReverseCube);
        EXPECT_TRUE(l.Shows(kHintLifted));
        EXPECT_TRUE(l.Shows("Canvas/Tutorial/Layer/ArrowLeft"));
        EXPECT_FALSE(l.Shows(kHand));
        EXPECT_TRUE(tutorial.Fade->Enabled());
        EXPECT_EQ(l.CubeHandlers(), handlers - 1) << "the old step no longer hears taps";

        // Played through once more, it lets everything go.
        ASSERT_TRUE(l.game.Press(kHintLifted));
        EXPECT_EQ(tutorial.HintState(), CoreTutorialState::HIGHLIGHT_CUBE);
        EXPECT_TRUE(l.Shows(kHand));
        ASSERT_TRUE(l.Tap(kHintLessonCube));
        ASSERT_TRUE(l.Tap(kHintLessonCube));
        EXPECT_EQ(tutorial.HintState(), CoreTutorialState::COMPLETE);
        EXPECT_EQ(l.game.Model().Hints(), l.game.Meta().StartHintsValue - 1);
        l.game.Settle();
        EXPECT_FALSE(l.Shows(kHand));
        for (CubeObject* cube : l.game.Controller().allCubes) EXPECT_FALSE(cube->tutorLocked);
        const engine::Quat settled = l.ShapeRotation();
        l.DragAcross();
        EXPECT_TRUE(l.Turned(settled)) << "the backdrop turns the shape again";
        CubeObject* free = l.game.FreeCube();
        ASSERT_NE(free, nullptr);
        l.game.Click(*free);
        EXPECT_TRUE(free->Killed());
        l.game.sounds.clear();
        ASSERT_TRUE(l.game.Press(kHintAtHome));
        EXPECT_EQ(l.game.sounds, std::vector<std::string>{"click"});
        EXPECT_TRUE(l.game.Controller().ReverseCube) << "the hint works as in any level";
    }
}

TEST(HintLesson, ASceneFromLevelSixHasNoLessonAndLogsNoUnhandledTrigger) {
    GameHarness::Options options;
    options.prepareStore = [](engine::KeyValueStore& store) {
        store.SetInt(GamePrefs::LEVEL, 6);
        store.SetInt(GamePrefs::HINTS, 2);
        store.SetInt(GamePrefs::RATED, 1);  // no rating popup over the level
    };
    Lessons l(std::move(options));
    EXPECT_EQ(l.Tutorial().CoreTutorialHintStateMachine, nullptr);
    EXPECT_FALSE(l.Hint().locked);
    ASSERT_TRUE(l.game.Press(kHintAtHome));
    EXPECT_TRUE(l.game.Controller().ReverseCube);
    l.game.Click(*l.game.Controller().allCubes.front());
    EXPECT_EQ(l.game.Model().Hints(), 1);
    l.game.SceneScope().Bus().Fire<RestartGameFromMenuSignal>();
    l.game.Frame();
    EXPECT_EQ(l.game.Log().Count("UnhandledTriggerAction"), 0);
    EXPECT_EQ(l.started, 0);
    EXPECT_FALSE(l.Shows(kHand));
    EXPECT_FALSE(l.Shows(kCatcher));
}

}  // namespace
}  // namespace unstack::testing
