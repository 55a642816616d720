#include "game/popups/VictoryPopup.h"

#include <string>

#include "engine/di/DiContainer.h"
#include "engine/ui/Label.h"
#include "game/signals/CubeSignals.h"
#include "game/signals/SoundsSignals.h"

namespace unstack {

void VictoryPopup::Inject(engine::DiContainer& container) {
    Initialize(container.Bus());
}

void VictoryPopup::Initialize(engine::SignalBus& signalBus) {
    SignalBus = &signalBus;
}

void VictoryPopup::Setup(std::int32_t starsCount) {
    StarsCount = starsCount;
    if (StarsText != nullptr) StarsText->text = std::to_string(StarsCount);
}

void VictoryPopup::OnNextLevelPressed() {
    SignalBus->Fire(PlaySoundSignal("click"));
    SignalBus->Fire(LevelCompleteSignal{});
    SignalBus->Fire(StartGameSignal{});
    CloseSelf();
}

}  // namespace unstack
