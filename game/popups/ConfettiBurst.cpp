/*
 * Throws out a burst of small images as child nodes and moves each with its own tween on real
 * time. Play picks a random size, sprite, direction, speed and life per piece, and the tween
 * computes position and scale from elapsed seconds, then destroys the node. Bursts may overlap,
 * since a new Play leaves earlier pieces flying.
 */
#include "game/popups/ConfettiBurst.h"

#include <cmath>
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/scene/Node.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace unstack {

namespace {
constexpr const char* kPieceName = "ConfettiPiece";
constexpr int kSprites = 6;
}  // namespace

void ConfettiBurst::Play() {
    // Pieces flying across the screen are motion for show only.
    if (GetEngine().ReducedMotion()) return;
    auto& tweens = GetEngine().Tweens();
    for (int i = 0; i < Count; ++i) {
        engine::Node& piece = GetNode().CreateChild(kPieceName);
        auto& rect = piece.AddComponent<engine::RectTransform>();
        const float size = PieceSize * random_.Range(0.7f, 1.3f);
        rect.sizeDelta = {size, size * random_.Range(0.5f, 1.0f)};
        auto& image = piece.AddComponent<engine::Image>();
        image.sprite.name = "confetti_" + std::to_string(random_.Range(0, kSprites));
        image.raycastTarget = false;

        // Degrees become radians here: an Angle of 90 with a Spread of 60 gives directions from 30
        // to 150 degrees.
        const float angle = (Angle + random_.Range(-Spread, Spread)) * 3.14159265f / 180.0f;
        const float speed = random_.Range(MinSpeed, MaxSpeed);
        const engine::Vec2 velocity{std::cos(angle) * speed, std::sin(angle) * speed};
        const float life = Lifetime * random_.Range(0.75f, 1.0f);
        engine::Handle<engine::Node> self = piece.GetHandle();
        // Copied so that the tween's callback does not reach back into this component, which may
        // be gone before the piece lands.
        const float gravity = Gravity;
        // The flight is a ballistic arc with drag, written by hand: no tween curve has that shape.
        tweens
            .FloatValue(0.0f, life, life,
                        [self, velocity, gravity, life](float t) {
                            engine::Node* node = self.Get();
                            if (node == nullptr) return;
                            // Integral of a speed decaying as exp(-2.5t), so travel levels off at
                            // velocity / 2.5: 1000 units per second carries a piece at most 400
                            // units. Gravity is added without drag.
                            const float drag = (1.0f - std::exp(-2.5f * t)) / 2.5f;
                            node->SetLocalPosition(
                                {velocity.x * drag, velocity.y * drag - 0.5f * gravity * t * t, 0.0f});
                            // Full size for the first 70% of life, then linear to zero: with a
                            // life of 1.0, t = 0.85 gives 0.5.
                            const float fade =
                                t > life * 0.7f ? 1.0f - (t - life * 0.7f) / (life * 0.3f) : 1.0f;
                            node->SetLocalScale(engine::Vec3(fade));
                        })
            .SetEase(engine::Ease::Linear)
            .SetUpdate(true)
            .OnComplete([self] {
                if (engine::Node* node = self.Get()) node->Destroy();
            });
    }
}

std::int32_t ConfettiBurst::PiecesAlive() const {
    std::int32_t alive = 0;
    for (engine::Node* child : GetNode().Children()) {
        // Counted by name, so other children of this node do not add to the total.
        if (child->Name() == kPieceName) ++alive;
    }
    return alive;
}

}  // namespace unstack
