/*
 * Keeps a record per pointer that is down, resolves the receivers when the primary one goes down,
 * and later sends drags, ups and clicks to those stored nodes. Targets are held as handles and the
 * state is copied or cleared before each send, because a handler may destroy nodes or call the
 * router again. Raycasts go through the UI of all scenes first, then the colliders, then the
 * background. A pinch takes over from the first finger's press, while the steady drag runs on its
 * own record and uses the same senders.
 */
#include "engine/input/InputRouter.h"

#include <algorithm>
#include <tuple>

#include "engine/input/EventHandlers.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace unstack::engine {

namespace {

// The handler interfaces do not derive from Component, so this casts across to another base of the
// same object, which only a dynamic_cast can do.
template <class I>
bool Implements(const Component& c) {
    return dynamic_cast<const I*>(&c) != nullptr;
}

// One of the three interfaces is enough to make a node the drag target. Send later skips those
// components that lack the interface of the particular event.
bool ImplementsAnyDrag(const Component& c) {
    return Implements<IBeginDragHandler>(c) || Implements<IDragHandler>(c) || Implements<IEndDragHandler>(c);
}

// The nearest node from `from` upward with an enabled component that passes `accepts`.
template <class Accepts>
Handle<Node> FindReceiver(Node* from, Accepts&& accepts) {
    // A null start gives an empty handle. A node whose matching components are all disabled is
    // passed over, so the event can reach an ancestor instead.
    for (Node* n = from; n != nullptr; n = n->Parent()) {
        for (const auto& c : n->Components()) {
            if (c->IsActiveAndEnabled() && accepts(*c)) return n->GetHandle();
        }
    }
    return {};
}

// Calls every enabled component of `target` implementing I. Handlers may destroy anything,
// the target included, so the receivers are checked again before each call.
template <class I, class Data, class Call>
void Send(const Handle<Node>& target, const Data& data, Call&& call) {
    Node* node = target.Get();
    if (node == nullptr) return;
    // The list is made before any call, as a handler that adds or removes components would disturb
    // a walk over the node's own list.
    std::vector<Handle<Component>> receivers;
    for (const auto& c : node->Components()) {
        if (Implements<I>(*c)) receivers.emplace_back(c.get(), c->Life());
    }
    for (const auto& receiver : receivers) {
        Component* c = receiver.Get();
        if (c == nullptr || !c->IsActiveAndEnabled()) continue;
        // Each handler gets a fresh copy, so what one writes into the event reaches neither the
        // next handler nor the router.
        Data event = data;
        call(*dynamic_cast<I*>(c), event);
    }
}

struct UiCandidate {
    // Compared from left to right: sort order 1 in scene 0 beats sort order 0 in scene 3, whatever
    // their draw indices.
    std::tuple<int, std::size_t, std::size_t> order{};  // sort order, scene, draw index
    Node* node = nullptr;
};

// Walks active nodes in draw order (parents before children, earlier siblings first), so a later
// visit draws on top of an earlier one within the same canvas.
void CollectUi(Node& node, const Canvas* canvas, bool blocked, std::size_t sceneIndex, std::size_t& drawIndex,
               Vec2 pixel, Vec2 screenSize, UiCandidate& best) {
    // Skipping the node skips its whole subtree. Since the walk starts at the roots, any node that
    // gets past this has only active ancestors, and testing Enabled() on its components is enough
    // below.
    if (!node.ActiveSelf() || node.Destroying()) return;
    // A nested canvas replaces the inherited one for this node and everything under it, including
    // its sort order and its enabled state.
    if (auto* own = node.GetComponent<Canvas>()) canvas = own;
    for (const auto& c : node.Components()) {
        if (auto* group = dynamic_cast<const CanvasGroup*>(c.get());
            group != nullptr && group->Enabled() && !group->blocksRaycasts) {
            // Nothing sets this back to false, so a group deeper down cannot undo the blocking. It
            // is passed by value, so siblings of this node are not affected.
            blocked = true;
        }
    }
    // Each visited node takes an index, with or without a graphic: a parent gets 0, its first
    // child 1, that child's own child 2, and the second child 3.
    const std::size_t index = drawIndex++;
    if (!blocked && canvas != nullptr && canvas->Enabled()) {
        const auto* rect = node.GetComponent<RectTransform>();
        for (const auto& c : node.Components()) {
            const auto* graphic = dynamic_cast<const Graphic*>(c.get());
            if (graphic == nullptr || !graphic->raycastTarget || !graphic->Enabled() || rect == nullptr)
                continue;
            // The pixel is converted for the canvas in force, since two canvases may scale the
            // screen differently.
            if (!rect->Contains(canvas->ScreenToCanvas(pixel, screenSize))) continue;
            const auto order = std::make_tuple(canvas->sortOrder, sceneIndex, index);
            if (best.node == nullptr || order > best.order) best = {order, &node};
            // The candidate is the node, so one graphic that qualifies settles it.
            break;
        }
    }
    for (Node* child : node.Children()) {
        CollectUi(*child, canvas, blocked, sceneIndex, drawIndex, pixel, screenSize, best);
    }
}

// Takes the boxes of active nodes only, pruning inactive and dying subtrees just as the UI walk
// does.
void CollectColliders(Node& node, std::vector<const BoxCollider*>& out) {
    if (!node.ActiveSelf() || node.Destroying()) return;
    for (const auto& c : node.Components()) {
        if (auto* box = dynamic_cast<const BoxCollider*>(c.get()); box != nullptr && box->Enabled())
            out.push_back(box);
    }
    for (Node* child : node.Children()) CollectColliders(*child, out);
}

}  // namespace

