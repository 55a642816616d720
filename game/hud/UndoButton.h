#pragma once

#include "game/hud/BoosterButton.h"

namespace unstack {

// The undo button under the level: puts the last cube flown off back, or offers undos when none
// is left.
class UndoButton : public BoosterButton {
public:
    void Inject(engine::DiContainer& container) override;
    void Construct(engine::SignalBus& signalBus, unstack::GameDataModel& dataModel);
    void Subscribe();
    void Unsubscribe();

    void OnButtonPressed();

protected:
    void OnDestroy() override;
    std::int32_t Owned() const override;
};

}  // namespace unstack
