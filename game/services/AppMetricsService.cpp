/*
 * Translates statistics signals from the bus into analytics events. Initialize subscribes one
 * handler per signal; a handler builds its parameter list, adding player and level data from
 * GameDataModel where the event needs it, and passes it to Report, the only place that calls the
 * SDK. Rewarded and interstitial ads share event names and are told apart by the ad_type
 * parameter. Construct must run before Initialize, or nothing is subscribed.
 */
#include "game/services/AppMetricsService.h"

#include <cmath>
#include <limits>
#include <utility>

#include "engine/core/Log.h"
#include "engine/sdk/Device.h"
#include "game/data/GameDataModel.h"
#include "game/signals/StatisticsSignals.h"

namespace unstack {

AppMetricsService::AppMetricsService(engine::IAnalytics* analytics, const engine::IDevice* device)
    : analytics_(analytics), device_(device) {}

// Inside the class the member GameDataModel hides the type of the same name, hence the qualified
// parameter type. Only addresses are kept, so both objects must outlive their use here.
void AppMetricsService::Construct(engine::SignalBus& signalBus, unstack::GameDataModel& gameDataModel) {
    SignalBus = &signalBus;
    GameDataModel = &gameDataModel;
}

void AppMetricsService::Initialize() {
    if (SignalBus == nullptr) return;
    auto& bus = *SignalBus;
    bus.Subscribe<StatisticsRewardedAdsAvailable>(this, &AppMetricsService::OnRewardedAdsAvailable);
    bus.Subscribe<StatisticsRewardedAdsStarted>(this, &AppMetricsService::OnRewardedAdsStarted);
    bus.Subscribe<StatisticsRewardedAdsWatched>(this, &AppMetricsService::OnRewardedAdsWatched);
    bus.Subscribe<StatisticsInterstitialAdsAvailable>(this, &AppMetricsService::OnInterstitialAdsAvailable);
    bus.Subscribe<StatisticsInterstitialAdsStarted>(this, &AppMetricsService::OnInterstitialAdsStarted);
    bus.Subscribe<StatisticsInterstitialAdsWatched>(this, &AppMetricsService::OnInterstitialAdsWatched);
    bus.Subscribe<StatisticsLevelFinishSignal>(this, &AppMetricsService::OnLevelFinish);
    bus.Subscribe<StatisticsLevelStartSignal>(this, &AppMetricsService::OnLevelStart);
    bus.Subscribe<StatisticsRateUsSignal>(this, &AppMetricsService::OnRateUs);
}

// For example 0.375 becomes 37.5 and then 37, and -0.375 becomes -37.
std::int32_t AppMetricsService::Hundredths(float value) {
    const float scaled = value * 100.0f;
    // NaN must be caught first: it fails both range comparisons below and would reach the cast,
    // which is undefined for it.
    if (std::isnan(scaled)) return 0;
    // 2^31 is exact as a float; anything at or past it would overflow the cast.
    constexpr float kLimit = 2147483648.0f;
    if (scaled >= kLimit) return std::numeric_limits<std::int32_t>::max();
    if (scaled <= -kLimit) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(scaled);
}

void AppMetricsService::OnRewardedAdsAvailable(const StatisticsRewardedAdsAvailable& signal) {
    Report("video_ads_available",
           AdParameters("rewarded", ToString(signal.placement), ToString(signal.result)), false);
}

void AppMetricsService::OnRewardedAdsStarted(const StatisticsRewardedAdsStarted& signal) {
    Report("video_ads_started", AdParameters("rewarded", ToString(signal.placement), ToString(signal.result)),
           false);
}

void AppMetricsService::OnRewardedAdsWatched(const StatisticsRewardedAdsWatched& signal) {
    // Watch events carry the ad parameters first and the level parameters after them; the
    // available and started events stop at the ad parameters.
    auto parameters = AdParameters("rewarded", ToString(signal.placement), ToString(signal.result));
    AddCurrentLevel(parameters);
    Report("video_ads_watch", std::move(parameters), false);
}

void AppMetricsService::OnInterstitialAdsAvailable(const StatisticsInterstitialAdsAvailable& signal) {
    Report("video_ads_available",
           AdParameters("interstitial", ToString(signal.placement), ToString(signal.result)), false);
}

void AppMetricsService::OnInterstitialAdsStarted(const StatisticsInterstitialAdsStarted& signal) {
    Report("video_ads_started",
           AdParameters("interstitial", ToString(signal.placement), ToString(signal.result)), false);
}

void AppMetricsService::OnInterstitialAdsWatched(const StatisticsInterstitialAdsWatched& signal) {
    auto parameters = AdParameters("interstitial", ToString(signal.placement), ToString(signal.result));
    AddCurrentLevel(parameters);
    Report("video_ads_watch", std::move(parameters), false);
}

// The level number, the random flag and the difficulty describe the level named by the signal, not
// the model's current one; only level_count is read from the model.
void AppMetricsService::OnLevelFinish(const StatisticsLevelFinishSignal& signal) {
    engine::Log::Info("AppMetricsService::OnLevelFinish");
    engine::AnalyticsParameters parameters;
    parameters.push_back({"level_number", signal.level});
    parameters.push_back({"level_count", GameDataModel ? GameDataModel->GamesPlayed() : 0});
    parameters.push_back({"result", ToString(signal.result)});
    parameters.push_back({"time", signal.time});
    parameters.push_back({"continue", signal.continueValue});
    parameters.push_back({"level_random", signal.isRandomLevel});
    parameters.push_back({"level_diff", LevelDiff(signal.level)});
    // Sent as a whole number of hundredths: 0.5 goes out as 50.
    parameters.push_back({"progress", Hundredths(signal.progress)});
    Report("level_finish", std::move(parameters), true);
}

void AppMetricsService::OnLevelStart(const StatisticsLevelStartSignal& signal) {
    engine::Log::Info("AppMetricsService::OnLevelStart");
    engine::AnalyticsParameters parameters;
    parameters.push_back({"level_number", signal.level});
    parameters.push_back({"level_count", GameDataModel ? GameDataModel->GamesPlayed() : 0});
    // Here the random flag comes from the model, whereas OnLevelFinish takes it from its signal.
    parameters.push_back({"level_random", GameDataModel != nullptr && GameDataModel->IsRandomLevel()});
    parameters.push_back({"level_diff", LevelDiff(signal.level)});
    Report("level_start", std::move(parameters), true);
}

void AppMetricsService::OnRateUs(const StatisticsRateUsSignal& signal) {
    engine::Log::Info("AppMetricsService::OnRateUs");
    engine::AnalyticsParameters parameters;
    parameters.push_back({"show_reason", "new_player"});
    parameters.push_back({"rate_result", signal.onRate});
    Report("rate_us", std::move(parameters), false);
}

// Builds the four parameters common to the ad events and returns them by value, so a caller can
// append more. The connection is sampled when the signal is handled.
engine::AnalyticsParameters AppMetricsService::AdParameters(const char* adType, std::string_view placement,
                                                            std::string_view result) const {
    engine::AnalyticsParameters parameters;
    parameters.push_back({"ad_type", adType});
    parameters.push_back({"placement", placement});
    parameters.push_back({"result", result});
    parameters.push_back({"connection", device_ != nullptr && device_->IsNetworkReachable()});
    return parameters;
}

void AppMetricsService::AddCurrentLevel(engine::AnalyticsParameters& parameters) const {
    // The level is read once, so the reported number and the difficulty looked up for it belong
    // together. With no model the event still has all four parameters, as zeros and false.
    const std::int32_t level = GameDataModel ? GameDataModel->Level() : 0;
    parameters.push_back({"level_number", level});
    parameters.push_back({"level_count", GameDataModel ? GameDataModel->GamesPlayed() : 0});
    parameters.push_back({"level_random", GameDataModel != nullptr && GameDataModel->IsRandomLevel()});
    parameters.push_back({"level_diff", LevelDiff(level)});
}

// Zero has several meanings here: no model, no data for the level, a NaN difficulty, or a real one
// that truncates to 0.
std::int32_t AppMetricsService::LevelDiff(std::int32_t level) const {
    if (GameDataModel == nullptr) return 0;
    const auto data = GameDataModel->GetLevel(level);
    return data ? Hundredths(data->GetDifficulty()) : 0;
}

// Takes the parameters by value so that handlers can move their lists in. The event is reported
// before the buffer is sent, so an urgent event is part of that same send.
void AppMetricsService::Report(const char* name, engine::AnalyticsParameters parameters, bool sendNow) {
    if (analytics_ == nullptr) return;
    analytics_->ReportEvent(name, std::move(parameters));
    if (sendNow) analytics_->SendEventsBuffer();
}

}  // namespace unstack
