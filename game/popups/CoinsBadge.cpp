/*
 * Keeps a label equal to the model's coin balance while the badge is enabled. Enabling subscribes
 * UpdateCoins to the model and disabling removes it, so injection must have stored the model
 * before the first enable.
 */
#include "game/popups/CoinsBadge.h"

#include <string>

#include "engine/di/DiContainer.h"
#include "engine/ui/Label.h"
#include "game/data/GameDataModel.h"
#include "game/popups/PopupWiring.h"

namespace unstack {

// A badge whose wiring fails in a release build is disabled, and so never subscribes.
void CoinsBadge::Inject(engine::DiContainer& container) {
    PopupWiring wiring(*this, container);
    auto* model = wiring.Resolve<unstack::GameDataModel>();
    wiring.Require(Coins, "Coins");
    if (wiring.Complete()) Construct(*model);
}

void CoinsBadge::Construct(unstack::GameDataModel& gameDataModel) {
    GameDataModel = &gameDataModel;
}

void CoinsBadge::OnEnable() {
    if (subscribed_) return;
    GameDataModel->AddModelUpdated(this, &CoinsBadge::UpdateCoins);
    subscribed_ = true;
    // Fills the label at once, so a balance that changed while the badge was disabled shows
    // without waiting for the next update.
    UpdateCoins();
}

void CoinsBadge::OnDisable() {
    if (!subscribed_) return;
    GameDataModel->RemoveModelUpdated(this, &CoinsBadge::UpdateCoins);
    subscribed_ = false;
}

void CoinsBadge::UpdateCoins() {
    Coins->text = std::to_string(GameDataModel->GetCoins());
}

}  // namespace unstack
