#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/input/PointerEventData.h"
#include "engine/math/Math.h"

namespace unstack::engine {

class Camera;
class Node;
class Scene;

// Turns the platform's raw pointer reports into handler calls on the scene.
//
// A pointer going down is aimed at, in this order: the topmost UI raycast target under it across
// all canvases (higher Canvas sortOrder first, then later scene, later sibling and deeper child);
// else the nearest BoxCollider hit by the camera's ray; else the registered background node.
// Each event then goes to the nearest node, from the one aimed at upward, that has an enabled
// component implementing that event's interface, so a drag on a cube can turn its container
// while a tap on it reaches the cube itself.
//
// A click is a down and an up over the same click receiver without a drag having begun. A drag
// begins once the pointer is more than DragThreshold() pixels from where it went down, and only if
// something receives drags; OnBeginDrag, OnDrag and OnEndDrag then all go to the drag receiver
// resolved at the down. Only the primary pointer (the first finger down) clicks and drags.
//
// A second finger going down while the first is still down starts a pinch, when something takes
// pinches where the first finger went down (see IPinchHandler): the first finger's press is
// cancelled (a drag it began ends, no click follows), and every move of either finger sends
// OnPinch. The pinch ends when either finger lifts; the finger left down raises nothing more, so
// neither a tap nor a turn comes out of a pinch. Without a pinch receiver other fingers are
// tracked but raise no events.
class InputRouter {
public:
    // The scenes searched for UI, colliders and cameras, bottom first. The owner updates the list
    // before a scene goes away.
    void SetScenes(std::vector<Scene*> scenes) { scenes_ = std::move(scenes); }
    void SetScene(Scene* scene) {
        scenes_ = scene != nullptr ? std::vector<Scene*>{scene} : std::vector<Scene*>{};
    }
    const std::vector<Scene*>& Scenes() const { return scenes_; }

    // The camera for the 3D ray; without one (or once it is destroyed) the first active camera of
    // the scenes serves.
    void SetCamera(Camera* camera);
    // What a pointer falls on when no UI and no collider is under it; may be null.
    void SetBackground(Node* node);

    void SetScreenSize(Vec2 pixels) { screenSize_ = pixels; }
    Vec2 ScreenSize() const { return screenSize_; }
    // Whether the screen takes touches (a phone, a tablet), or only a mouse and its wheel.
    void SetHasTouch(bool hasTouch) { hasTouch_ = hasTouch; }
    bool HasTouch() const { return hasTouch_; }
    void SetDpi(float dpi) { dpi_ = dpi; }
    float Dpi() const { return dpi_; }
    // 10 px on a 160 dpi screen, proportionally more on denser screens.
    float DragThreshold() const { return kDragThresholdAt160Dpi * dpi_ / 160.0f; }

    // Platform reports; pixels from the top-left of the screen, y down.
    void PointerDown(int pointerId, Vec2 pixel);
    void PointerMove(int pointerId, Vec2 pixel);
    void PointerUp(int pointerId, Vec2 pixel);
    // A wheel turn (or a trackpad pinch) with the pointer at `pixel`; see ScrollEventData.
    void Scroll(Vec2 pixel, float notches);
    bool Pinching() const { return pinch_.has_value(); }

    // A steady drag with no finger behind it (the keyboard's turn): it goes down at `pixel` and is
    // dragging at once, and its events go only to the drag receiver there, so no down, up or click
    // reaches anything. It starts only when no pointer is down and something at `pixel` takes
    // drags; a real pointer going down ends it first.
    bool BeginSteadyDrag(Vec2 pixel);
    void SteadyDragBy(Vec2 delta);
    void EndSteadyDrag();
    bool SteadyDragging() const { return steady_.has_value(); }

    // The node a tap at `pixel` would click (the click receiver of what lies topmost there), or null.
    Node* ClickReceiverAt(Vec2 pixel) const;
    // What a tap's up does on `node`, as if a finger went down and up at `pixel`: every enabled
    // click handler of the node is called. The caller has checked that the tap would reach it.
    void Click(Node& node, Vec2 pixel);
    // Counts the real pointers that have gone down, so the keyboard knows the player moved to touch.
    unsigned PointerPresses() const { return pointerPresses_; }

    // Where the primary pointer is, or was last seen (a hovering mouse counts while nothing is down).
    Vec2 PrimaryPointerPosition() const { return primaryPosition_; }
    bool PrimaryPointerDown() const { return primaryId_.has_value(); }
    std::size_t PointersDown() const { return pointers_.size(); }
    // Counts the reports that can change what the game shows: downs, ups, moves of a pointer
    // that is down, wheel turns. A hovering mouse is not counted.
    std::uint64_t Events() const { return events_; }

    enum class HitKind { None, Ui, World, Background };
    struct Hit {
        HitKind kind = HitKind::None;
        Handle<Node> node;
        float distance = 0.0f;  // along the camera ray, for World hits
    };
    // What a pointer going down at `pixel` would be aimed at.
    Hit Raycast(Vec2 pixel) const;

    static constexpr float kDragThresholdAt160Dpi = 10.0f;
    // The id the keyboard's drags and clicks carry; no platform's pointer has it.
    static constexpr int kSteadyPointerId = -1;

private:
    struct Pointer {
        PointerEventData data;
        Handle<Node> upTarget;
        HitKind hitKind = HitKind::None;
        bool primary = false;
    };
    struct Pinch {
        int first = 0;
        int second = 0;
        Handle<Node> target;
        Vec2 center{0.0f};
        float distance = 1.0f;
    };

    Hit RaycastUi(Vec2 pixel) const;
    Hit RaycastWorld(Vec2 pixel) const;
    Camera* ActiveCamera() const;
    void Release(Pointer pointer, Vec2 pixel);
    // Who takes a pinch or a wheel for a pointer that hit `node` (of kind `kind`).
    template <class Handler>
    Handle<Node> GestureReceiver(Node* node, HitKind kind) const;
    void StartPinch(int second);
    void MovePinch();

    std::vector<Scene*> scenes_;
    Handle<Camera> camera_;
    Handle<Node> background_;
    Vec2 screenSize_{1080.0f, 1920.0f};
    float dpi_ = 160.0f;
    bool hasTouch_ = true;

    std::map<int, Pointer> pointers_;
    std::optional<PointerEventData> steady_;
    unsigned pointerPresses_ = 0;
    std::uint64_t events_ = 0;
    std::optional<int> primaryId_;
    std::optional<Pinch> pinch_;
    Vec2 primaryPosition_{0.0f};
};

}  // namespace unstack::engine
