#pragma once

#include <vector>

#include "engine/assets/Assets.h"
#include "engine/math/Math.h"
#include "game/popups/Popup.h"

namespace unstack::engine {
class Button;
class Node;
}  // namespace unstack::engine

namespace unstack {

struct CubeSpritesSet;

// Presents a set of cube pictures, one per slot, and leads on to the victory popup.
class NewTilesPopup : public Popup {
public:
    // One slot per picture, left to right.
    std::vector<engine::Node*> ToyContainers;
    // How every picture is shown: the sets name pictures the renderer has no drawing of, so each
    // shows as a tile of this look in the cubes' face colour.
    engine::Sprite ToyTile;
    engine::Vec4 ToyColor{1.0f};
    engine::Button* ClaimButton = nullptr;

    // Checks the slots (see PopupWiring).
    void Inject(engine::DiContainer& container) override;

    // Empties every slot, then puts picture i of the set into slot i, as a child named after the
    // picture. Pictures beyond the last slot are left out with a warning.
    void SetupData(const CubeSpritesSet& cubeSpritesSet);
    // Opens the victory popup as it is, without a level's stars, then closes this one.
    void OnClaimPressed();
};

}  // namespace unstack
