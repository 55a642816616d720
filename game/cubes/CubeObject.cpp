/*
 * Animates one cube's view and reports its taps. A move first updates the logical cell and then
 * lets a tween bring the view after it, so Position can be ahead of what is on screen. ShakeTween
 * holds the punch or flash, moveTween_ a slide or return, and ShakeHintLocked the hint jitter. New
 * motions settle the earlier ones first, because targets are worked out from the view's present
 * local position. Callbacks hold handles instead of bare pointers, since the cube may be gone when
 * a tween ends.
 */
#include "game/cubes/CubeObject.h"

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/graphics/MaterialPropertyBlock.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/scene/Node.h"
#include "engine/tween/TweenRunner.h"
#include "game/core/Board.h"
#include "game/core/CubeGrid.h"
#include "game/signals/CubeSignals.h"
#include "game/signals/HapticSignals.h"

namespace unstack {

void CubeObject::Inject(engine::DiContainer& container) {
    Construct(container.Bus());
}

void CubeObject::Construct(engine::SignalBus& signalBus) {
    SignalBus = &signalBus;
}

void CubeObject::SetupMaterial(const engine::Material& material) {
    if (renderer != nullptr) renderer->SetMaterial(material);
}

void CubeObject::SetType(CubeDirectionType type) {
    _type = type;
    UpdateType();
}

// The first entry that matches the type wins. With no match the previous CurrentDirectionSettings
// stay and are applied again.
void CubeObject::UpdateType() {
    for (const auto& settings : DirectionsSettings) {
        if (settings.DirectionType == _type) {
            CurrentDirectionSettings = settings;
            break;
        }
    }
    UpdateDirection(CurrentDirectionSettings);
}

void CubeObject::UpdateDirection(const CubeDirectionSettings& settings) {
    if (CubeView != nullptr) CubeView->SetLocalRotation(engine::EulerDegrees(settings.Rotation));
}

void CubeObject::Reverse() {
    if (!IsValid(_type)) return;
    _type = Opposite(_type);
    UpdateType();
}

// Walks from the neighbouring cell along the arrow and counts occupied cells until it leaves the
// grid. With step (1,0,0), x = 1 and width 5 it visits x = 2, 3 and 4; cubes at 2 and 4 give 2.
// The cube itself is not counted, and an invalid direction gives 0.
std::int32_t CubeObject::GetCubeComplexity(const LevelShapeDataDimension& dimension,
                                           const CubeGrid& objectsMatrix) const {
    if (!IsValid(_type)) return 0;
    const GridOffset step = DirectionOffset(_type);
    const auto inside = [&dimension](std::int32_t x, std::int32_t y, std::int32_t z) {
        return x >= 0 && y >= 0 && z >= 0 && x < dimension.width && y < dimension.height &&
               z < dimension.depth;
    };
    std::int32_t count = 0;
    for (std::int32_t x = Position.x + step.x, y = Position.y + step.y, z = Position.z + step.z;
         inside(x, y, z); x += step.x, y += step.y, z += step.z) {
        if (objectsMatrix.At(x, y, z) != nullptr) ++count;
    }
    return count;
}

void CubeObject::FinishShake() {
    // Completed, not just stopped: a punch must end where it began, and a flash must reach amount
    // 0 to give the cube its colour back.
    if (ShakeTween.IsActive()) ShakeTween.Kill(/*complete=*/true);
    ShakeTween.Reset();
}

// A slide still running when the cube moves again is finished first, so the view never ends
// away from its cell.
void CubeObject::FinishMove() {
    if (moveTween_.IsActive()) moveTween_.Kill(/*complete=*/true);
    moveTween_.Reset();
}

void CubeObject::ShakeCube(CubeDirectionType direction, float delay) {
    FinishShake();
    // The punch swings about where the view is when it starts: a slide under it would be undone.
    FinishMove();
    // Checked only after the running tweens are finished, so an invalid direction still settles
    // the view.
    if (!IsValid(direction)) return;
    if (GetEngine().ReducedMotion()) {
        FlashBlocked(delay);
        return;
    }
    ShakeTween = GetEngine()
                     .Tweens()
                     .PunchLocalPosition(GetNode(), 0.25f * DirectionVector(direction), 0.3f, 10, 1.0f)
                     .SetDelay(delay)
                     .SetUpdate(true);
}

// The still form of the punch: the cube blushes and fades back to its own colour.
void CubeObject::FlashBlocked(float delay) {
    // The tween can outlive the cube, so the callback looks it up through the handle on each step
    // and does nothing once it is gone.
    engine::Handle<CubeObject> self(this);
    ShakeTween = GetEngine()
                     .Tweens()
                     .FloatValue(1.0f, 0.0f, kBlockedFlashSeconds,
                                 [self](float amount) {
                                     CubeObject* cube = self.Get();
                                     if (cube == nullptr) return;
                                     // A hint's tint that was on before comes back after.
                                     if (amount <= 0.0f && cube->hintTinted_) {
                                         cube->SetTint(kHintTint, 1.0f);
                                     } else {
                                         cube->SetTint(kBlockedTint, amount);
                                     }
                                 })
                     .SetDelay(delay)
                     .SetUpdate(true);
}

void CubeObject::SetTint(const engine::Vec4& tint, float amount) {
    if (renderer == nullptr) return;
    engine::MaterialPropertyBlock block;
    // The current block is read first so that properties set by others survive the write; only
    // `_Color` changes. White stands for the cube's own colour: kBlockedTint at amount 0.5 gives a
    // green of 0.775, halfway between 1 and 0.55.
    renderer->GetPropertyBlock(block);
    block.SetColor("_Color", glm::mix(engine::Vec4(1.0f), tint, amount));
    renderer->SetPropertyBlock(block);
}

engine::Vec4 CubeObject::Tint() const {
    if (renderer == nullptr) return engine::Vec4(1.0f);
    return renderer->PropertyBlock().GetColor("_Color").value_or(engine::Vec4(1.0f));
}

bool CubeObject::MoveCube(const CubeObject& cubeObject, float cubeDistance) {
    const std::int32_t cells = CellsBefore(Position, _type, cubeObject.Position);
    if (cells < 1) {
        ShakeCube(_type, 0.0f);
        return false;
    }
    const GridOffset step = DirectionOffset(_type);
    // The cell changes at once, before the slide has run. With step (1,0,0) and 2 cells, x goes
    // from 1 to 3 while the view is still leaving its old place.
    Position += engine::IVec3(step.x, step.y, step.z) * cells;
    SlideBy(cells, cubeDistance);
    return true;
}

// Moves the view only; Position must already have been updated by the caller, as MoveCube does.
// The time grows with the distance: 2 cells at a MovePerCellDuration of 1 take 2 seconds.
void CubeObject::SlideBy(std::int32_t cells, float cubeDistance) {
    // The target is taken from the view at rest, with no punch offset in it.
    FinishShake();
    FinishMove();
    const engine::Vec3 target =
        GetNode().LocalPosition() + static_cast<float>(cells) * cubeDistance * DirectionVector(_type);
    moveTween_ = GetEngine()
                     .Tweens()
                     .LocalMove(GetNode(), target, MovePerCellDuration * static_cast<float>(cells))
                     .SetEase(engine::Ease::InOutQuad)
                     .SetUpdate(true);
}

void CubeObject::Kill(std::function<void()> landed) {
    // Set before the flight starts, so OnPointerClick ignores taps on a cube that is already
    // leaving.
    killed = true;
    FinishShake();
    FinishMove();
    const engine::Vec3 target = GetNode().LocalPosition() + FlyDistance * DirectionVector(_type);
    engine::Handle<engine::Node> self = GetNode().GetHandle();
    // The bus and the star flag are copied now, so the landing reports the values from take-off
    // and needs nothing from the cube component.
    engine::SignalBus* bus = SignalBus;
    const bool earned = starsEarned;
    GetEngine()
        .Tweens()
        .LocalMove(GetNode(), target, KillDuration)
        .SetEase(engine::Ease::InQuad)
        .SetUpdate(true)
        .OnComplete([self, bus, earned, landed = std::move(landed)] {
            // The node is detached before the signal goes out, so handlers that count the
            // container's children no longer find this one. If the node is already gone, neither
            // the signal nor `landed` is sent.
            engine::Node* node = self.Get();
            if (node == nullptr) return;
            node->SetParent(nullptr);
            if (bus != nullptr) bus->Fire(CubeKilledSignal(earned));
            if (landed) landed();
            // A handler may have cleared the scene already.
            if (engine::Node* still = self.Get()) still->Destroy();
        });
    // Fired at take-off; CubeKilledSignal waits for the landing.
    if (SignalBus != nullptr) SignalBus->Fire(PlayHapticSignal(HapticType::COLLAPSE));
}

void CubeObject::FlyBack(const engine::Vec3& from, const engine::Vec3& to, float duration) {
    StopShakingOnHint();
    // Must come before the view is placed at `from`, since finishing a punch writes a position of
    // its own.
    FinishShake();
    GetNode().SetLocalPosition(from);
    ReturnTo(to, duration);
}

void CubeObject::ReturnTo(const engine::Vec3& to, float duration) {
    StopShakingOnHint();
    FinishShake();
    // Stopped without completing: jumping to the old target would throw away the start position
    // FlyBack has just set.
    if (moveTween_.IsActive()) moveTween_.Kill(/*complete=*/false);
    moveTween_.Reset();
    returning_ = true;
    engine::Handle<CubeObject> self(this);
    moveTween_ = GetEngine()
                     .Tweens()
                     .LocalMove(GetNode(), to, duration)
                     .SetEase(engine::Ease::OutQuad)
                     .SetUpdate(true)
                     .OnComplete([self] {
                         CubeObject* cube = self.Get();
                         if (cube == nullptr) return;
                         // Cleared before StartShakingOnHint is called, which would otherwise see
                         // a return still running and merely queue the jitter again.
                         cube->returning_ = false;
                         if (!cube->jitterOnArrival_) return;
                         cube->jitterOnArrival_ = false;
                         cube->StartShakingOnHint();
                     });
}

void CubeObject::StartShakingOnHint() {
    // A jitter started in mid-flight would take a passing point as its anchor, so the request is
    // kept until the return lands.
    if (returning_) {
        jitterOnArrival_ = true;
        return;
    }
    if (ShakeHintLocked.IsActive()) ShakeHintLocked.Kill(/*complete=*/true);
    ShakeHintLocked.Reset();
    // The jitter puts the view back where it began, so that must be the cell's place.
    FinishShake();
    FinishMove();
    // Recorded once the punch and slide are finished; StopShakingOnHint puts the view back exactly
    // here.
    BeforeShakePosition = GetNode().LocalPosition();
    if (GetEngine().ReducedMotion()) {
        // Held still: every cube wears a soft tint while the hint waits for its target.
        hintTinted_ = true;
        SetTint(kHintTint, 1.0f);
        return;
    }
    ShakeHintLocked = GetEngine()
                          .Tweens()
                          .ShakeLocalPosition(GetNode(), 0.3f, engine::Vec3(0.0625f), 10, 90.0f, true)
                          .SetLoops(-1, engine::LoopType::Restart)
                          .SetUpdate(true);
}

void CubeObject::StopShakingOnHint() {
    // Also drops a jitter still waiting for a return to land, so stopping the hint early leaves
    // nothing to start later.
    jitterOnArrival_ = false;
    if (hintTinted_) {
        hintTinted_ = false;
        SetTint(kHintTint, 0.0f);
    }
    // Without a running jitter BeforeShakePosition may be from an earlier hint, and restoring it
    // would pull the view away from its present place.
    if (!ShakeHintLocked.IsActive()) return;
    ShakeHintLocked.Kill(/*complete=*/false);
    ShakeHintLocked.Reset();
    GetNode().SetLocalPosition(BeforeShakePosition);
}

void CubeObject::OnPointerClick(engine::PointerEventData& /*eventData*/) {
    engine::Log::Info("Cube click");
    // Three independent reasons to ignore a tap: a drag in progress, the tutorial, and a cube
    // already flying off. Clearing one leaves the others in force.
    if (locked || tutorLocked || killed) return;
    if (SignalBus != nullptr) SignalBus->Fire(CubeSelectedSignal(this));
}

}  // namespace unstack