void InputRouter::SetCamera(Camera* camera) {
    camera_ = Handle<Camera>(camera);
}

void InputRouter::SetBackground(Node* node) {
    background_ = node != nullptr ? node->GetHandle() : Handle<Node>{};
}

Camera* InputRouter::ActiveCamera() const {
    // A registered camera that is merely disabled is passed over too, and serves again once it is
    // enabled.
    if (Camera* camera = camera_.Get(); camera != nullptr && camera->IsActiveAndEnabled()) return camera;
    for (Scene* scene : scenes_) {
        for (Camera* camera : scene->FindComponents<Camera>(false)) {
            if (camera->IsActiveAndEnabled()) return camera;
        }
    }
    return nullptr;
}

InputRouter::Hit InputRouter::RaycastUi(Vec2 pixel) const {
    UiCandidate best;
    for (std::size_t s = 0; s < scenes_.size(); ++s) {
        // Restarting for each scene is fine because the scene index ranks above the draw index. It
        // must run on across the roots of one scene, or later roots would not win.
        std::size_t drawIndex = 0;
        for (Node* root : scenes_[s]->Roots())
            CollectUi(*root, nullptr, false, s, drawIndex, pixel, screenSize_, best);
    }
    if (best.node == nullptr) return {};
    return {HitKind::Ui, best.node->GetHandle(), 0.0f};
}

InputRouter::Hit InputRouter::RaycastWorld(Vec2 pixel) const {
    const Camera* camera = ActiveCamera();
    if (camera == nullptr) return {};
    const Ray ray = camera->ScreenPointToRay(pixel);
    std::vector<const BoxCollider*> colliders;
    for (Scene* scene : scenes_) {
        for (Node* root : scene->Roots()) CollectColliders(*root, colliders);
    }
    Hit best;
    for (const BoxCollider* box : colliders) {
        float distance = 0.0f;
        // Boxes beyond the camera's far clip distance are not hit.
        if (!box->Raycast(ray, distance, camera->farClip)) continue;
        // The kind is tested first because an empty Hit has distance 0, which no box could beat.
        // Of two boxes at equal distance the one collected first stays.
        if (best.kind == HitKind::None || distance < best.distance) {
            best = {HitKind::World, box->GetNode().GetHandle(), distance};
        }
    }
    return best;
}

InputRouter::Hit InputRouter::Raycast(Vec2 pixel) const {
    // A UI hit ends the search even if nothing on that node handles events, so a plain raycast
    // target shields the world behind it.
    if (Hit ui = RaycastUi(pixel); ui.kind != HitKind::None) return ui;
    if (Hit world = RaycastWorld(pixel); world.kind != HitKind::None) return world;
    if (Node* background = background_.Get(); background != nullptr && background->ActiveInHierarchy()) {
        return {HitKind::Background, background_, 0.0f};
    }
    return {};
}

