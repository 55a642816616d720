#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Node.h"
#include "engine/tween/SequenceHandle.h"
#include "engine/tween/TweenHandle.h"

namespace unstack::engine {

// Owns every live tween and plays them once per frame. Tweens play on scaled (game) time unless
// set to unscaled. A tween made at any time, a callback of this runner included, first plays at
// the next Update; one killed from a callback is skipped safely. Completion callbacks may destroy
// nodes, start tweens and kill tweens, the running one included.
//
// Transform tweens take their start value when they begin; they need only the node, not its scene.
class TweenRunner {
public:
    // `seed` seeds the random source of the shakes.
    explicit TweenRunner(std::uint32_t seed = 1);
    ~TweenRunner();
    TweenRunner(const TweenRunner&) = delete;
    TweenRunner& operator=(const TweenRunner&) = delete;

    // Plays every tween by the delta of its own time mode.
    void Update(float scaledDelta, float unscaledDelta);

    // To a world position.
    TweenHandle Move(Node& node, Vec3 to, float duration);
    TweenHandle LocalMove(Node& node, Vec3 to, float duration);
    TweenHandle Scale(Node& node, Vec3 to, float duration);
    TweenHandle Scale(Node& node, float to, float duration);
    // Spherical interpolation to a local rotation, the shorter way round.
    TweenHandle LocalRotate(Node& node, Quat to, float duration);
    // Local Euler angles in degrees, interpolated as numbers from the node's angles at the start:
    // (0, 0, 360) from zero turns a full circle.
    TweenHandle LocalRotateEuler(Node& node, Vec3 toDegrees, float duration);

    TweenHandle FloatValue(float from, float to, float duration, std::function<void(float)> setter);
    // Each step is rounded to the nearest integer.
    TweenHandle IntValue(int from, int to, float duration, std::function<void(int)> setter);

    // Swings out toward `punch` and back, damped, ending at the start. `vibrato` counts the
    // swings; `elasticity` 0..1 scales how far the swings back overshoot the start.
    TweenHandle PunchLocalPosition(Node& node, Vec3 punch, float duration, int vibrato = 10,
                                   float elasticity = 1.0f);
    TweenHandle PunchScale(Node& node, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1.0f);
    // Random offsets within `strength` on each axis, `vibrato` of them per loop, each turned up to
    // `randomness` degrees from the way back; with `fadeOut` they shrink. Ends at the start.
    TweenHandle ShakeLocalPosition(Node& node, float duration, Vec3 strength, int vibrato = 10,
                                   float randomness = 90.0f, bool fadeOut = true);
    TweenHandle ShakeScale(Node& node, float duration, Vec3 strength, int vibrato = 10,
                           float randomness = 90.0f, bool fadeOut = true);

    // An empty sequence; add its items before the next Update.
    SequenceHandle CreateSequence();
    // Runs `callback` after `delay` seconds (its completion callback).
    TweenHandle DelayedCall(float delay, std::function<void()> callback);

    // Kills the top-level tweens that write `node`; returns how many.
    int KillTweensOf(const Node& node, bool complete = false);
    // Whether a top-level tween not yet ended writes `node`.
    bool IsTweening(const Node& node) const;
    void KillAll(bool complete = false);
    // Top-level tweens not yet ended (those not yet played included; items of sequences are not
    // counted on their own).
    std::size_t ActiveCount() const;

    void Seed(std::uint32_t seed);
    // Replaces the random source of the shakes; `uniform` gives numbers in [0, 1).
    void SetRandomSource(std::function<float()> uniform);

private:
    friend class Sequence;

    template <class T, class... Args>
    T& Add(Args&&... args);
    // Hands a top-level tween that has not played yet over to a sequence.
    std::unique_ptr<Tween> Adopt(Tween& tween);
    void Retire();

    // Slots are emptied, never erased, while callbacks may run: loops over them stay valid.
    std::vector<std::unique_ptr<Tween>> live_;
    std::vector<std::unique_ptr<Tween>> pending_;
    std::vector<std::unique_ptr<Tween>> retired_;
    bool updating_ = false;
    std::minstd_rand engine_;
    std::function<float()> random_;
};

}  // namespace unstack::engine
