#include "game/level/LevelEnding.h"

#include <algorithm>

#include "game/cubes/CubeObject.h"
#include "game/level/GameController.h"
#include "game/level/InGameInterstitial.h"

namespace unstack {

void LevelEnding::Send(CubeObject& cube) {
    const engine::Node* flying = &cube.GetNode();
    flights_.push_back(cube.GetNode().GetHandle());
    // The cube reports its landing to every listener first (the combo meter scores it), then here.
    engine::Handle<GameController> self(&c_);
    cube.Kill([self, flying] {
        if (GameController* controller = self.Get()) controller->ending_.Landed(flying);
    });
    if (!c_.allCubes.empty()) return;
    lastCubeSent_ = true;
    if (c_.TopBar != nullptr) c_.TopBar->HoldCountdown(true);
}

void LevelEnding::CalledBack() {
    if (!lastCubeSent_ || c_.allCubes.empty()) return;
    lastCubeSent_ = false;
    if (c_.TopBar != nullptr) c_.TopBar->HoldCountdown(false);
}

void LevelEnding::Landed(const engine::Node* view) {
    std::erase_if(flights_, [view](const engine::Handle<engine::Node>& flight) {
        return flight.Expired() || flight.Get() == view;
    });
    if (c_.CheckWin()) return;
    // Nothing comes between a won level and its victory.
    if (lastCubeSent_) return;
    interstitial_.TryShow();
}

// A view called back by an undo is gone, and so no longer in flight.
bool LevelEnding::CubesInFlight() const {
    return std::any_of(flights_.begin(), flights_.end(),
                       [](const engine::Handle<engine::Node>& flight) { return !flight.Expired(); });
}

bool LevelEnding::CheckWin() {
    if (!c_.allCubes.empty() || (c_.Popups && c_.Popups->IsVictoryShowing())) return false;
    if (CubesInFlight()) return false;
    c_.FireLevelFinish(LevelResult::win);
    if (c_.Popups) c_.Popups->ShowVictory(c_.TopBar != nullptr ? c_.TopBar->GetStars() : 0);
    return true;
}

}  // namespace unstack
