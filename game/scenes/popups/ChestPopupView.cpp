#include "game/scenes/PopupViews.h"

namespace unstack {

// The chest popup arrives with the chests; until then the scene has none.
std::vector<Popup*> BuildChestPopups(engine::Node& /*layer*/) {
    return {};
}

}  // namespace unstack
