#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/input/EventHandlers.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/signals/SignalBus.h"
#include "engine/tween/TweenHandle.h"
#include "game/core/CubeDirectionType.h"
#include "game/core/LevelShapeData.h"
#include "game/cubes/CubeDirectionSettings.h"

namespace unstack::engine {
class MeshRenderer;
class Node;
}  // namespace unstack::engine

namespace unstack {

class CubeObject;
template <class Cube>
class BasicCubeGrid;
using CubeGrid = BasicCubeGrid<CubeObject>;

// One cube view: its cell, its voxel and its arrow. It shows the arrow, reports taps and plays
// its animations; the level controller decides everything else. Its animations run on real time,
// so they finish under a paused game.
class CubeObject : public engine::Component, public engine::IPointerClickHandler {
public:
    engine::Node* CubeView = nullptr;  // the arrow view, a child of the cube
    engine::MeshRenderer* renderer = nullptr;
    std::vector<CubeDirectionSettings> DirectionsSettings;
    float FlyDistance = 5.0f;
    float KillDuration = 1.0f;
    float MovePerCellDuration = 1.0f;
    // Seconds an undone cube takes to fly back in from where it left the screen.
    float ReturnDuration = 0.4f;
    CubeDirectionSettings CurrentDirectionSettings;
    bool selected = false;
    bool locked = false;
    bool tutorLocked = false;
    // A cube put back after its fly-off had landed: it earned its combo stars then, and its
    // landing says so, so that flying off again pays nothing twice.
    bool starsEarned = false;
    LevelShapeDataVoxel voxelData;
    engine::IVec3 Position{0};
    engine::TweenHandle ShakeTween;
    engine::Vec3 BeforeShakePosition{0.0f};
    engine::TweenHandle ShakeHintLocked;
    engine::SignalBus* SignalBus = nullptr;

    void Inject(engine::DiContainer& container) override;
    void Construct(engine::SignalBus& signalBus);

    void SetupMaterial(const engine::Material& material);

    CubeDirectionType Type() const { return _type; }
    void SetType(CubeDirectionType type);
    bool Killed() const { return killed; }
    void SetKilled(bool value) { killed = value; }

    // How many cubes stand in this cube's path, up to the edge of the grid.
    std::int32_t GetCubeComplexity(const LevelShapeDataDimension& dimension,
                                   const CubeGrid& objectsMatrix) const;

    // Slides up to the cell before `cubeObject`, the nearest cube in the path; false when that is
    // the next cell, after punching in place.
    bool MoveCube(const CubeObject& cubeObject, float cubeDistance);
    // Shows a slide of `cells` along the arrow the board has already made.
    void SlideBy(std::int32_t cells, float cubeDistance);
    // The short punch that says the path is blocked; a slide still running is finished first.
    void ShakeCube(CubeDirectionType direction, float delay);
    // Flies off along the arrow, then reports and removes itself. The landing is told in a fixed
    // order: CubeKilledSignal to everyone who scores it (the combo's stars, sound), then `landed`
    // to the sender, so that what follows from it sees the landing counted.
    void Kill(std::function<void()> landed = {});
    // The jitter every cube shows while a hint waits for its target. It starts from the cell's
    // place, finishing a running slide or punch, and stopping puts the view back there.
    void StartShakingOnHint();
    void StopShakingOnHint();
    // Turns the arrow to the opposite direction.
    void Reverse();
    // The return of an undo: the view jumps to `from` and flies to `to` in `duration`, fast at
    // first and settling on its place, the fly-off played backwards. A punch ends and a slide stops
    // where it stands; a hint jitter asked for on the way starts once the view is home.
    void FlyBack(const engine::Vec3& from, const engine::Vec3& to, float duration);
    // The same from wherever the view stands now.
    void ReturnTo(const engine::Vec3& to, float duration);

    void UpdateType();
    void UpdateDirection(const CubeDirectionSettings& settings);

    void OnPointerClick(engine::PointerEventData& eventData) override;

    // The running slide or return, if any.
    const engine::TweenHandle& MoveTween() const { return moveTween_; }

    // Under reduced motion a blocked cube blushes instead of punching, and the hint's wait tints
    // every cube instead of jittering them. The colour the cube is multiplied by now.
    static constexpr float kBlockedFlashSeconds = 0.35f;
    static constexpr engine::Vec4 kBlockedTint{1.0f, 0.55f, 0.5f, 1.0f};
    static constexpr engine::Vec4 kHintTint{1.0f, 0.92f, 0.62f, 1.0f};
    engine::Vec4 Tint() const;

private:
    void FinishShake();
    void FlashBlocked(float delay);
    // Blends the cube's colour toward `tint` by `amount` (0: its own colour).
    void SetTint(const engine::Vec4& tint, float amount);
    void FinishMove();

    CubeDirectionType _type = CubeDirectionType::TOP;
    bool killed = false;
    engine::TweenHandle moveTween_;
    // A return runs in moveTween_: finishing it puts the view home like a slide. The jitter waits
    // for the end of it, since the jitter is anchored where it starts.
    bool returning_ = false;
    bool jitterOnArrival_ = false;
    bool hintTinted_ = false;
};

}  // namespace unstack
