/*
 * Switches a booster button between its count badge and its video marker, with each widget
 * optional.
 */
#include "game/hud/BoosterButton.h"

#include <string>

#include "engine/scene/Node.h"
#include "engine/ui/Label.h"

namespace unstack {

void BoosterButton::UpdateButton() {
    const std::int32_t owned = Owned();
    const bool any = owned > 0;
    if (Badge != nullptr) Badge->SetActive(any);
    if (Ads != nullptr) Ads->SetActive(!any);
    // At zero the label keeps its last text.
    if (any && Count != nullptr) Count->text = std::to_string(owned);
}

}  // namespace unstack
