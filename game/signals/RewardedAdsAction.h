#pragma once

#include <functional>
#include <utility>

#include "game/signals/AdsPlacements.h"

namespace unstack {

using OnVideoAdsSuccess = std::function<void()>;
using OnVideoAdsFail = std::function<void()>;

// A rewarded-video request: what the reward is for, and what to run when the reward is
// granted or not. The requester always supplies both callbacks.
struct RewardedAdsAction {
    RewardedAdsAction(RewardedAdsPlacement rewardPlacement, OnVideoAdsSuccess onSuccess,
                      OnVideoAdsFail onFail)
        : onVideoAdsFail(std::move(onFail)),
          onVideoAdsSuccess(std::move(onSuccess)),
          placement(rewardPlacement) {}

    const OnVideoAdsFail onVideoAdsFail;
    const OnVideoAdsSuccess onVideoAdsSuccess;
    const RewardedAdsPlacement placement;
};

}  // namespace unstack
