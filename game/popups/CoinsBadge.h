#pragma once

#include "engine/scene/Component.h"

namespace unstack::engine {
class Label;
}

namespace unstack {

class GameDataModel;

// The small coin counter of the popups: shows the player's coins while it is visible and follows
// every change of them.
class CoinsBadge : public engine::Component {
public:
    engine::Label* Coins = nullptr;

    void Inject(engine::DiContainer& container) override;
    void Construct(unstack::GameDataModel& gameDataModel);

    void UpdateCoins();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    unstack::GameDataModel* GameDataModel = nullptr;
    bool subscribed_ = false;
};

}  // namespace unstack
