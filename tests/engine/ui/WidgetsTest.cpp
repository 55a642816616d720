/*
 * Drives buttons through the input router, from a pixel on the screen to the callbacks that run. A
 * tap is converted from canvas units to pixels and sent as a pointer down and up, and its outcome
 * is read from a shared list in which each listener writes its name. The list shows the order of
 * the callbacks as well as which ones stayed silent. Nested groups are checked on their own,
 * without a router.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/InputRouter.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

using namespace unstack::engine;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// A landscape window over a canvas holding a 200 x 100 button in its bottom-left corner, with a
// label on it and a full-screen click catcher underneath.
class WidgetsTest : public ::testing::Test {
protected:
    WidgetsTest() {
        Node& root = scene.CreateNode("Canvas");
        canvas = &root.AddComponent<Canvas>();

        // Created before the button, so the button lies above it and gets the tap where the two
        // overlap.
        Node& under = root.CreateChild("Under");
        under.AddComponent<RectTransform>().Stretch();
        under.AddComponent<Image>();
        under.AddComponent<Button>().AddListener([this] { pressed.push_back("under"); });

        buttonNode = &root.CreateChild("Button");
        auto& rt = buttonNode->AddComponent<RectTransform>();
        // With anchors and pivot all at the corner, sizeDelta is the plain size, and the button
        // covers (0, 0) to (200, 100).
        rt.anchorMin = rt.anchorMax = rt.pivot = Vec2(0.0f);
        rt.sizeDelta = {200.0f, 100.0f};
        image = &buttonNode->AddComponent<Image>();
        button = &buttonNode->AddComponent<Button>();
        button->AddListener([this] { pressed.push_back("button"); });

        Node& text = buttonNode->CreateChild("Text");
        text.AddComponent<RectTransform>().Stretch();
        text.AddComponent<Label>().text = "<b>Play</b>";

        router.SetScene(&scene);
        router.SetScreenSize(kScreen);
    }

    // The canvas point (100, 50) becomes pixel (56.25, 1051.875): the scale is 1080 / 1920 =
    // 0.5625 and y is flipped.
    void TapCanvas(Vec2 canvasPoint) {
        const Vec2 pixel = canvas->CanvasToScreen(canvasPoint, kScreen);
        router.PointerDown(0, pixel);
        router.PointerUp(0, pixel);
    }

    static constexpr Vec2 kScreen{1920.0f, 1080.0f};
    Scene scene{"test"};
    InputRouter router;
    Canvas* canvas = nullptr;
    Node* buttonNode = nullptr;
    Image* image = nullptr;
    Button* button = nullptr;
    std::vector<std::string> pressed;
};

TEST_F(WidgetsTest, TapOnTheButtonRunsItsCallbacksThroughTheLabelOnTop) {
    EXPECT_EQ(router.Raycast(canvas->CanvasToScreen({100, 50}, kScreen)).node.Get(), buttonNode);
    TapCanvas({100, 50});
    TapCanvas({300, 50});
    EXPECT_THAT(pressed, ElementsAre("button", "under"));

    // The canvas covers the whole landscape window: left of the reference area there is no empty
    // border, and the tap reaches the catcher.
    pressed.clear();
    // This pixel is about (178, 142) in canvas units, above the button's top edge at 100. A canvas
    // of 1080 units centred in the window would start near pixel 656 and miss the tap.
    router.PointerDown(0, {100.0f, 1000.0f});
    router.PointerUp(0, {100.0f, 1000.0f});
    EXPECT_THAT(pressed, ElementsAre("under"));
}

TEST_F(WidgetsTest, NonInteractableButtonSwallowsTheTapWithoutRunning) {
    button->interactable = false;
    TapCanvas({100, 50});
    EXPECT_FALSE(button->Press());
    button->interactable = true;
    auto& group = buttonNode->AddComponent<CanvasGroup>();
    group.interactable = false;
    TapCanvas({100, 50});
    // Covers both taps: neither the button nor the catcher beneath it has run.
    EXPECT_THAT(pressed, IsEmpty());

    // A group that lets rays through hands the tap to what lies beneath.
    group.blocksRaycasts = false;
    TapCanvas({100, 50});
    EXPECT_THAT(pressed, ElementsAre("under"));
}

TEST_F(WidgetsTest, CallbackMayDestroyTheButtonOrAddListeners) {
    // Drops the fixture's own listener, so only the ones added here can report.
    button->onClick.clear();
    button->AddListener([this] {
        pressed.push_back("first");
        // Adding comes before Destroy, while the button is still there to take it. The running
        // press must go on with the listeners it began with: "second" still runs although the node
        // is destroyed, and "added" does not.
        button->AddListener([this] { pressed.push_back("added"); });
        buttonNode->Destroy();
    });
    button->AddListener([this] { pressed.push_back("second"); });
    TapCanvas({100, 50});
    EXPECT_THAT(pressed, ElementsAre("first", "second"));
    EXPECT_EQ(scene.Find("Canvas/Button"), nullptr);
}

TEST_F(WidgetsTest, ButtonReadsPressedWhileHeldAndOnlyWhenItWouldRespond) {
    const Vec2 pixel = canvas->CanvasToScreen({100, 50}, kScreen);
    router.PointerDown(0, pixel);
    EXPECT_TRUE(button->Pressed());
    // 200 pixels are about 356 canvas units, well past the button's right edge.
    router.PointerMove(0, pixel + Vec2(200.0f, 0.0f));  // dragged off: still held
    EXPECT_TRUE(button->Pressed());
    router.PointerUp(0, pixel);
    EXPECT_FALSE(button->Pressed());

    button->interactable = false;
    router.PointerDown(0, pixel);
    EXPECT_FALSE(button->Pressed());
    // Ends this hold, so the next pointer down starts a new one.
    router.PointerUp(0, pixel);

    // A button switched off while held does not stay pressed when it comes back.
    button->interactable = true;
    router.PointerDown(0, pixel);
    buttonNode->SetActive(false);
    buttonNode->SetActive(true);
    EXPECT_FALSE(button->Pressed());
    router.PointerUp(0, pixel);
}

TEST(CanvasGroupTest, NestedGroupsCombine) {
    Scene scene("test");
    Node& outer = scene.CreateNode("Outer");
    Node& inner = outer.CreateChild("Inner");
    auto& a = outer.AddComponent<CanvasGroup>();
    auto& b = inner.AddComponent<CanvasGroup>();
    a.alpha = 0.5f;
    b.alpha = 0.5f;
    // Alphas multiply up the parents: 0.5 * 0.5 = 0.25.
    EXPECT_FLOAT_EQ(CanvasGroup::AlphaAt(inner), 0.25f);
    a.interactable = false;
    EXPECT_FALSE(CanvasGroup::InteractableAt(inner));
    EXPECT_TRUE(CanvasGroup::InteractableAt(scene.CreateNode("Elsewhere")));
    a.SetEnabled(false);
    // A disabled group counts for nothing, neither its alpha nor its flag, so only the inner 0.5
    // remains.
    EXPECT_FLOAT_EQ(CanvasGroup::AlphaAt(inner), 0.5f);
    EXPECT_TRUE(CanvasGroup::InteractableAt(inner));
}

}  // namespace
