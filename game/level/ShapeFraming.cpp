#include "game/level/ShapeFraming.h"

#include <algorithm>
#include <cmath>

#include "engine/di/DiContainer.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Node.h"
#include "game/level/GameController.h"
#include "game/signals/CubeSignals.h"

namespace unstack {

namespace {
// A cube's own half diagonal around its centre, in the container's units.
constexpr float kCubeHalfDiagonal = 1.75f;
}  // namespace

void ShapeFraming::Inject(engine::DiContainer& container) {
    Construct(container.Bus());
}

void ShapeFraming::Construct(engine::SignalBus& signalBus) {
    SignalBus = &signalBus;
    SignalBus->Subscribe<CoreGameStartedSignal>(this, &ShapeFraming::OnGameStarted);
}

void ShapeFraming::OnDestroy() {
    if (SignalBus != nullptr)
        SignalBus->Unsubscribe<CoreGameStartedSignal>(this, &ShapeFraming::OnGameStarted);
}

void ShapeFraming::OnGameStarted() {
    measure_ = true;
}

void ShapeFraming::Measure() {
    measure_ = false;
    if (Controller == nullptr || Controller->Container == nullptr) return;
    const engine::Node& container = *Controller->Container;
    float reach = 0.0f;
    for (std::size_t i = 0; i < container.ChildCount(); ++i) {
        reach = std::max(reach, glm::length(container.Child(i)->LocalPosition()));
    }
    const float scale = std::abs(container.LocalScale().x);
    radius_ = std::max(1.0f, (reach + kCubeHalfDiagonal) * scale);
}

void ShapeFraming::Update() {
    if (measure_) Measure();
    auto* camera = GetNode().GetComponent<engine::Camera>();
    if (camera == nullptr) return;
    const float tanHalf = std::tan(camera->fieldOfView * engine::kDegToRad * 0.5f);
    const float usableHeight = std::max(0.2f, 1.0f - TopMargin - BottomMargin);
    // The distance at which the sphere just fits each way.
    const float fitHeight = radius_ / std::sin(std::atan(tanHalf * usableHeight));
    const float fitWidth = radius_ / std::sin(std::atan(tanHalf * camera->Aspect() * WidthFill));
    const float distance = std::max(fitHeight, fitWidth);
    // The shape's centre goes to the middle of the play area: move the camera by that share.
    const float centreNdc = BottomMargin - TopMargin;
    const float lift = -centreNdc * tanHalf * distance;
    const engine::Vec3 target = Controller != nullptr && Controller->Container != nullptr
                                    ? Controller->Container->WorldPosition()
                                    : engine::Vec3(0.0f);
    GetNode().SetWorldPosition(target + engine::Vec3(0.0f, lift, -distance));
    if (Shadow != nullptr) {
        Shadow->SetWorldPosition(target + engine::Vec3(0.0f, -radius_ * 0.98f, radius_ * 0.3f));
        Shadow->SetLocalScale({radius_ * 2.3f, radius_ * 0.5f, 1.0f});
    }
}

}  // namespace unstack