void InputRouter::PointerDown(int pointerId, Vec2 pixel) {
    ++pointerPresses_;
    ++events_;
    // Done before the new pointer is recorded, so the drag receiver gets its OnEndDrag ahead of
    // the new press's OnPointerDown.
    if (steady_) EndSteadyDrag();
    // A second down without an up means the platform lost the up: finish the old press first.
    if (auto it = pointers_.find(pointerId); it != pointers_.end())
        PointerUp(pointerId, it->second.data.position);

    Pointer pointer;
    pointer.data.pointerId = pointerId;
    pointer.data.position = pixel;
    pointer.data.pressPosition = pixel;
    // Only a pointer that goes down while there is no primary becomes it. If the first finger
    // lifts and the second stays, the second is not promoted; the next finger to go down is
    // primary.
    if (!primaryId_) {
        primaryId_ = pointerId;
        primaryPosition_ = pixel;
        pointer.primary = true;
    }
    if (pointer.primary) {
        const Hit hit = Raycast(pixel);
        Node* node = hit.node.Get();
        pointer.data.hitTarget = hit.node;
        // These receivers are fixed now and kept until the up, so a drag stays with its node even
        // when the pointer leaves it.
        pointer.data.pressTarget = FindReceiver(node, Implements<IPointerClickHandler>);
        pointer.data.dragTarget = FindReceiver(node, ImplementsAnyDrag);
        pointer.upTarget = FindReceiver(node, Implements<IPointerUpHandler>);
        pointer.hitKind = hit.kind;
    }
    // Copied out because the record moves into the map on the next lines, and a down handler may
    // then change or erase it.
    const PointerEventData data = pointer.data;
    const bool primary = pointer.primary;
    pointers_[pointerId] = std::move(pointer);
    if (!primary) {
        // Exactly two, so a third finger neither starts a pinch nor replaces one.
        if (pointers_.size() == 2 && !pinch_) StartPinch(pointerId);
        return;
    }

    const Handle<Node> downTarget = FindReceiver(data.hitTarget.Get(), Implements<IPointerDownHandler>);
    Send<IPointerDownHandler>(downTarget, data,
                              [](IPointerDownHandler& h, PointerEventData& e) { h.OnPointerDown(e); });
}

void InputRouter::PointerMove(int pointerId, Vec2 pixel) {
    auto it = pointers_.find(pointerId);
    if (it == pointers_.end()) {
        // During a steady drag the position belongs to that drag, so a hovering mouse must not
        // overwrite it.
        if (pointers_.empty() && !steady_) primaryPosition_ = pixel;  // a hovering mouse
        return;
    }
    ++events_;
    Pointer& pointer = it->second;
    pointer.data.delta = pixel - pointer.data.position;
    pointer.data.position = pixel;
    if (pointer.primary) primaryPosition_ = pixel;
    // Tested ahead of the drag code, so neither finger of a pinch can begin or continue a drag.
    if (pinch_ && (pinch_->first == pointerId || pinch_->second == pointerId)) {
        MovePinch();
        return;
    }
    if (!pointer.primary) return;

    bool begin = false;
    // Measured from the press point in a straight line. At 160 dpi the threshold is 10: pressed at
    // x 100, a move to 106 does nothing, and a move to 112 begins the drag with a delta of 6, the
    // last step only.
    if (!pointer.data.dragging && pointer.data.dragTarget &&
        glm::length(pixel - pointer.data.pressPosition) > DragThreshold()) {
        pointer.data.dragging = true;
        begin = true;
    }
    if (!pointer.data.dragging) return;
    // Handlers may feed the router again; work from a copy of the state.
    const PointerEventData data = pointer.data;
    if (begin) {
        Send<IBeginDragHandler>(data.dragTarget, data,
                                [](IBeginDragHandler& h, PointerEventData& e) { h.OnBeginDrag(e); });
    }
    // The move that begins a drag also sends its first OnDrag. If the begin handler destroyed the
    // target, the handle is empty and Send does nothing.
    Send<IDragHandler>(data.dragTarget, data, [](IDragHandler& h, PointerEventData& e) { h.OnDrag(e); });
}

