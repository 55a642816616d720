#pragma once

#include <cstdint>

#include "engine/scene/Component.h"
#include "engine/signals/SignalBus.h"

namespace unstack::engine {
class Label;
class Node;
}  // namespace unstack::engine

namespace unstack {

class GameDataModel;

// What the hint and the undo buttons share: the count owned in a badge on the button's shoulder,
// or a video marker when none is left (a press then offers more).
class BoosterButton : public engine::Component {
public:
    engine::Label* Count = nullptr;
    engine::Node* Badge = nullptr;
    engine::Node* Ads = nullptr;
    unstack::GameDataModel* DataModel = nullptr;
    engine::SignalBus* SignalBus = nullptr;

    // Shows the count owned, or the video marker when it is 0 or less.
    virtual void UpdateButton();

protected:
    virtual std::int32_t Owned() const = 0;

    // Follows the model's signal S for this button's booster.
    template <class S>
    void SubscribeUpdates() {
        SignalBus->Subscribe<S>(static_cast<BoosterButton*>(this), &BoosterButton::OnGameDataUpdated);
    }
    template <class S>
    void UnsubscribeUpdates() {
        if (SignalBus != nullptr)
            SignalBus->TryUnsubscribe<S>(static_cast<BoosterButton*>(this),
                                         &BoosterButton::OnGameDataUpdated);
    }

private:
    void OnGameDataUpdated() { UpdateButton(); }
};

}  // namespace unstack
