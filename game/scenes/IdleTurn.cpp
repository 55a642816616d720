#include "game/scenes/IdleTurn.h"

#include "engine/Engine.h"
#include "engine/scene/Node.h"
#include "engine/tween/TweenRunner.h"

namespace unstack {

void IdleTurn::Start() {
    GetNode().SetLocalRotation(engine::EulerDegrees(startDegrees));
    // Under reduced motion the shape stands still at its starting angle.
    if (GetEngine().ReducedMotion()) return;
    turn_ = GetEngine()
                .Tweens()
                .LocalRotateEuler(GetNode(), startDegrees + engine::Vec3(0.0f, 360.0f, 0.0f), secondsPerTurn)
                .SetEase(engine::Ease::Linear)
                .SetLoops(-1, engine::LoopType::Restart)
                .SetUpdate(true);
}

void IdleTurn::OnDestroy() {
    // The tween loops without end, so it is stopped with its component.
    turn_.Kill();
}

}  // namespace unstack