void InputRouter::PointerUp(int pointerId, Vec2 pixel) {
    auto it = pointers_.find(pointerId);
    if (it == pointers_.end()) return;
    ++events_;
    Pointer pointer = std::move(it->second);
    // The record goes before any handler runs, so a handler sees the pointer as up and may safely
    // feed in a new down with the same id.
    pointers_.erase(it);
    pointer.data.delta = pixel - pointer.data.position;
    pointer.data.position = pixel;
    if (pinch_ && (pinch_->first == pointerId || pinch_->second == pointerId)) pinch_.reset();
    if (!pointer.primary) return;
    // Cleared before Release for the same reason: a handler may start a new press or a steady drag
    // from inside the up.
    primaryId_.reset();
    primaryPosition_ = pixel;
    Release(std::move(pointer), pixel);
}

template <class Handler>
Handle<Node> InputRouter::GestureReceiver(Node* node, HitKind kind) const {
    if (Handle<Node> own = FindReceiver(node, Implements<Handler>); own) return own;
    // A gesture over UI that does not take it is dropped here, so a wheel turned over a panel does
    // not act on the background behind it.
    if (kind == HitKind::Ui) return {};
    return FindReceiver(background_.Get(), Implements<Handler>);
}

void InputRouter::StartPinch(int second) {
    if (!primaryId_) return;
    Pointer& first = pointers_.at(*primaryId_);
    Handle<Node> target = GestureReceiver<IPinchHandler>(first.data.hitTarget.Get(), first.hitKind);
    // Without a receiver the first finger's press is untouched and can still drag or click.
    if (!target) return;
    // The first finger's press is over: a drag it began ends here, and its lift clicks nothing.
    const PointerEventData pressed = first.data;
    // Cleared before OnEndDrag is sent, so a nested call finds no drag in progress and cannot end
    // it twice. The up target is kept, so OnPointerUp still comes when this finger lifts.
    first.data.pressTarget = {};
    first.data.dragTarget = {};
    first.data.dragging = false;
    if (pressed.dragging) {
        Send<IEndDragHandler>(pressed.dragTarget, pressed,
                              [](IEndDragHandler& h, PointerEventData& e) { h.OnEndDrag(e); });
    }
    // The drag's end may have fed the router; start only if both fingers are still down.
    const auto a = pointers_.find(pressed.pointerId);
    // Both are looked up afresh because the reference taken above may no longer be valid once a
    // handler has run.
    const auto b = pointers_.find(second);
    if (a == pointers_.end() || b == pointers_.end()) return;
    const Vec2 p = a->second.data.position;
    const Vec2 q = b->second.data.position;
    // The distance is held to at least 1 pixel, as the next move divides by it.
    pinch_ = Pinch{pressed.pointerId, second, target, (p + q) * 0.5f, std::max(1.0f, glm::length(q - p))};
}

void InputRouter::MovePinch() {
    // Both lookups succeed while a pinch exists, because PointerUp drops the pinch together with
    // either of its fingers.
    const Vec2 p = pointers_.at(pinch_->first).data.position;
    const Vec2 q = pointers_.at(pinch_->second).data.position;
    const Vec2 center = (p + q) * 0.5f;
    const float distance = std::max(1.0f, glm::length(q - p));
    PinchEventData event;
    event.center = center;
    event.centerDelta = center - pinch_->center;
    // Relative to the previous event, not to the start, so a receiver multiplies the scales up.
    // Fingers at x 100 and 300, the second moving to 400: scale 300 / 200 = 1.5, and the centre
    // shifts by 50.
    event.scale = distance / pinch_->distance;
    pinch_->center = center;
    pinch_->distance = distance;
    // Copied, since a handler that lifts a finger resets the pinch while Send is still running.
    const Handle<Node> target = pinch_->target;
    Send<IPinchHandler>(target, event, [](IPinchHandler& h, PinchEventData& e) { h.OnPinch(e); });
}

