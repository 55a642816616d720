/*
 * Drives an InputRouter with made-up pointer, pinch and wheel input over a small scene and checks
 * which components hear of it, and in what order. The recorder components append tagged words to
 * one shared log, so the order across receivers can be compared as a plain list, and they keep
 * copies of the events for checks on their contents. A press goes to the interface first, then to
 * the nearest collider, then to the background. From the node that was hit, handlers are looked
 * for up through its parents, which is how a cube can take the tap while its container takes the
 * drag.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/EventHandlers.h"
#include "engine/input/InputRouter.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using namespace unstack::engine;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

using EventLog = std::vector<std::string>;

// Logs its tag on a click. It takes neither downs nor drags, so those pass on to a parent of its
// node that does.
class ClickRecorder : public Component, public IPointerClickHandler {
public:
    ClickRecorder(EventLog& log, std::string tag) : log_(log), tag_(std::move(tag)) {}
    void OnPointerClick(PointerEventData& e) override {
        log_.push_back(tag_ + ":click");
        // A copy, so the fields as they stood at the click can be read after the router call has
        // returned.
        last = e;
    }
    PointerEventData last;

private:
    EventLog& log_;
    std::string tag_;
};

// Takes the down and every drag event, as the shape's rotator does.
class DragRecorder : public Component,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
public:
    DragRecorder(EventLog& log, std::string tag) : log_(log), tag_(std::move(tag)) {}
    void OnPointerDown(PointerEventData& e) override { Record("down", e); }
    void OnPointerUp(PointerEventData& e) override { Record("up", e); }
    void OnBeginDrag(PointerEventData& e) override { Record("begin", e); }
    void OnDrag(PointerEventData& e) override { Record("drag", e); }
    void OnEndDrag(PointerEventData& e) override { Record("end", e); }
    std::vector<PointerEventData> events;

private:
    // The log gives the order across receivers, while events holds this receiver's own copies in
    // call order. Clearing the log between steps does not clear events, so indexes into it count
    // from the start of the test.
    void Record(const char* kind, const PointerEventData& e) {
        log_.push_back(tag_ + ":" + kind);
        events.push_back(e);
    }
    EventLog& log_;
    std::string tag_;
};

// Half of 1080 x 1920. The camera's axis passes through this pixel, so a ray from here meets the
// cube at the origin.
constexpr Vec2 kCentre{540.0f, 960.0f};

// A camera at z = -10 looking at a container with one cube at the origin, a background, and an
// empty canvas on top; all on a 1080 x 1920 screen at 160 dpi.
class InputRouterTest : public ::testing::Test {
protected:
    // The drag recorder sits on the container and the click recorders on its child cubes, so a
    // press on a cube shows both routes at once. The background has a drag recorder but no click
    // recorder, so a tap there logs only a down and an up.
    InputRouterTest() {
        Node& cameraNode = scene.CreateNode("Camera");
        cameraNode.SetLocalPosition({0.0f, 0.0f, -10.0f});
        camera = &cameraNode.AddComponent<Camera>();
        camera->SetViewportSize({1080.0f, 1920.0f});

        container = &scene.CreateNode("Container");
        rotator = &container->AddComponent<DragRecorder>(log, "rotator");
        cube = &AddCube("Cube", {0.0f, 0.0f, 0.0f});
        cubeClicks = cube->GetComponent<ClickRecorder>();

        background = &scene.CreateNode("Background");
        backgroundDrags = &background->AddComponent<DragRecorder>(log, "background");

        canvas = &scene.CreateNode("Canvas");
        canvas->AddComponent<Canvas>();

        router.SetScene(&scene);
        router.SetCamera(camera);
        router.SetBackground(background);
    }

    // Made under the container, so the position is local: the cube follows the container's
    // rotation and scale, and what it does not handle itself can climb to the container's
    // recorders. The collider is what lets the ray hit it.
    Node& AddCube(const std::string& name, Vec3 position) {
        Node& node = container->CreateChild(name);
        node.SetLocalPosition(position);
        node.AddComponent<BoxCollider>();
        node.AddComponent<ClickRecorder>(log, name);
        return node;
    }

    // The rect is stretched over its parent, so the whole screen hits it, and the Image is the
    // part that stops the pointer. Without a given parent it becomes the canvas's last child,
    // above its earlier siblings.
    Node& AddFullScreenImage(const std::string& name, Node* parent = nullptr) {
        Node& node = (parent != nullptr ? parent : canvas)->CreateChild(name);
        node.AddComponent<RectTransform>().Stretch();
        node.AddComponent<Image>();
        return node;
    }

    // Sends at most one move, so a tap that passes the drag threshold gets its begin and its drag
    // from that same move. With no moveBy the up lands on the very pixel of the down.
    void Tap(Vec2 at, Vec2 moveBy = Vec2(0.0f)) {
        router.PointerDown(0, at);
        if (moveBy != Vec2(0.0f)) router.PointerMove(0, at + moveBy);
        router.PointerUp(0, at + moveBy);
    }

    // Members are destroyed in reverse order, so the log has to stand before the scene whose
    // components hold a reference to it, and the scene before the router that was given its
    // address.
    EventLog log;
    Scene scene{"test"};
    InputRouter router;
    Camera* camera = nullptr;
    Node* container = nullptr;
    DragRecorder* rotator = nullptr;
    Node* cube = nullptr;
    ClickRecorder* cubeClicks = nullptr;
    Node* background = nullptr;
    DragRecorder* backgroundDrags = nullptr;
    Node* canvas = nullptr;
};

TEST_F(InputRouterTest, MovementUpToTheDpiScaledThresholdIsStillAClick) {
    struct Case {
        float dpi;
        float move;
        bool click;
    };
    // The limit grows with the density: the cases put it between 9 and 11 px at 160 dpi, between
    // 15 and 21 px at 320, and above 29 px at 480. A fixed pixel limit would fail, since 11 px
    // must drag in the second case while 15 px must still click in the third.
    const Case cases[] = {{160.0f, 9.0f, true},
                          {160.0f, 11.0f, false},
                          {320.0f, 15.0f, true},
                          {320.0f, 21.0f, false},
                          {480.0f, 29.0f, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dpi << " dpi, " << c.move << " px");
        // All cases share one fixture and one router, so the log has to start empty for each.
        log.clear();
        router.SetDpi(c.dpi);
        Tap(kCentre, {0.0f, c.move});
        if (c.click) {
            EXPECT_THAT(log, ElementsAre("rotator:down", "rotator:up", "Cube:click"));
        } else {
            // One move past the limit raises both begin and drag, and the up comes before the end.
            // Once a drag has begun, the click is dropped.
            EXPECT_THAT(log, ElementsAre("rotator:down", "rotator:begin", "rotator:drag", "rotator:up",
                                         "rotator:end"));
        }
    }
}

TEST_F(InputRouterTest, DragOnTheShapeReachesTheContainerWhileItsTapReachesTheCube) {
    router.PointerDown(0, kCentre);
    router.PointerMove(0, kCentre + Vec2(5.0f, 0.0f));   // within the threshold: no drag yet
    router.PointerMove(0, kCentre + Vec2(20.0f, 0.0f));  // begins and drags
    router.PointerMove(0, kCentre + Vec2(40.0f, 10.0f));
    router.PointerUp(0, kCentre + Vec2(40.0f, 10.0f));
    EXPECT_THAT(log, ElementsAre("rotator:down", "rotator:begin", "rotator:drag", "rotator:drag",
                                 "rotator:up", "rotator:end"));
    // Down, begin, two drags, up and end, so index 1 is the begin and index 3 the second drag.
    ASSERT_EQ(rotator->events.size(), 6u);
    const PointerEventData& begin = rotator->events[1];
    EXPECT_TRUE(begin.dragging);
    EXPECT_EQ(begin.position, kCentre + Vec2(20.0f, 0.0f));
    // The delta runs from the last position, not from the press: 20 - 5 = 15, although the move to
    // 5 raised no event. The second drag likewise gets (40 - 20, 10 - 0) = (20, 10).
    EXPECT_EQ(begin.delta, Vec2(15.0f, 0.0f));
    EXPECT_EQ(begin.pressPosition, kCentre);
    // The hit and press targets name the cube that the ray met, while the drag target names the
    // node whose handler takes the drag, here the cube's parent.
    EXPECT_EQ(begin.hitTarget.Get(), cube);
    EXPECT_EQ(begin.pressTarget.Get(), cube);
    EXPECT_EQ(begin.dragTarget.Get(), container);
    EXPECT_EQ(rotator->events[3].delta, Vec2(20.0f, 10.0f));

    log.clear();
    Tap(kCentre);
    EXPECT_THAT(log, ElementsAre("rotator:down", "rotator:up", "Cube:click"));
    EXPECT_FALSE(cubeClicks->last.dragging);
    // The drag receiver is filled in even though no drag took place.
    EXPECT_EQ(cubeClicks->last.dragTarget.Get(), container);
}

TEST_F(InputRouterTest, DisabledHandlersAreSkippedOnTheWayUp) {
    container->AddComponent<ClickRecorder>(log, "container");
    // With the cube's own click recorder off, the click must climb on to the container. With the
    // rotator off as well, nothing on that path takes downs or drags.
    cubeClicks->SetEnabled(false);
    rotator->SetEnabled(false);
    Tap(kCentre, {0.0f, 30.0f});  // nothing takes drags, so the move does not cancel the click
    EXPECT_THAT(log, ElementsAre("container:click"));
}

TEST_F(InputRouterTest, UpOverAnotherClickReceiverIsNoClick) {
    // This leaves clicks as the only thing the two cubes can log, so an empty log proves that
    // neither was clicked.
    rotator->SetEnabled(false);
    Node& other = AddCube("Other", {3.0f, 0.0f, 0.0f});
    // The camera works out the pixel, so the test need not know its field of view.
    const Vec3 otherPixel = camera->WorldToScreenPoint(other.WorldPosition());
    router.PointerDown(0, kCentre);
    router.PointerUp(0, {otherPixel.x, otherPixel.y});
    EXPECT_THAT(log, IsEmpty());
}

TEST_F(InputRouterTest, NearestOfTwoBoxesAlongTheRayWins) {
    // Created last but nearer to the camera.
    Node& front = AddCube("Front", {0.0f, 0.0f, -3.0f});
    const InputRouter::Hit hit = router.Raycast(kCentre);
    EXPECT_EQ(hit.kind, InputRouter::HitKind::World);
    EXPECT_EQ(hit.node.Get(), &front);
    // The camera stands 10 units from the origin, the cube's centre is 3 units nearer and its face
    // another 0.5, which leaves 6.5. The near clip distance comes off because the hit is measured
    // from the near plane, not from the camera.
    EXPECT_NEAR(hit.distance, 10.0f - 3.0f - 0.5f - camera->nearClip, 1e-3f);
    Tap(kCentre);
    EXPECT_THAT(log, ElementsAre("rotator:down", "rotator:up", "Front:click"));

    log.clear();
    // An inactive node must stop taking hits and let the ray go on to the cube behind it.
    front.SetActive(false);
    Tap(kCentre);
    EXPECT_THAT(log, ElementsAre("rotator:down", "rotator:up", "Cube:click"));
}

TEST_F(InputRouterTest, CubeUnderARotatedAndScaledContainerIsHitWhereItIsDrawn) {
    container->SetLocalRotation(AngleAxis(90.0f, {0.0f, 0.0f, 1.0f}));  // local x -> world y
    container->SetLocalScale(Vec3(2.0f));
    Node& side = AddCube("Side", {2.0f, 0.0f, 0.0f});  // drawn at world (0, 4, 0), 2 units wide
    // The unit box doubled in size covers world y from 3 to 5. The point at 4.8 lies inside it but
    // beyond 4.5, where a box of unscaled size would end, so the scale is checked along with the
    // rotation.
    const Vec3 drawn = camera->WorldToScreenPoint({0.0f, 4.8f, 0.0f});
    EXPECT_EQ(router.Raycast({drawn.x, drawn.y}).node.Get(), &side);
    // Where the cube would stand if the container's rotation were ignored.
    const Vec3 unrotated = camera->WorldToScreenPoint({4.0f, 0.0f, 0.0f});
    EXPECT_EQ(router.Raycast({unrotated.x, unrotated.y}).kind, InputRouter::HitKind::Background);
}

TEST_F(InputRouterTest, DragStartingOnEmptySpaceGoesToTheBackground) {
    const Vec2 empty{100.0f, 200.0f};
    EXPECT_EQ(router.Raycast(empty).kind, InputRouter::HitKind::Background);
    router.PointerDown(0, empty);
    router.PointerMove(0, empty + Vec2(0.0f, 50.0f));
    router.PointerMove(0, kCentre);  // crossing the shape changes nothing
    router.PointerUp(0, kCentre);
    EXPECT_THAT(log, ElementsAre("background:down", "background:begin", "background:drag", "background:drag",
                                 "background:up", "background:end"));

    log.clear();
    // Without a background, a press that meets nothing has no receiver at all, and the hit kind
    // turns from Background to None.
    router.SetBackground(nullptr);
    Tap(empty, {0.0f, 50.0f});
    EXPECT_THAT(log, IsEmpty());
    EXPECT_EQ(router.Raycast(empty).kind, InputRouter::HitKind::None);
}

TEST_F(InputRouterTest, UiOverTheShapeTakesTheDownUnlessItsGroupLetsRaysThrough) {
    Node& divider = AddFullScreenImage("Divider");  // no handlers: it only blocks
    Tap(kCentre, {0.0f, 40.0f});
    EXPECT_THAT(log, IsEmpty());
    EXPECT_EQ(router.Raycast(kCentre).kind, InputRouter::HitKind::Ui);
    EXPECT_EQ(router.Raycast(kCentre).node.Get(), &divider);

    // Three switches are tried one at a time, each put back before the next: the group's flag, the
    // image's raycastTarget and the node's active state. Each alone must be enough to let the tap
    // through.
    auto& group = divider.AddComponent<CanvasGroup>();
    group.blocksRaycasts = false;
    Tap(kCentre);
    EXPECT_THAT(log, ElementsAre("rotator:down", "rotator:up", "Cube:click"));

    log.clear();
    group.blocksRaycasts = true;
    divider.GetComponent<Image>()->raycastTarget = false;
    Tap(kCentre);
    EXPECT_THAT(log, ElementsAre("rotator:down", "rotator:up", "Cube:click"));

    log.clear();
    divider.GetComponent<Image>()->raycastTarget = true;
    divider.SetActive(false);
    Tap(kCentre);
    EXPECT_THAT(log, ElementsAre("rotator:down", "rotator:up", "Cube:click"));
}

TEST_F(InputRouterTest, TopmostUiElementTakesThePointer) {
    Node& first = AddFullScreenImage("First");
    Node& second = AddFullScreenImage("Second");
    EXPECT_EQ(router.Raycast(kCentre).node.Get(), &second) << "later sibling draws on top";
    Node& deeper = AddFullScreenImage("Deeper", &first);
    // Puts Second beneath First, so the top is now First's subtree and, within it, the child.
    second.SetSiblingIndex(0);
    EXPECT_EQ(router.Raycast(kCentre).node.Get(), &deeper) << "a child draws over its parent";

    // A canvas with a higher sort order wins even though it comes first.
    Node& overlay = scene.CreateNode("Overlay");
    overlay.SetSiblingIndex(0);
    overlay.AddComponent<Canvas>().sortOrder = 5;
    Node& popup = AddFullScreenImage("Popup", &overlay);
    EXPECT_EQ(router.Raycast(kCentre).node.Get(), &popup);
    // The group sits on the canvas node and not on the popup, so this also shows that it covers
    // its descendants. The pointer then falls through to the canvas below.
    auto& group = overlay.AddComponent<CanvasGroup>();
    group.blocksRaycasts = false;
    EXPECT_EQ(router.Raycast(kCentre).node.Get(), &deeper);
}

TEST_F(InputRouterTest, TargetDestroyedBetweenDownAndUpIsNotCalled) {
    router.PointerDown(0, kCentre);
    // The press belonged to this cube, so its click is dropped, while the rotator on the still
    // living container gets the up that matches its down.
    cube->Destroy();
    router.PointerUp(0, kCentre);
    EXPECT_THAT(log, ElementsAre("rotator:down", "rotator:up"));

    log.clear();
    AddCube("Cube2", {0.0f, 0.0f, 0.0f});
    router.PointerDown(0, kCentre);
    router.PointerMove(0, kCentre + Vec2(30.0f, 0.0f));
    container->Destroy();  // the drag receiver goes mid-drag
    router.PointerMove(0, kCentre + Vec2(60.0f, 0.0f));
    router.PointerUp(0, kCentre + Vec2(60.0f, 0.0f));
    // Neither the later move nor the up falls to the background, though it now lies under the
    // pointer: a press keeps the receiver it began with, even a destroyed one.
    EXPECT_THAT(log, ElementsAre("rotator:down", "rotator:begin", "rotator:drag"));

    log.clear();
    Tap(kCentre);  // the pointer state was released cleanly
    EXPECT_THAT(log, ElementsAre("background:down", "background:up"));
}

// Destroys its own node on click, taking a second receiver on the same node with it.
class DestroyOnClick : public Component, public IPointerClickHandler {
public:
    void OnPointerClick(PointerEventData&) override { GetNode().Destroy(); }
};

TEST_F(InputRouterTest, ReceiverDestroyedByAnEarlierReceiverIsSkipped) {
    Node& trap = AddCube("Trap", {0.0f, 0.0f, -3.0f});
    // Silences the recorder that AddCube made, which leaves two enabled click receivers, in the
    // order they are added below. The second would log "after" if the router still called it once
    // the first had destroyed their node.
    trap.GetComponent<ClickRecorder>()->SetEnabled(false);
    trap.AddComponent<DestroyOnClick>();
    trap.AddComponent<ClickRecorder>(log, "after");
    Tap(kCentre);
    EXPECT_THAT(log, ElementsAre("rotator:down", "rotator:up"));
    EXPECT_EQ(container->Find("Trap"), nullptr);
}

TEST_F(InputRouterTest, OnlyThePrimaryPointerClicksAndDrags) {
    router.PointerMove(7, {10.0f, 10.0f});  // hovering before anything is down
    EXPECT_EQ(router.PrimaryPointerPosition(), Vec2(10.0f, 10.0f));

    // Pointer 0 goes down first and so is the primary. The moves of pointer 1 leave the primary
    // position alone, and its lift raises no event.
    router.PointerDown(0, kCentre);
    router.PointerDown(1, kCentre);
    router.PointerMove(1, kCentre + Vec2(200.0f, 0.0f));
    EXPECT_EQ(router.PrimaryPointerPosition(), kCentre);
    router.PointerUp(1, kCentre);
    EXPECT_EQ(router.PointersDown(), 1u);
    router.PointerMove(0, kCentre + Vec2(3.0f, 0.0f));
    EXPECT_EQ(router.PrimaryPointerPosition(), kCentre + Vec2(3.0f, 0.0f));
    router.PointerDown(2, {100.0f, 100.0f});
    router.PointerUp(0, kCentre);
    EXPECT_THAT(log, ElementsAre("rotator:down", "rotator:up", "Cube:click"));

    // Finger 2 went down second and stays silent after the first lifts; the next finger is primary.
    log.clear();
    router.PointerUp(2, {100.0f, 100.0f});
    EXPECT_FALSE(router.PrimaryPointerDown());
    router.PointerDown(3, kCentre);
    EXPECT_TRUE(router.PrimaryPointerDown());
    router.PointerUp(3, kCentre);
    EXPECT_THAT(log, ElementsAre("rotator:down", "rotator:up", "Cube:click"));
    EXPECT_EQ(router.PointersDown(), 0u);
}

TEST_F(InputRouterTest, SecondDownWithoutAnUpFinishesTheFirstPress) {
    router.PointerDown(0, kCentre);
    router.PointerMove(0, kCentre + Vec2(30.0f, 0.0f));
    // The missing up is filled in: the old press gets its up and end before the new down is sent,
    // and the pointer is still counted once.
    router.PointerDown(0, kCentre);
    EXPECT_THAT(log, ElementsAre("rotator:down", "rotator:begin", "rotator:drag", "rotator:up", "rotator:end",
                                 "rotator:down"));
    EXPECT_EQ(router.PointersDown(), 1u);
}

TEST_F(InputRouterTest, FallsBackToTheFirstActiveCameraOfTheScenes) {
    // With no camera set, the router looks for one in its scene. Once that camera's node is
    // destroyed no ray can be cast, and the background, which needs no camera, is what remains.
    router.SetCamera(nullptr);
    EXPECT_EQ(router.Raycast(kCentre).node.Get(), cube);
    camera->GetNode().Destroy();
    EXPECT_EQ(router.Raycast(kCentre).kind, InputRouter::HitKind::Background);
}

}  // namespace

namespace {

// Takes pinches and wheel turns, as the view's zoom on the background does.
class GestureRecorder : public Component, public IPinchHandler, public IScrollHandler {
public:
    explicit GestureRecorder(EventLog& log) : log_(log) {}
    void OnPinch(PinchEventData& e) override {
        log_.push_back("pinch");
        pinches.push_back(e);
    }
    void OnScroll(ScrollEventData& e) override {
        log_.push_back("scroll");
        scrolls.push_back(e);
    }
    std::vector<PinchEventData> pinches;
    std::vector<ScrollEventData> scrolls;

private:
    EventLog& log_;
};

class InputGestureTest : public InputRouterTest {
protected:
    // It sits on the background because pinches and wheel turns are sent there even when they
    // happen over the shape. The base class constructor runs before this initialiser, so
    // background is already set.
    GestureRecorder& gestures = background->AddComponent<GestureRecorder>(log);
};

}  // namespace

TEST_F(InputGestureTest, SecondFingerOnTheShapeStartsAPinchThatNeitherTapsNorTurns) {
    router.PointerDown(0, kCentre);
    router.PointerDown(1, kCentre + Vec2(100.0f, 0.0f));
    EXPECT_TRUE(router.Pinching());
    // The fingers spread to twice their distance, their midpoint moving 50 px right.
    router.PointerMove(1, kCentre + Vec2(150.0f, 0.0f));
    router.PointerMove(0, kCentre + Vec2(-50.0f, 0.0f));
    router.PointerMove(0, kCentre + Vec2(-50.0f, 40.0f));
    // Lifting one of the two fingers ends the pinch. The rotator still gets the up that matches
    // its down, but no click follows.
    router.PointerUp(0, kCentre + Vec2(-50.0f, 40.0f));
    EXPECT_FALSE(router.Pinching());
    // The finger left down raises nothing more, nor does its lift.
    router.PointerMove(1, kCentre + Vec2(400.0f, 0.0f));
    router.PointerUp(1, kCentre + Vec2(400.0f, 0.0f));
    EXPECT_THAT(log, ElementsAre("rotator:down", "pinch", "pinch", "pinch", "rotator:up"));
    ASSERT_EQ(gestures.pinches.size(), 3u);
    // Scale compares with the event before, not with the start: the gap goes from 100 to 150 px,
    // giving 1.5, then from 150 to 200, giving 4/3, and the two multiply to 2. The midpoint starts
    // 50 px right of the centre and goes to 75, hence the delta of 25, then back to 50.
    EXPECT_FLOAT_EQ(gestures.pinches[0].scale, 1.5f);
    EXPECT_EQ(gestures.pinches[0].centerDelta, Vec2(25.0f, 0.0f));
    EXPECT_FLOAT_EQ(gestures.pinches[0].scale * gestures.pinches[1].scale, 2.0f);
    EXPECT_EQ(gestures.pinches[1].center, kCentre + Vec2(50.0f, 0.0f));

    // The next finger alone taps again.
    log.clear();
    Tap(kCentre);
    EXPECT_THAT(log, ElementsAre("rotator:down", "rotator:up", "Cube:click"));
}

TEST_F(InputGestureTest, PinchEndsADragTheFirstFingerBegan) {
    router.PointerDown(0, {100.0f, 100.0f});
    router.PointerMove(0, {130.0f, 100.0f});
    // The 30 px move began a drag, and this second finger closes it at once. So the end is logged
    // before the first pinch and the up only after the pinches, where a plain drag has its up
    // before its end.
    router.PointerDown(1, {300.0f, 100.0f});
    router.PointerMove(1, {320.0f, 100.0f});
    router.PointerMove(0, {90.0f, 100.0f});
    router.PointerUp(1, {320.0f, 100.0f});
    router.PointerUp(0, {90.0f, 100.0f});
    EXPECT_THAT(log, ElementsAre("background:down", "background:begin", "background:drag", "background:end",
                                 "pinch", "pinch", "background:up"));
}

TEST_F(InputGestureTest, NoPinchStartsOnTheInterface) {
    AddFullScreenImage("Panel");
    router.PointerDown(0, kCentre);
    router.PointerDown(1, kCentre + Vec2(100.0f, 0.0f));
    router.PointerMove(1, kCentre + Vec2(200.0f, 0.0f));
    // The panel takes the press, so no pinch starts, although the background behind it could
    // receive one.
    EXPECT_FALSE(router.Pinching());
    EXPECT_TRUE(gestures.pinches.empty());
}

TEST_F(InputGestureTest, WheelGoesToTheBackgroundFromTheShapeOrAroundItButNotThroughTheInterface) {
    router.Scroll(kCentre, 2.0f);            // on the cube
    router.Scroll({100.0f, 100.0f}, -1.0f);  // on the background
    ASSERT_EQ(gestures.scrolls.size(), 2u);
    EXPECT_EQ(gestures.scrolls[0].position, kCentre);
    EXPECT_FLOAT_EQ(gestures.scrolls[0].notches, 2.0f);
    EXPECT_FLOAT_EQ(gestures.scrolls[1].notches, -1.0f);
    AddFullScreenImage("Panel");
    // The panel now covers the cube, and the count staying at 2 shows that this turn went nowhere.
    router.Scroll(kCentre, 1.0f);
    EXPECT_EQ(gestures.scrolls.size(), 2u);
}
