#pragma once

#include <functional>

#include "engine/core/Handle.h"
#include "engine/signals/SignalBus.h"
#include "game/signals/AdsPlacements.h"

namespace unstack {

// What one rewarded video is for, and how its end plays out: the grant when it was watched to its
// reward, and what happens instead when it was closed early or none could be shown.
struct ByVideoReward {
    RewardedAdsPlacement Placement;
    std::function<void()> OnWatched;
    std::function<void()> OnFailed;
};

// Asks the ads service for a rewarded video and runs the reward's end when the video ends. The
// ads service keeps the request until then; an end arriving after the command is gone (its scope
// closed) is dropped.
class ByVideoRequest {
public:
    ByVideoRequest(engine::SignalBus& signalBus, ByVideoReward reward);
    ByVideoRequest(const ByVideoRequest&) = delete;
    ByVideoRequest& operator=(const ByVideoRequest&) = delete;

    void Request();

private:
    engine::SignalBus& SignalBus;
    const ByVideoReward Reward;
    engine::LifeToken life_;
};

// A command over one configured reward (see ByVideoRewards.h). The container binds one command
// type per signal, so each request signal gets its own instantiation.
template <class S>
class ByVideoCommand : public ByVideoRequest {
public:
    using ByVideoRequest::ByVideoRequest;

    void Execute(const S&) { Request(); }
};

}  // namespace unstack
