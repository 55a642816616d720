/*
 * Works out UI rects by climbing from a node to its canvas and composing scales and offsets on the
 * way back down. Resolve and ParentFrame call each other until a Canvas or the top of the tree
 * ends the climb. Nothing is cached, so changes show at the next call.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"

namespace unstack::engine {

namespace {

// A node's own rect and the map from its frame to the canvas: canvas = frame * scale + offset.
struct Frame {
    Rect rect;
    Vec2 scale{1.0f};
    Vec2 offset{0.0f};

    Vec2 ToCanvas(Vec2 p) const { return p * scale + offset; }
};

const Vec2 kDefaultReference{1080.0f, 1920.0f};

Frame Resolve(const Node& node);

// In a 1080 x 1920 parent, anchors (0, 1) to (1, 1), sizeDelta (0, 100), pivot (0.5, 1) and no
// offset give size (1080, 100) and pivot point (540, 1920), so the rect runs from (0, 1820) to
// (1080, 1920).
Rect Layout(const RectTransform& rt, const Rect& parent) {
    const Vec2 parentSize = parent.Size();
    const Vec2 anchorLow = parent.min + parentSize * rt.anchorMin;
    const Vec2 anchorHigh = parent.min + parentSize * rt.anchorMax;
    const Vec2 size = (anchorHigh - anchorLow) + rt.sizeDelta;
    const Vec2 pivotPoint = anchorLow + (anchorHigh - anchorLow) * rt.pivot + rt.anchoredPosition;
    const Vec2 min = pivotPoint - size * rt.pivot;
    return {min, min + size};
}

Frame ParentFrame(const Node& node) {
    for (const Node* n = node.Parent(); n != nullptr; n = n->Parent()) {
        if (n->GetComponent<Canvas>() != nullptr || n->GetComponent<RectTransform>() != nullptr)
            return Resolve(*n);
    }
    // A layout outside any canvas is measured against the reference canvas.
    return {{Vec2(0.0f), kDefaultReference}, Vec2(1.0f), Vec2(0.0f)};
}

Frame Resolve(const Node& node) {
    // Checked before the RectTransform, so a canvas node always takes the whole canvas.
    if (const auto* canvas = node.GetComponent<Canvas>())
        return {canvas->CanvasRect(), Vec2(1.0f), Vec2(0.0f)};
    const Frame parent = ParentFrame(node);
    const auto* rt = node.GetComponent<RectTransform>();
    if (rt == nullptr) return parent;
    const Rect rect = Layout(*rt, parent.rect);
    const Vec2 pivotPoint = rect.min + rect.Size() * rt->pivot;
    const Vec2 scale(node.LocalScale().x, node.LocalScale().y);
    const Vec2 shift(node.LocalPosition().x, node.LocalPosition().y);
    // Frame point p lands in the parent's frame at pivot + scale * (p - pivot) + shift.
    Frame frame;
    frame.rect = rect;
    frame.scale = parent.scale * scale;
    // With the pivot at x 150 and scale 2, the offset is -150, so 100..200 becomes 50..250, still
    // centred on 150.
    frame.offset = parent.ToCanvas(pivotPoint - scale * pivotPoint + shift);
    return frame;
}

}  // namespace

void RectTransform::Stretch() {
    anchorMin = Vec2(0.0f);
    anchorMax = Vec2(1.0f);
    anchoredPosition = Vec2(0.0f);
    sizeDelta = Vec2(0.0f);
}

Rect RectTransform::LocalRect() const {
    return Layout(*this, ParentFrame(GetNode()).rect);
}

Rect RectTransform::WorldRect() const {
    const Frame frame = Resolve(GetNode());
    const Vec2 a = frame.ToCanvas(frame.rect.min);
    const Vec2 b = frame.ToCanvas(frame.rect.max);
    // A negative scale swaps the corners, and Contains needs min below max.
    return {glm::min(a, b), glm::max(a, b)};
}

}  // namespace unstack::engine
