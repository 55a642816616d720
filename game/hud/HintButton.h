#pragma once

#include "engine/assets/Assets.h"
#include "game/hud/BoosterButton.h"

namespace unstack {

// The hint button under the level. The first lessons lock it: a locked button still clicks but
// does nothing, and shows a lock in place of its counts.
class HintButton : public BoosterButton {
public:
    engine::Sprite LockedSprite;
    engine::Sprite UnlockedSprite;
    bool locked = false;

    void Inject(engine::DiContainer& container) override;
    void Initialize(engine::SignalBus& signalBus, unstack::GameDataModel& dataModel);
    void Subscribe();
    void Unsubscribe();

    void UpdateButton() override;
    void OnButtonPressed();
    void LockButton();
    void UnlockButton();

protected:
    void OnDestroy() override;
    std::int32_t Owned() const override;

private:
    void SetPicture(const engine::Sprite& sprite);
};

}  // namespace unstack
