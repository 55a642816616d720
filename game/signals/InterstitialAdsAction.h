#pragma once

#include <functional>
#include <utility>

#include "game/signals/AdsPlacements.h"

namespace unstack {

using OnInterstitialComplete = std::function<void()>;

// An interstitial request: where it comes from and what to run once it is over,
// whether or not an ad was shown.
struct InterstitialAdsAction {
    InterstitialAdsAction(InterstitialAdsPlacement placement, OnInterstitialComplete onComplete)
        : onInterstitialComplete(std::move(onComplete)), Placement(placement) {}

    const OnInterstitialComplete onInterstitialComplete;
    const InterstitialAdsPlacement Placement;
};

}  // namespace unstack