void InputRouter::Scroll(Vec2 pixel, float notches) {
    if (notches == 0.0f) return;
    ++events_;
    const Hit hit = Raycast(pixel);
    const Handle<Node> target = GestureReceiver<IScrollHandler>(hit.node.Get(), hit.kind);
    Send<IScrollHandler>(target, ScrollEventData{pixel, notches},
                         [](IScrollHandler& h, ScrollEventData& e) { h.OnScroll(e); });
}

void InputRouter::Release(Pointer pointer, Vec2 pixel) {
    const PointerEventData& data = pointer.data;
    // The up goes out first, to the receiver found at the down, wherever the pointer is now.
    Send<IPointerUpHandler>(pointer.upTarget, data,
                            [](IPointerUpHandler& h, PointerEventData& e) { h.OnPointerUp(e); });
    if (!data.dragging) {
        // The up must land on the same click receiver that took the down.
        if (Node* press = data.pressTarget.Get(); press != nullptr) {
            // Cast again after the up handlers have run, so anything they put on top, or the
            // removal of the node, prevents the click.
            const Hit hit = Raycast(pixel);
            if (FindReceiver(hit.node.Get(), Implements<IPointerClickHandler>).Get() == press) {
                Send<IPointerClickHandler>(
                    data.pressTarget, data,
                    [](IPointerClickHandler& h, PointerEventData& e) { h.OnPointerClick(e); });
            }
        }
    } else {
        Send<IEndDragHandler>(data.dragTarget, data,
                              [](IEndDragHandler& h, PointerEventData& e) { h.OnEndDrag(e); });
    }
}

bool InputRouter::BeginSteadyDrag(Vec2 pixel) {
    if (steady_ || primaryId_) return false;
    const Hit hit = Raycast(pixel);
    const Handle<Node> receiver = FindReceiver(hit.node.Get(), ImplementsAnyDrag);
    if (!receiver) return false;
    PointerEventData data;
    data.pointerId = kSteadyPointerId;
    data.position = data.pressPosition = pixel;
    data.hitTarget = hit.node;
    data.dragTarget = receiver;
    // Dragging from the start, so no threshold applies to it.
    data.dragging = true;
    // Stored before the begin event, so a handler can already see the steady drag or end it.
    steady_ = data;
    primaryPosition_ = pixel;
    Send<IBeginDragHandler>(data.dragTarget, data,
                            [](IBeginDragHandler& h, PointerEventData& e) { h.OnBeginDrag(e); });
    return true;
}

void InputRouter::SteadyDragBy(Vec2 delta) {
    if (!steady_) return;
    steady_->delta = delta;
    // The position moves on but the target does not, so the drag continues wherever the point ends
    // up.
    steady_->position += delta;
    primaryPosition_ = steady_->position;
    const PointerEventData data = *steady_;
    Send<IDragHandler>(data.dragTarget, data, [](IDragHandler& h, PointerEventData& e) { h.OnDrag(e); });
}

void InputRouter::EndSteadyDrag() {
    if (!steady_) return;
    PointerEventData data = *steady_;
    // The end carries no movement, so a receiver does not apply the last step a second time.
    data.delta = Vec2(0.0f);
    // Reset before sending, so a handler that calls this again finds nothing to end.
    steady_.reset();
    Send<IEndDragHandler>(data.dragTarget, data,
                          [](IEndDragHandler& h, PointerEventData& e) { h.OnEndDrag(e); });
}

Node* InputRouter::ClickReceiverAt(Vec2 pixel) const {
    return FindReceiver(Raycast(pixel).node.Get(), Implements<IPointerClickHandler>).Get();
}

void InputRouter::Click(Node& node, Vec2 pixel) {
    PointerEventData data;
    data.pointerId = kSteadyPointerId;
    data.position = data.pressPosition = pixel;
    // The given node is used as both hit and press target without a raycast, and no down or up is
    // sent.
    data.hitTarget = data.pressTarget = node.GetHandle();
    Send<IPointerClickHandler>(data.pressTarget, data,
                               [](IPointerClickHandler& h, PointerEventData& e) { h.OnPointerClick(e); });
}

}  // namespace unstack::engine
