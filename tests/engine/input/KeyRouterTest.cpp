/*
 * Feeds key presses and time steps to a KeyRouter and checks what they do to buttons and to the
 * background behind them. The keys work together with an InputRouter: a shortcut or a focused
 * button acts only where a tap could reach it, and held arrows become a drag from the screen's
 * centre. Presses of buttons happen at once, whereas turning and the dropping of a stale focus
 * wait for Update, so the tests call it wherever time has to pass. Buttons and the background's
 * recorder write to one log, which shows the order across both.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/EventHandlers.h"
#include "engine/input/InputRouter.h"
#include "engine/input/KeyRouter.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using namespace unstack::engine;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

using EventLog = std::vector<std::string>;

class DragRecorder : public Component,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
public:
    explicit DragRecorder(EventLog& log) : log_(log) {}
    void OnPointerDown(PointerEventData&) override { log_.push_back("down"); }
    void OnPointerUp(PointerEventData&) override { log_.push_back("up"); }
    void OnPointerClick(PointerEventData&) override { log_.push_back("click"); }
    void OnBeginDrag(PointerEventData& e) override { log_.push_back("begin"), at = e.position; }
    // Not logged, since the number of drag events depends on how often Update runs. The summed
    // delta is what the tests compare.
    void OnDrag(PointerEventData& e) override { moved += e.delta, at = e.position; }
    void OnEndDrag(PointerEventData&) override { log_.push_back("end"); }
    Vec2 moved{0.0f};
    Vec2 at{0.0f};

private:
    EventLog& log_;
};

// A 1080 x 1920 screen with a background that takes drags, and a canvas of buttons over it.
class KeyRouterTest : public ::testing::Test {
protected:
    // There is no camera and no collider, so a point on the screen meets either something on the
    // canvas or the background.
    KeyRouterTest() {
        background = &scene.CreateNode("Background");
        drags = &background->AddComponent<DragRecorder>(log);
        canvas = &scene.CreateNode("Canvas");
        canvas->AddComponent<Canvas>();
        router.SetScene(&scene);
        router.SetBackground(background);
    }

    // A 200 x 100 button centred `at` canvas units from the canvas's centre (y up).
    Button& AddButton(const std::string& name, Vec2 at, Key shortcut = Key::None, Node* parent = nullptr) {
        Node& node = (parent != nullptr ? parent : canvas)->CreateChild(name);
        auto& rect = node.AddComponent<RectTransform>();
        rect.anchoredPosition = at;
        rect.sizeDelta = {200.0f, 100.0f};
        // Gives the button an area that the router's raycast can hit; reachability is judged by
        // what lies on top at that place.
        node.AddComponent<Image>();
        auto& button = node.AddComponent<Button>();
        button.shortcut = shortcut;
        // The name is captured by value because the listener outlives this call.
        button.AddListener([this, name] { log.push_back(name); });
        return button;
    }

    // Becomes the canvas's last child, so it covers the buttons added before it, while buttons
    // made with it as their parent lie above it.
    Node& AddBackdrop() {
        Node& node = canvas->CreateChild("Backdrop");
        node.AddComponent<RectTransform>().Stretch();
        node.AddComponent<Image>();
        return node;
    }

    std::vector<std::string> TabOrder() {
        std::vector<std::string> names;
        for (Button* b : keys.Reachable()) names.push_back(b->GetNode().Name());
        return names;
    }

    EventLog log;
    Scene scene{"test"};
    InputRouter router;
    // Built from the router, so it has to be declared after it.
    KeyRouter keys{router};
    Node* background = nullptr;
    DragRecorder* drags = nullptr;
    Node* canvas = nullptr;
};

TEST_F(KeyRouterTest, AShortcutPressesItsButtonOnlyWhileATapCouldReachIt) {
    Button& hint = AddButton("Hint", {300.0f, -700.0f}, Key::H);
    keys.KeyDown(Key::H);
    keys.KeyDown(Key::Z);  // nobody's key
    EXPECT_THAT(log, ElementsAre("Hint"));

    log.clear();
    Node& backdrop = AddBackdrop();  // a popup's backdrop over it
    // Two separate reasons to ignore the key are tried in turn: first the button is covered but
    // usable, then uncovered but not interactable.
    keys.KeyDown(Key::H);
    backdrop.SetActive(false);
    hint.interactable = false;
    keys.KeyDown(Key::H);
    EXPECT_THAT(log, IsEmpty());
}

TEST_F(KeyRouterTest, EscapeTakesTheTopmostWayBack) {
    AddButton("Pause", {-400.0f, 800.0f}, Key::Escape);
    keys.KeyDown(Key::Escape);
    Node& popup = AddBackdrop();
    AddButton("Continue", {0.0f, 0.0f}, Key::Escape, &popup);
    // Both buttons have Escape as their shortcut. The popup covers Pause, so this press fires
    // Continue alone.
    keys.KeyDown(Key::Escape);
    EXPECT_THAT(log, ElementsAre("Pause", "Continue"));
}

TEST_F(KeyRouterTest, TabWalksTheReachableButtonsInReadingOrderAndEnterPressesTheFocusedOne) {
    AddButton("Under", {0.0f, 700.0f});  // beneath the popup's backdrop
    Node& popup = AddBackdrop();
    // Made out of reading order; the two of the lower row a few units apart in height.
    AddButton("Restart", {150.0f, -200.0f}, Key::None, &popup);
    AddButton("Sound", {-150.0f, 200.0f}, Key::None, &popup);
    AddButton("Vibration", {150.0f, 200.0f}, Key::None, &popup);
    AddButton("Continue", {-150.0f, -196.0f}, Key::None, &popup);
    Button& off = AddButton("Off", {0.0f, -500.0f}, Key::None, &popup);
    off.interactable = false;
    // Canvas y points up, so the row at 200 comes before the one at -196 and -200, and each row
    // runs from left to right. Under is covered and Off is not interactable, so both are left out.
    EXPECT_THAT(TabOrder(), ElementsAre("Sound", "Vibration", "Continue", "Restart"));

    keys.KeyDown(Key::Enter);  // nothing focused yet
    EXPECT_EQ(keys.Focused(), nullptr);
    keys.KeyDown(Key::Tab, true);  // backward from nothing: the last
    EXPECT_EQ(keys.Focused()->GetNode().Name(), "Restart");
    EXPECT_TRUE(keys.Focused()->Focused());
    keys.KeyDown(Key::Tab);  // wraps
    Button* sound = keys.Focused();
    EXPECT_EQ(sound->GetNode().Name(), "Sound");
    // Goes on to Vibration, and Sound has to lose its focus flag. Space and Enter then press the
    // focused button once each.
    keys.KeyDown(Key::Tab);
    EXPECT_FALSE(sound->Focused());
    keys.KeyDown(Key::Space);
    keys.KeyDown(Key::Enter);
    EXPECT_THAT(log, ElementsAre("Vibration", "Vibration"));
}

TEST_F(KeyRouterTest, TheFocusGoesWhenItsButtonIsCoveredOrThePlayerTouches) {
    Button& a = AddButton("A", {0.0f, 0.0f});
    keys.KeyDown(Key::Tab);
    // With nothing in the way, an update must leave the focus alone; otherwise the losses checked
    // below would prove nothing.
    keys.Update(0.016f);
    ASSERT_EQ(keys.Focused(), &a);

    Node& backdrop = AddBackdrop();
    keys.Update(0.016f);
    EXPECT_EQ(keys.Focused(), nullptr);
    EXPECT_FALSE(a.Focused());
    // Would log "A" if the lost focus could still be pressed.
    keys.KeyDown(Key::Enter);

    backdrop.SetActive(false);
    keys.KeyDown(Key::Tab);
    router.PointerDown(0, {10.0f, 10.0f});
    router.PointerUp(0, {10.0f, 10.0f});
    // The finger is already up again by now, so a touch that began and ended between two updates
    // must still clear the focus.
    keys.Update(0.016f);
    EXPECT_EQ(keys.Focused(), nullptr);
    EXPECT_THAT(log, ElementsAre("down", "up", "click"));  // the tap itself, on the background
}

TEST_F(KeyRouterTest, HeldArrowsDragFromTheCentreSteadilyWithoutADownOrAClick) {
    keys.KeyDown(Key::Right);
    keys.Update(0.5f);
    keys.KeyDown(Key::Up);
    keys.Update(0.5f);
    keys.KeyUp(Key::Right);
    keys.KeyUp(Key::Up);
    // No arrow is held any more, so these two updates may add neither movement nor a second end.
    keys.Update(0.5f);
    keys.Update(0.5f);
    EXPECT_THAT(log, ElementsAre("begin", "end"));
    // Two arrows together turn no faster than one: the step is divided by the square root of 2 on
    // each axis. With the first half second this makes x about 0.5 + 0.354 = 0.854 of turnSpeed,
    // while y is negative because screen y grows downwards.
    const float d = keys.turnSpeed * 0.5f / std::sqrt(2.0f);
    EXPECT_NEAR(drags->moved.x, keys.turnSpeed * 0.5f + d, 0.5f);
    EXPECT_NEAR(drags->moved.y, -d, 0.5f);  // up the screen
    EXPECT_EQ(router.PrimaryPointerPosition(), drags->at);
    EXPECT_FALSE(router.SteadyDragging());
}

TEST_F(KeyRouterTest, ATurnWaitsWhileSomethingCoversTheCentreAndATouchEndsIt) {
    Node& backdrop = AddBackdrop();
    keys.KeyDown(Key::Left);
    keys.Update(0.1f);
    EXPECT_THAT(log, IsEmpty());

    // The key was never let go, so the turn was put off and not lost: it begins with the next
    // update, without a new press.
    backdrop.SetActive(false);
    keys.Update(0.1f);
    EXPECT_THAT(log, ElementsAre("begin"));
    router.PointerDown(0, {10.0f, 10.0f});  // the finger takes over
    // The turn is closed before the finger's down is delivered, so the receiver does not have two
    // gestures open at once.
    EXPECT_THAT(log, ElementsAre("begin", "end", "down"));
    keys.Update(0.1f);  // no second turn under the finger
    EXPECT_THAT(log, ElementsAre("begin", "end", "down"));
    router.PointerUp(0, {10.0f, 10.0f});

    log.clear();
    keys.Update(0.1f);  // still held: the turn starts again once the finger is up
    // Ends the turn without waiting for another update and forgets the held keys.
    keys.ReleaseAll();
    EXPECT_THAT(log, ElementsAre("begin", "end"));
    EXPECT_FALSE(keys.Held(Key::Left));
}

}  // namespace
