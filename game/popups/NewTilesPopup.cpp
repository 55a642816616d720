/*
 * Fills the slots with a set's pictures and, on the claim, passes a stored win on to the victory
 * popup. SetupVictory has to come before the claim, or the victory opens without its stars. The
 * win is already stored by then, so the claim only carries its result over.
 */
#include "game/popups/NewTilesPopup.h"

#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/CubeSpritesSet.h"
#include "game/popups/PopupWiring.h"
#include "game/popups/PopupsManager.h"
#include "game/popups/VictoryPopup.h"

namespace unstack {

void NewTilesPopup::Inject(engine::DiContainer& container) {
    PopupWiring wiring(*this, container);
    wiring.RequireAll(ToyContainers, "ToyContainers");
    wiring.Complete();
}

void NewTilesPopup::SetupData(const CubeSpritesSet& cubeSpritesSet) {
    for (engine::Node* container : ToyContainers) {
        // Counting down keeps the indexes still to visit valid even if a destroyed child leaves
        // the list at once.
        for (std::size_t i = container->ChildCount(); i-- > 0;) container->Child(i)->Destroy();
    }
    const auto& sprites = cubeSpritesSet.Sprites;
    if (sprites.size() > ToyContainers.size()) {
        engine::Log::Warning("NewTilesPopup: set \"" + cubeSpritesSet.Name + "\" has " +
                             std::to_string(sprites.size()) + " pictures for " +
                             std::to_string(ToyContainers.size()) + " slots");
    }
    // Stops at the shorter of the two lists: 3 pictures in 5 slots leave slots 3 and 4 empty.
    for (std::size_t i = 0; i < sprites.size() && i < ToyContainers.size(); ++i) {
        engine::Node& toy = ToyContainers[i]->CreateChild(sprites[i].name);
        auto& rect = toy.AddComponent<engine::RectTransform>();
        rect.Stretch();
        // The whole slot: the picture covers the empty slot's groove.
        rect.sizeDelta = {0.0f, 0.0f};
        auto& image = toy.AddComponent<engine::Image>();
        image.sprite = sprites[i];
        image.raycastTarget = false;
    }
}

void NewTilesPopup::SetupVictory(const VictoryPopup::StoredWin& win, std::function<void()> claimed) {
    victory_ = win;
    claimed_ = std::move(claimed);
}

void NewTilesPopup::OnClaimPressed() {
    // Both are taken out before anything runs, so a second claim neither sets up the same win nor
    // runs the callback again.
    const std::optional<VictoryPopup::StoredWin> win = std::exchange(victory_, std::nullopt);
    std::function<void()> claimed = std::exchange(claimed_, nullptr);
    if (PopupsManager* manager = PopupsManager::Instance.Get()) {
        VictoryPopup* victory = manager->Show<VictoryPopup>();
        if (victory != nullptr && win) victory->Setup(*win);
    }
    if (claimed) claimed();
    CloseSelf();
}

}  // namespace unstack
