#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "game/popups/Popup.h"
#include "game/popups/VictoryPopup.h"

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
    engine::Button* ClaimButton = nullptr;

    // Checks the slots (see PopupWiring).
    void Inject(engine::DiContainer& container) override;

    // Empties every slot, then puts picture i of the set into slot i, as a child named after the
    // picture. Pictures beyond the last slot are left out with a warning.
    void SetupData(const CubeSpritesSet& cubeSpritesSet);
    // Makes the claim open the victory of a won level with its stars, then run `claimed`.
    void SetupVictory(const VictoryPopup::StoredWin& win, std::function<void()> claimed);
    // Opens the victory popup, set up with the level's stars when SetupVictory gave them (else as
    // it is), then closes this one.
    void OnClaimPressed();

private:
    std::optional<VictoryPopup::StoredWin> victory_;
    std::function<void()> claimed_;
};

}  // namespace unstack
