#pragma once

#include <cstdint>

#include "game/signals/AdsPlacements.h"
#include "game/signals/StatisticsTypes.h"

namespace unstack {

// Each record becomes one analytics event.

struct StatisticsLevelStartSignal {
    explicit StatisticsLevelStartSignal(std::int32_t levelNumber) : level(levelNumber) {}
    const std::int32_t level;
};

struct StatisticsLevelFinishSignal {
    StatisticsLevelFinishSignal(std::int32_t levelNumber, LevelResult levelResult, std::int32_t seconds,
                                std::int32_t continues, bool randomLevel, float removedFraction)
        : level(levelNumber),
          result(levelResult),
          time(seconds),
          continueValue(continues),
          isRandomLevel(randomLevel),
          progress(removedFraction) {}

    const std::int32_t level;
    const LevelResult result;
    const std::int32_t time;           // seconds since the level began
    const std::int32_t continueValue;  // extra time or revives granted in this attempt
    const bool isRandomLevel;
    const float progress;  // fraction of cubes removed, 0 to 1
};

struct StatisticsRateUsSignal {
    explicit StatisticsRateUsSignal(std::int32_t stars) : onRate(stars) {}
    const std::int32_t onRate;  // stars chosen, 1 to 5; 0 when closed without rating
};

// Payload shared by the ad statistics; each event below is still its own signal type.
template <class TPlacement>
struct StatisticsAdsRecord {
    StatisticsAdsRecord(TPlacement adPlacement, AdsResult adResult)
        : placement(adPlacement), result(adResult) {}
    const TPlacement placement;
    const AdsResult result;
};

struct StatisticsInterstitialAdsAvailable : StatisticsAdsRecord<InterstitialAdsPlacement> {
    using StatisticsAdsRecord::StatisticsAdsRecord;
};
struct StatisticsInterstitialAdsStarted : StatisticsAdsRecord<InterstitialAdsPlacement> {
    using StatisticsAdsRecord::StatisticsAdsRecord;
};
struct StatisticsInterstitialAdsWatched : StatisticsAdsRecord<InterstitialAdsPlacement> {
    using StatisticsAdsRecord::StatisticsAdsRecord;
};

struct StatisticsRewardedAdsAvailable : StatisticsAdsRecord<RewardedAdsPlacement> {
    using StatisticsAdsRecord::StatisticsAdsRecord;
};
struct StatisticsRewardedAdsStarted : StatisticsAdsRecord<RewardedAdsPlacement> {
    using StatisticsAdsRecord::StatisticsAdsRecord;
};
struct StatisticsRewardedAdsWatched : StatisticsAdsRecord<RewardedAdsPlacement> {
    using StatisticsAdsRecord::StatisticsAdsRecord;
};

}  // namespace unstack
