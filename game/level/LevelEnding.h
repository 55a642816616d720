#pragma once

#include <vector>

#include "engine/core/Handle.h"

namespace unstack::engine {
class Node;
}

namespace unstack {

class CubeObject;
class GameController;
class InGameInterstitial;

// How a level ends in a win. The tap that sends the last cube wins it: the countdown holds there,
// so no time-up can overtake the flight, and no in-level ad comes between the win and its
// victory. The victory opens when the last flight lands, with every landing's combo stars on the
// bar it pays from. An undo that calls a cube back puts the level in play again.
class LevelEnding {
public:
    LevelEnding(GameController& controller, InGameInterstitial& interstitial)
        : c_(controller), interstitial_(interstitial) {}

    // A new attempt: nothing sent yet.
    void NewAttempt() { lastCubeSent_ = false; }
    // The views in flight belong to the grid being cleared.
    void ForgetFlights() { flights_.clear(); }

    // Sends off a cube the board has just taken out of play; its landing comes back here.
    void Send(CubeObject& cube);
    // After an undo, which may have called a cube back from its flight.
    void CalledBack();
    // Whether the level's last cube has been sent.
    bool Won() const { return lastCubeSent_; }
    // Opens the victory once no cube is in play or in flight; true when this call ended the level.
    bool CheckWin();

private:
    void Landed(const engine::Node* view);
    bool CubesInFlight() const;

    GameController& c_;
    InGameInterstitial& interstitial_;
    bool lastCubeSent_ = false;
    std::vector<engine::Handle<engine::Node>> flights_;
};

}  // namespace unstack
