#pragma once

namespace unstack {

class GameController;

// The interstitial a level may show between two fly-offs. Its gates are tested in order: the
// level has run longer than the configured delay, the level allows ads, the ads service allows
// an interstitial now, and the delay since the last one has passed. Then the notice counts down,
// the game pauses for the ad, and the ad's end resumes it and restarts the delay. The times and
// the gate live on the controller, where the level's start sets them.
class InGameInterstitial {
public:
    explicit InGameInterstitial(GameController& controller) : controller_(controller) {}

    bool DelayComplete() const;
    // After a fly-off that did not end the level.
    void TryShow();

private:
    GameController& controller_;
};

}  // namespace unstack
