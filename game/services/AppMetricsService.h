#pragma once

#include <cstdint>

#include "engine/di/IInitializable.h"
#include "engine/sdk/Analytics.h"
#include "engine/signals/SignalBus.h"

namespace unstack::engine {
class IDevice;
}

namespace unstack {

class GameDataModel;
struct StatisticsInterstitialAdsAvailable;
struct StatisticsInterstitialAdsStarted;
struct StatisticsInterstitialAdsWatched;
struct StatisticsLevelFinishSignal;
struct StatisticsLevelStartSignal;
struct StatisticsRateUsSignal;
struct StatisticsRewardedAdsAvailable;
struct StatisticsRewardedAdsStarted;
struct StatisticsRewardedAdsWatched;

// The one writer of analytics events: each statistics signal becomes one named event whose
// parameters, their types and their order are the back end's schema. The two level events are
// sent at once; the rest wait for the SDK's next batch.
//
// Start-up: construct with the platform's analytics SDK (null: nothing is reported) and its device
// (null: every ad event says there is no connection), then Construct (injection), then Initialize
// (subscribes). Both must outlive the service.
class AppMetricsService : public engine::IInitializable {
public:
    AppMetricsService(engine::IAnalytics* analytics, const engine::IDevice* device);
    AppMetricsService(const AppMetricsService&) = delete;
    AppMetricsService& operator=(const AppMetricsService&) = delete;

    void Construct(engine::SignalBus& signalBus, unstack::GameDataModel& gameDataModel);
    void Initialize() override;

    // value × 100 as a float, truncated toward zero; out of range saturates (infinities
    // included) and NaN gives 0, since a shape of fewer than three voxels has no finite difficulty.
    static std::int32_t Hundredths(float value);

private:
    void OnRewardedAdsAvailable(const StatisticsRewardedAdsAvailable& signal);
    void OnRewardedAdsStarted(const StatisticsRewardedAdsStarted& signal);
    void OnRewardedAdsWatched(const StatisticsRewardedAdsWatched& signal);
    void OnInterstitialAdsAvailable(const StatisticsInterstitialAdsAvailable& signal);
    void OnInterstitialAdsStarted(const StatisticsInterstitialAdsStarted& signal);
    void OnInterstitialAdsWatched(const StatisticsInterstitialAdsWatched& signal);
    void OnLevelFinish(const StatisticsLevelFinishSignal& signal);
    void OnLevelStart(const StatisticsLevelStartSignal& signal);
    void OnRateUs(const StatisticsRateUsSignal& signal);

    engine::AnalyticsParameters AdParameters(const char* adType, std::string_view placement,
                                             std::string_view result) const;
    // The player's current level as the watch events report it.
    void AddCurrentLevel(engine::AnalyticsParameters& parameters) const;
    std::int32_t LevelDiff(std::int32_t level) const;
    void Report(const char* name, engine::AnalyticsParameters parameters, bool sendNow);

    engine::IAnalytics* analytics_;
    const engine::IDevice* device_;
    engine::SignalBus* SignalBus = nullptr;
    unstack::GameDataModel* GameDataModel = nullptr;
};

}  // namespace unstack
