#include "game/popups/CoinsBadge.h"

#include <string>

#include "engine/di/DiContainer.h"
#include "engine/ui/Label.h"
#include "game/data/GameDataModel.h"

namespace unstack {

void CoinsBadge::Inject(engine::DiContainer& container) {
    // Absent in view tests that build the popups alone; the badge then shows what the scene wrote.
    if (auto* model = container.TryResolve<unstack::GameDataModel>()) Construct(*model);
}

void CoinsBadge::Construct(unstack::GameDataModel& gameDataModel) {
    GameDataModel = &gameDataModel;
}

void CoinsBadge::OnEnable() {
    if (GameDataModel == nullptr || subscribed_) return;
    GameDataModel->AddModelUpdated(this, &CoinsBadge::UpdateCoins);
    subscribed_ = true;
    UpdateCoins();
}

void CoinsBadge::OnDisable() {
    if (!subscribed_) return;
    GameDataModel->RemoveModelUpdated(this, &CoinsBadge::UpdateCoins);
    subscribed_ = false;
}

void CoinsBadge::UpdateCoins() {
    if (GameDataModel != nullptr && Coins != nullptr) Coins->text = std::to_string(GameDataModel->GetCoins());
}

}  // namespace unstack
