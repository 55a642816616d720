/*
 * Builds the popup layer in two variants, the full set for the game and a caller-chosen set. Both
 * start from the same layer with its manager and divider, then run the group builders and register
 * each returned popup with the manager.
 */
#include "game/scenes/PopupViews.h"

#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "game/popups/PopupsManager.h"
#include "game/scenes/UiBuilders.h"

namespace unstack {

namespace {

engine::Node& EmptyPopupLayer(engine::Node& canvasRoot) {
    engine::Node& layer = ui::FullScreen(canvasRoot, "Popups");
    auto& manager = layer.AddComponent<PopupsManager>();

    // Created before any popup, so as the first sibling it draws beneath them.
    engine::Node& divider = ui::FullScreen(layer, "Divider");
    // A raycast target, so no tap reaches the game while a popup is up.
    ui::AddImage(divider, "popup_backdrop", {0.06f, 0.08f, 0.22f, 0.6f}).raycastTarget = true;
    manager.PopupDivider = &divider;
    return layer;
}

}  // namespace

// `build` is called without a check, so it must not be null. It has to create its views under the
// layer it receives.
engine::Node& BuildPopupLayer(engine::Node& canvasRoot, std::vector<Popup*> (*build)(engine::Node& layer)) {
    engine::Node& layer = EmptyPopupLayer(canvasRoot);
    // EmptyPopupLayer has just added the manager, so the lookup finds it.
    auto& manager = *layer.GetComponent<PopupsManager>();
    for (Popup* popup : build(layer)) manager.Popups.push_back(popup);
    return layer;
}

engine::Node& BuildPopupLayer(engine::Node& canvasRoot) {
    engine::Node& layer = EmptyPopupLayer(canvasRoot);
    auto& manager = *layer.GetComponent<PopupsManager>();
    // The order of this list is the order in which the views are created, and so their draw order;
    // the small popups follow on top.
    for (auto build : {&BuildVictoryPopups, &BuildChestPopups, &BuildTimePopups, &BuildBoosterPopups,
                       &BuildPausePopups, &BuildRateUsPopups}) {
        for (Popup* popup : build(layer)) manager.Popups.push_back(popup);
    }
    for (Popup* popup : BuildSmallPopups(layer)) manager.Popups.push_back(popup);
    return layer;
}

}  // namespace unstack
