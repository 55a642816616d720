#pragma once

#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "game/hud/BoosterButton.h"

namespace unstack {

// The hint button under the level. The first lessons lock it: a locked button still clicks but
// does nothing, and shows a lock in place of its counts.
class HintButton : public BoosterButton {
public:
    engine::Sprite LockedSprite;
    engine::Sprite UnlockedSprite;
    // A line by the button that says when a locked button opens; shown only while locked.
    engine::Node* LockNote = nullptr;
    engine::Label* LockNoteText = nullptr;
    bool locked = false;

    void Inject(engine::DiContainer& container) override;
    void Initialize(engine::SignalBus& signalBus, unstack::GameDataModel& dataModel);
    void Subscribe();
    void Unsubscribe();

    void UpdateButton() override;
    void OnButtonPressed();
    void LockButton();
    void UnlockButton();
    // Shows `text` by the button while it stays locked.
    void ShowLockNote(const std::string& key, std::vector<std::string> args = {});  // a text of the table

protected:
    void OnDestroy() override;
    std::int32_t Owned() const override;

private:
    void SetPicture(const engine::Sprite& sprite);
};

}  // namespace unstack
