/*
 * Flies copies of a sample node between two points, giving each copy its own sequence that shows,
 * grows, moves, shrinks and destroys it. Throw creates all the copies and sequences in one pass,
 * and a growing delay spaces their starts. The last sequence also runs the completion callback.
 * Throw dereferences the points, the sample and the layer, so they must be assigned before it is
 * called.
 */
#include "game/popups/ThrowObjects.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/popups/PopupWiring.h"

namespace unstack {

namespace {

engine::Vec2 CanvasPoint(const engine::Node& node) {
    // A node without a rect falls back to its world position.
    if (auto* rect = node.GetComponent<engine::RectTransform>()) return rect->WorldRect().Center();
    const engine::Vec3 p = node.WorldPosition();
    return {p.x, p.y};
}

// A copy of the sample's rect size and picture, centred in `layer` and offset to `at`.
engine::Node& CopySample(const engine::Node& sample, engine::Node& layer, engine::Vec2 at) {
    engine::Node& copy = layer.CreateChild(sample.Name());
    auto& rect = copy.AddComponent<engine::RectTransform>();
    if (auto* from = sample.GetComponent<engine::RectTransform>()) rect.sizeDelta = from->sizeDelta;
    if (auto* image = sample.GetComponent<engine::Image>()) {
        auto& drawn = copy.AddComponent<engine::Image>();
        drawn.sprite = image->sprite;
        drawn.color = image->color;
        // The copies fly over the layer without catching input meant for what lies beneath.
        drawn.raycastTarget = false;
    }
    copy.SetLocalPosition({at.x, at.y, 0.0f});
    // Starts at nothing, so the first scale tween makes the copy grow into view.
    copy.SetLocalScale(engine::Vec3(0.0f));
    return copy;
}

}  // namespace

void ThrowObjects::RequireParts(PopupWiring& wiring, const std::string& name) const {
    wiring.Require(PointFrom, name + ".PointFrom");
    wiring.Require(PointTo, name + ".PointTo");
    wiring.Require(ObjectSample, name + ".ObjectSample");
    wiring.Require(AnimationLayer, name + ".AnimationLayer");
}

float ThrowObjects::GetThrowDuration() const {
    // For 5 copies this is 0.75 + 1.0 = 1.75 s. The last copy starts at 4 * 0.15 = 0.6 s and is
    // destroyed 1.2 s later, at 1.8 s.
    return static_cast<float>(CountThrowStars) * kStagger + 0.6f + 0.3f + 0.1f;
}

void ThrowObjects::Throw(std::function<void()> onComplete) {
    auto& tweens = GetEngine().Tweens();
    engine::Node& layer = *AnimationLayer;
    const engine::Vec2 origin = CanvasPoint(layer);
    // Offsets inside the layer: the copies are centred in it.
    const engine::Vec2 from = CanvasPoint(*PointFrom) - origin;
    const engine::Vec2 to = CanvasPoint(*PointTo) - origin;
    // Shared, so that emptying the function below empties it for every copy of the lambdas that
    // hold it.
    auto done = std::make_shared<std::function<void()>>(std::move(onComplete));
    // With a count of 0 or less one copy still flies, because without a last copy onComplete would
    // never run.
    const int count = std::max(1, CountThrowStars);
    for (int i = 0; i < count; ++i) {
        const bool last = i == count - 1;
        // Made now and shown when its turn comes, so every flight keeps to the clock of Throw.
        engine::Node& copy = CopySample(*ObjectSample, layer, from);
        copy.SetActive(false);
        engine::Handle<engine::Node> self = copy.GetHandle();
        auto sequence = tweens.CreateSequence();
        sequence.InsertCallback(0.0f, [self] {
            if (engine::Node* node = self.Get()) node->SetActive(true);
        });
        // Times are from the copy's own start: it grows until 0.2, moves until 0.8 while shrinking
        // to 0.3 by 0.5, then shrinks to nothing by 1.1. The appended interval puts its removal at
        // 1.2.
        sequence.Insert(0.0f, tweens.Scale(copy, 1.0f, 0.2f));
        sequence.Insert(0.2f,
                        tweens.LocalMove(copy, {to.x, to.y, 0.0f}, 0.6f).SetEase(engine::Ease::OutCubic));
        sequence.Insert(0.2f, tweens.Scale(copy, 0.3f, 0.3f));
        sequence.Insert(0.8f, tweens.Scale(copy, 0.0f, 0.3f));
        sequence.AppendInterval(0.1f);
        sequence.AppendCallback([self, last, done] {
            // A copy already gone only skips its own removal; the completion below does not depend
            // on it.
            if (engine::Node* node = self.Get()) node->Destroy();
            if (!last) return;
            engine::Log::Info("Animation complete!");
            if (*done) {
                // Moved out and cleared before the call, so the stored function cannot run twice.
                auto callback = std::move(*done);
                *done = nullptr;
                callback();
            }
        });
        // Copy 0 starts at once, copy 1 after 0.15 s and copy 4 after 0.6 s.
        sequence.SetDelay(static_cast<float>(i) * kStagger).SetUpdate(true);
    }
}

}  // namespace unstack
