/*
 * Lifts chosen controls above a shade and puts them back. BringToFront notes an object's parent
 * and offset in settings, then moves it under this node; BringToBack uses the note to return it
 * and closes the layer when the last one leaves. Both go through Reparent, which cancels the jump
 * a change of parent would cause. Update compares the canvas size with the one last seen, and on a
 * change Refit works out the places of lifted objects and the shown arrow again. The shade, tips
 * and caption are switched separately.
 */
#include "game/tutorial/TutorialBase.h"

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/tutorial/TutorialTip.h"
#include "game/text/LocalizedText.h"

namespace unstack {

namespace {

// How many canvas units one unit of `node`'s local offset moves it: the scales of the laid-out
// ancestors up to the canvas.
engine::Vec2 OffsetScale(const engine::Node& node) {
    // Scales multiply along the way up: a parent at 2 inside a grandparent at 0.5 gives 1, so one
    // local unit is one canvas unit. The canvas's own scale is left out.
    engine::Vec2 scale(1.0f);
    for (const engine::Node* n = node.Parent(); n != nullptr; n = n->Parent()) {
        if (n->GetComponent<engine::Canvas>() != nullptr) break;
        if (n->GetComponent<engine::RectTransform>() != nullptr)
            scale *= engine::Vec2(n->LocalScale().x, n->LocalScale().y);
    }
    return scale;
}

// A new parent for a UI node without a jump on screen: its offset takes up the difference between
// the two parents' layouts.
void Reparent(engine::Node& node, engine::Node& parent) {
    auto* rect = node.GetComponent<engine::RectTransform>();
    // Without a rect there is no layout to measure, so SetParent is called with its second
    // argument true instead of correcting the offset here.
    if (rect == nullptr) {
        node.SetParent(&parent, true);
        return;
    }
    // Must be measured before SetParent, since the new parent's layout changes the rect.
    const engine::Vec2 before = rect->WorldRect().min;
    node.SetParent(&parent);
    const engine::Vec2 after = rect->WorldRect().min;
    const engine::Vec2 scale = OffsetScale(node);
    // With a zero scale no offset could move the node on screen, and the division would fail; the
    // node keeps its new parent without a correction.
    if (scale.x == 0.0f || scale.y == 0.0f) return;
    // Canvas units are turned into local ones. If the left edge was at 100, lands at 40 and the
    // scale is 2, the offset grows by 30, which moves the node 60 units back.
    const engine::Vec2 shift = (before - after) / scale;
    node.SetLocalPosition(node.LocalPosition() + engine::Vec3(shift.x, shift.y, 0.0f));
}

// Where an object is: the middle of its rect for UI, its world position otherwise.
void PlaceAt(engine::Node& arrow, const engine::Node& target) {
    const auto* targetRect = target.GetComponent<engine::RectTransform>();
    auto* arrowRect = arrow.GetComponent<engine::RectTransform>();
    if (targetRect == nullptr || arrowRect == nullptr) {
        arrow.SetWorldPosition(target.WorldPosition());
        return;
    }
    const engine::Vec2 goal = targetRect->WorldRect().Center();
    // The arrow's pivot is what lands on the target's centre, so an arrow whose pivot lies at its
    // tip touches it with the tip.
    const engine::Vec2 now = arrowRect->WorldRect().min + arrowRect->WorldRect().Size() * arrowRect->pivot;
    const engine::Vec2 scale = OffsetScale(arrow);
    if (scale.x == 0.0f || scale.y == 0.0f) return;
    const engine::Vec2 shift = (goal - now) / scale;
    arrow.SetLocalPosition(arrow.LocalPosition() + engine::Vec3(shift.x, shift.y, 0.0f));
}

}  // namespace

void TutorialBase::Construct(engine::SignalBus& signalBus) {
    SignalBus = &signalBus;
}

void TutorialBase::SetupTutorial() {
    settings = {};
    if (TutorialTip != nullptr) TutorialTip->Init();
    HideArrow();
    HideTip();
    HideCaption();
}

void TutorialBase::Lock(float transparency) {
    if (Fade == nullptr) return;
    Fade->SetEnabled(true);
    Fade->color.a = transparency;
}

void TutorialBase::Unlock() {
    if (Fade != nullptr) Fade->SetEnabled(false);
}

void TutorialBase::BringToFront(engine::Node& gameObject) {
    GetNode().SetActive(true);
    // Checked before anything is noted or moved, since a second lift would find this layer as the
    // object's parent instead of its real home.
    if (settings.contains(&gameObject))
        throw std::invalid_argument("BringToFront: " + gameObject.Name() +
                                    " is already on the tutorial layer");
    // Noted before Reparent, which changes both the parent and the offset.
    settings.emplace(&gameObject, TutorialObjectSettings{engine::Handle<engine::Node>(gameObject.Parent()),
                                                         gameObject.LocalPosition()});
    Reparent(gameObject, GetNode());
    // Remembering the size the places were worked out for keeps Update from refitting until it
    // really changes.
    if (const auto* canvas = engine::Canvas::Of(GetNode())) screen_ = canvas->ScreenSize();
}

void TutorialBase::BringToBack(engine::Node& gameObject) {
    const auto it = settings.find(&gameObject);
    if (it == settings.end())
        throw std::invalid_argument("BringToBack: " + gameObject.Name() + " is not on the tutorial layer");
    // The handle is read before the erase, which makes the iterator invalid.
    engine::Node* parent = it->second.parent.Get();
    settings.erase(it);
    if (parent != nullptr) Reparent(gameObject, *parent);
    // The layer stays active as long as another object is still lifted. The caption is not touched
    // here.
    if (settings.empty()) {
        HideArrow();
        GetNode().SetActive(false);
        HideTip();
    }
}

void TutorialBase::ShowArrow(engine::Node& gameObject, ArrowType arrowType) {
    // Hiding both first means that switching sides never leaves two arrows showing.
    HideArrow();
    engine::Node* arrow = arrowType == ArrowType::Left ? ArrowLeft : ArrowRight;
    if (!settings.contains(&gameObject))
        engine::Log::Warning("Node:" + gameObject.Name() + " not added on tutorial layer!");
    if (arrow == nullptr) return;
    arrow->SetActive(true);
    // Moves the arrow to the last place among its siblings; with four children that is index 3.
    if (engine::Node* parent = arrow->Parent())
        arrow->SetSiblingIndex(static_cast<int>(parent->ChildCount()) - 1);
    PlaceAt(*arrow, gameObject);
    arrowTarget_ = gameObject.GetHandle();
    if (const auto* canvas = engine::Canvas::Of(GetNode())) screen_ = canvas->ScreenSize();
}

void TutorialBase::Update() {
    const auto* canvas = engine::Canvas::Of(GetNode());
    if (canvas == nullptr || canvas->ScreenSize() == screen_) return;
    screen_ = canvas->ScreenSize();
    Refit();
}

void TutorialBase::Refit() {
    // Each lifted object goes home for a moment to learn where that is now, and comes back to the
    // same place among the layer's children.
    for (auto& [object, lifted] : settings) {
        engine::Node* home = lifted.parent.Get();
        if (home == nullptr) continue;
        // Taken before the object leaves the layer, because coming back does not by itself restore
        // its place in the order.
        const int index = object->SiblingIndex();
        object->SetParent(home);
        // Uses the offset noted at the lift, not the present one, which belongs to the layer. The
        // note itself is left as it was, so later size changes start from the same home position.
        object->SetLocalPosition(lifted.localPosition);
        Reparent(*object, GetNode());
        object->SetSiblingIndex(index);
    }
    // Arrows come after the objects, since the target may be one that has just moved. HideArrow
    // keeps the old target, so the active test below is what leaves hidden arrows alone.
    engine::Node* target = arrowTarget_.Get();
    for (engine::Node* arrow : {ArrowLeft, ArrowRight}) {
        if (arrow != nullptr && arrow->ActiveSelf() && target != nullptr) PlaceAt(*arrow, *target);
    }
}

void TutorialBase::HideArrow() {
    if (ArrowLeft != nullptr) ArrowLeft->SetActive(false);
    if (ArrowRight != nullptr) ArrowRight->SetActive(false);
}

void TutorialBase::ShowTip(int value) {
    if (TutorialTip != nullptr) TutorialTip->SetTip(value);
}

void TutorialBase::HideTip() {
    if (TutorialTip != nullptr) TutorialTip->HideTip();
}

void TutorialBase::ShowCaption(const std::string& key) {
    // The text is set before the panel opens, so the panel does not appear with the previous
    // step's words.
    if (Caption != nullptr) LocalizedText::Set(*Caption, key);
    if (CaptionPanel != nullptr) CaptionPanel->SetActive(true);
}

void TutorialBase::HideCaption() {
    if (CaptionPanel != nullptr) CaptionPanel->SetActive(false);
}

}  // namespace unstack
