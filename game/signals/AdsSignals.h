#pragma once

#include <utility>

#include "game/signals/InterstitialAdsAction.h"
#include "game/signals/RewardedAdsAction.h"

namespace unstack {

// Ad requests. The ads service keeps the carried action until its ad ends.

struct ShowInterstitialAdsSignal {
    explicit ShowInterstitialAdsSignal(InterstitialAdsAction action) : Action(std::move(action)) {}
    const InterstitialAdsAction Action;
};

struct ShowRewardedAdsSignal {
    explicit ShowRewardedAdsSignal(RewardedAdsAction action) : Action(std::move(action)) {}
    const RewardedAdsAction Action;
};

// An ad has taken the screen (true) or given it back (false). The level stands still in between,
// whatever popups open or close meanwhile.
struct AdOnScreenSignal {
    explicit AdOnScreenSignal(bool onScreen) : OnScreen(onScreen) {}
    const bool OnScreen;
};

// Consent.

struct GDPRAcceptSignal {
    explicit GDPRAcceptSignal(bool accepted) : Accepted(accepted) {}
    const bool Accepted;
};

}  // namespace unstack
