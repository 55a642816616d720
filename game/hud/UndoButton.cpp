/*
 * Ties the shared booster button to the undo count in the data model and turns a press into a
 * click sound and an undo request. Injection stores the bus and the model before it subscribes to
 * count changes and refreshes the button; destruction drops the subscription.
 */
#include "game/hud/UndoButton.h"

#include "engine/di/DiContainer.h"
#include "game/data/GameDataModel.h"
#include "game/signals/CubeSignals.h"
#include "game/signals/DataModelSignals.h"
#include "game/signals/SoundsSignals.h"

namespace unstack {

void UndoButton::Inject(engine::DiContainer& container) {
    Construct(container.Bus(), container.Resolve<unstack::GameDataModel>());
}

void UndoButton::Construct(engine::SignalBus& signalBus, unstack::GameDataModel& dataModel) {
    SignalBus = &signalBus;
    DataModel = &dataModel;
    Subscribe();
    UpdateButton();
}

void UndoButton::Subscribe() {
    SubscribeUpdates<UndosUpdatedSignal>();
}

void UndoButton::Unsubscribe() {
    UnsubscribeUpdates<UndosUpdatedSignal>();
}

void UndoButton::OnDestroy() {
    Unsubscribe();
}

// Reads as none left until Construct has stored the model.
std::int32_t UndoButton::Owned() const {
    return DataModel != nullptr ? DataModel->Undos() : 0;
}

void UndoButton::OnButtonPressed() {
    SignalBus->Fire(PlaySoundSignal("click"));
    SignalBus->Fire<UndoSignal>();
    UpdateButton();
}

}  // namespace unstack
