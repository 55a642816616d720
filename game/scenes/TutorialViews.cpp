#include "game/scenes/TutorialViews.h"

#include <cmath>
#include <string>

#include "engine/Engine.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Node.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/scenes/UiBuilders.h"
#include "game/tutorial/CoreTutorialController.h"
#include "game/tutorial/TapIndicator.h"
#include "game/tutorial/DragCatcher.h"
#include "game/tutorial/FaceTip.h"
#include "game/tutorial/TutorialTip.h"

namespace unstack {

namespace {

constexpr float kHandSize = 300.0f;
// The arrows are sized for the booster buttons they point at.
constexpr float kPointedHalfWidth = 105.0f;
constexpr engine::Vec2 kArrowSize{150.0f, 120.0f};
constexpr float kArrowGap = 14.0f;

constexpr float kPi = 3.14159265f;

// Moves its node toward `direction` and back, over and over while it shows, on real time: the
// arrow keeps nudging at what it points to.
class Nudge : public engine::Component {
public:
    engine::Vec2 direction{1.0f, 0.0f};
    float period = 0.9f;

protected:
    void OnEnable() override {
        engine::Handle<engine::Node> node = GetNode().GetHandle();
        const engine::Vec3 rest = GetNode().LocalPosition();
        const engine::Vec3 reach(direction, 0.0f);
        tween_ = GetEngine()
                     .Tweens()
                     .FloatValue(
                         0.0f, 1.0f, period,
                         [node, rest, reach](float t) {
                             if (engine::Node* n = node.Get())
                                 n->SetLocalPosition(rest + reach * (0.5f - 0.5f * std::cos(t * 2.0f * kPi)));
                         })
                     .SetEase(engine::Ease::Linear)
                     .SetLoops(-1, engine::LoopType::Restart)
                     .SetUpdate(true);
        rest_ = rest;
    }
    void OnDisable() override {
        tween_.Kill();
        GetNode().SetLocalPosition(rest_);
    }

private:
    engine::TweenHandle tween_;
    engine::Vec3 rest_{0.0f};
};

// Short, friendly captions (keys of the text table), one per numbered tip.
const char* const kTips[] = {
    "lesson.tap",
    "lesson.look",
    "lesson.hint",
};

// The hand with its pivot on the fingertip (y up from the rect's bottom).
engine::RectTransform& MakeHand(engine::Node& parent, const char* name) {
    engine::Node& hand = parent.CreateChild(name);
    auto& rect = ui::Rect(hand, {{0.5f, 0.5f}, {0.5f, 0.5f}, {kHandFingertip.x, 1.0f - kHandFingertip.y}},
                          {0.0f, 0.0f}, {kHandSize, kHandSize});
    // The hand shows where to tap; the tap itself must reach the cube beneath.
    ui::AddImage(hand, "icon_hand").raycastTarget = false;
    return rect;
}

// A zero-size anchor that ShowArrow puts on the object, with the arrow picture beside it.
engine::Node& MakeArrow(engine::Node& layer, const char* name, bool standsLeft) {
    engine::Node& arrow = layer.CreateChild(name);
    ui::Rect(arrow, {{0.0f, 0.0f}, {0.0f, 0.0f}, {0.5f, 0.5f}}, {0.0f, 0.0f}, {0.0f, 0.0f});
    engine::Node& icon = arrow.CreateChild("Icon");
    const float side = standsLeft ? -1.0f : 1.0f;
    ui::Rect(icon, ui::kCentre, {side * (kPointedHalfWidth + kArrowGap + kArrowSize.x * 0.5f), 0.0f},
             kArrowSize);
    ui::AddImage(icon, standsLeft ? "icon_arrow_right" : "icon_arrow_left").raycastTarget = false;
    icon.AddComponent<Nudge>().direction = {-side * 24.0f, 0.0f};
    arrow.SetActive(false);
    return arrow;
}

TutorialTip& MakeTips(engine::Node& layer) {
    engine::Node& root = ui::FullScreen(layer, "Tips");
    auto& tips = root.AddComponent<TutorialTip>();
    // Stacked under the combo bar, so tips shown together never overlap.
    for (int i = 0; i < static_cast<int>(std::size(kTips)); ++i) {
        engine::Node& tip = root.CreateChild("Tip" + std::to_string(i));
        ui::Rect(tip, ui::kTopCentre, {0.0f, -420.0f - 150.0f * static_cast<float>(i)}, {860.0f, 126.0f});
        auto& panel = ui::AddImage(tip, "popup_panel");
        panel.raycastTarget = false;
        engine::Node& caption = tip.CreateChild("Caption");
        ui::Rect(caption, ui::kStretch, {0.0f, 0.0f}, {-60.0f, 0.0f});
        ui::AddText(caption, kTips[i], 46.0f, ui::kInk);
        tip.SetActive(false);
        tips.tips.push_back(&panel);
    }
    root.SetActive(false);
    return tips;
}

// A captioned panel under the combo bar, hidden until it has something to say.
engine::Label& MakeCaptionPanel(engine::Node& parent, const char* name, engine::Node*& panel) {
    engine::Node& node = parent.CreateChild(name);
    ui::Rect(node, ui::kTopCentre, {0.0f, -420.0f}, {860.0f, 150.0f});
    ui::AddImage(node, "popup_panel").raycastTarget = false;
    engine::Node& text = node.CreateChild("Text");
    ui::Rect(text, ui::kStretch, {0.0f, 0.0f}, {-70.0f, -20.0f});
    engine::Label& label = ui::AddText(text, "", 48.0f, ui::kInk);
    node.SetActive(false);
    panel = &node;
    return label;
}

}  // namespace

CoreTutorialController& BuildTutorial(engine::Node& canvasRoot, HintButton* hintButton,
                                      engine::Camera* camera) {
    engine::Node& root = ui::FullScreen(canvasRoot, "Tutorial");

    engine::Node& fadeNode = ui::FullScreen(root, "Fade");
    auto& fade = ui::AddImage(fadeNode, "splash_shade", {0.06f, 0.08f, 0.22f, 0.55f});
    fade.SetEnabled(false);

    engine::Node& tapNode = ui::FullScreen(root, "TapIndicator");
    auto& tap = tapNode.AddComponent<TutorialPart1>();
    tap.CanvasRect = tapNode.GetComponent<engine::RectTransform>();
    tap.Indicator = &MakeHand(tapNode, "Hand");
    if (camera != nullptr) tap.MainCamera = engine::Handle<engine::Camera>(camera);
    tapNode.SetActive(false);

    engine::Node& dragNode = ui::FullScreen(root, "DragCatcher");
    // Invisible, but it takes every touch: the lesson wants a drag, and a drag turns the shape.
    ui::AddImage(dragNode, "", {1.0f, 1.0f, 1.0f, 0.0f});
    auto& drag = dragNode.AddComponent<TutorialPart2>();
    engine::Node& dragHint = dragNode.CreateChild("DragHint");
    ui::Rect(dragHint, ui::kCentre, {0.0f, -150.0f}, {0.0f, 0.0f});
    MakeHand(dragHint, "Hand");
    drag.Indicator = &dragHint;
    // A sliding hand alone reads like a tap; the caption says what it wants.
    engine::Node& dragCaption = dragNode.CreateChild("Caption");
    ui::Rect(dragCaption, ui::kTopCentre, {0.0f, -420.0f}, {760.0f, 126.0f});
    ui::AddImage(dragCaption, "popup_panel").raycastTarget = false;
    engine::Node& dragText = dragCaption.CreateChild("Text");
    ui::Rect(dragText, ui::kStretch, {0.0f, 0.0f}, {-60.0f, 0.0f});
    ui::AddText(dragText, "lesson.drag", 48.0f, ui::kInk);
    dragNode.SetActive(false);

    // Above the shade; each lesson step says in it what it wants.
    engine::Node* captionPanel = nullptr;
    engine::Label& caption = MakeCaptionPanel(root, "Caption", captionPanel);

    engine::Node& faceTipNode = ui::FullScreen(root, "FaceTip");
    auto& faceTip = faceTipNode.AddComponent<FaceTip>();
    faceTip.Caption = &MakeCaptionPanel(faceTipNode, "Panel", faceTip.Panel);

    engine::Node& layer = ui::FullScreen(root, "Layer");
    auto& controller = layer.AddComponent<CoreTutorialController>();
    controller.CaptionPanel = captionPanel;
    controller.Caption = &caption;
    controller.ArrowLeft = &MakeArrow(layer, "ArrowLeft", true);
    controller.ArrowRight = &MakeArrow(layer, "ArrowRight", false);
    controller.TutorialTip = &MakeTips(layer);
    controller.Fade = &fade;
    controller.Tutorial_1 = &tap;
    controller.Tutorial_2 = &drag;
    controller.HintButton = hintButton;
    return controller;
}

}  // namespace unstack
