#include <gtest/gtest.h>

#include <string>
#include <type_traits>

#include "game/signals/AdsSignals.h"
#include "game/signals/BootSignals.h"
#include "game/signals/CoreGameCommandSignals.h"
#include "game/signals/CubeSignals.h"
#include "game/signals/DataModelCommandSignals.h"
#include "game/signals/DataModelSignals.h"
#include "game/signals/HapticSignals.h"
#include "game/signals/SoundsSignals.h"
#include "game/signals/StatisticsSignals.h"
#include "game/signals/TutorialSignals.h"

using namespace unstack;

namespace {

// The bus copies records and builds payload-less ones from nothing.
template <class... Records>
constexpr bool kAllCopyable = (std::is_copy_constructible_v<Records> && ...);
template <class... Records>
constexpr bool kAllDefaultConstructible = (std::is_default_constructible_v<Records> && ...);

static_assert(
    kAllCopyable<CubeSelectedSignal, ChangePauseSignal, AddStarSignal, TutorialStartedSignal,
                 TutorialEndedSignal, TutorialLockRotationSignal, TutorialTriggerSignal<CoreTutorialTrigger>,
                 ShowInterstitialAdsSignal, ShowRewardedAdsSignal, AdOnScreenSignal, GDPRAcceptSignal,
                 StatisticsLevelStartSignal, StatisticsLevelFinishSignal, StatisticsRateUsSignal,
                 StatisticsInterstitialAdsAvailable, StatisticsInterstitialAdsStarted,
                 StatisticsInterstitialAdsWatched, StatisticsRewardedAdsAvailable,
                 StatisticsRewardedAdsStarted, StatisticsRewardedAdsWatched, ApplicationFocusSignal,
                 PlaySoundSignal, PlayHapticSignal, InterstitialAdsAction, RewardedAdsAction>);

static_assert(
    kAllDefaultConstructible<
        CubeKilledSignal, CoreGameStartedSignal, StartGameSignal, LevelCompleteSignal, RestartGameSignal,
        RestartGameFromMenuSignal, ReviveGameSignal, TimeIsOverSignal, AddTimeSignal, HintSignal, UndoSignal,
        TurnOnPauseSignal, TurnOffPauseSignal, TutorialPartTwoCompleteSignal, GameSettingsChanged,
        HintsUpdatedSignal, UndosUpdatedSignal, BuyHintsSignal, BuyUndosSignal, AddHintByAdsSignal,
        AddUndoByAdsSignal, AddCoinsByAdsSignal, BuyReviveSignal, BuyReviveAdsSignal, BuyTimeSignal>);

// A payload record is never built by accident from a bare value (Fire(true) must not compile).
static_assert(!std::is_convertible_v<bool, ChangePauseSignal>);
static_assert(!std::is_convertible_v<bool, AdOnScreenSignal>);
static_assert(!std::is_convertible_v<std::string, PlaySoundSignal>);
static_assert(!std::is_default_constructible_v<ChangePauseSignal>);

// Payload names and types that the handlers read.
static_assert(std::is_same_v<decltype(CubeSelectedSignal::cube), CubeObject* const>);
static_assert(
    std::is_same_v<decltype(TutorialTriggerSignal<CoreTutorialTrigger>::Trigger), const CoreTutorialTrigger>);
static_assert(std::is_same_v<decltype(StatisticsLevelFinishSignal::progress), const float>);
static_assert(std::is_same_v<decltype(StatisticsRewardedAdsWatched::placement), const RewardedAdsPlacement>);
static_assert(
    std::is_same_v<decltype(StatisticsInterstitialAdsStarted::placement), const InterstitialAdsPlacement>);

// Each statistics event is its own signal type even where the payload is shared.
static_assert(!std::is_same_v<StatisticsInterstitialAdsAvailable, StatisticsInterstitialAdsWatched>);

// The constructor takes (placement, onSuccess, onFail) while the fields read fail first:
// a swap here would grant rewards for unwatched videos.
TEST(RewardedAdsAction, CopiedActionRunsTheRequestersOwnOutcome) {
    std::string ran;
    const ShowRewardedAdsSignal request(RewardedAdsAction(
        RewardedAdsPlacement::add_coins, [&] { ran += "success;"; }, [&] { ran += "fail;"; }));

    const RewardedAdsAction kept = request.Action;  // the ads service keeps a copy until the video ends
    kept.onVideoAdsSuccess();
    EXPECT_EQ(ran, "success;");
    kept.onVideoAdsFail();
    EXPECT_EQ(ran, "success;fail;");
    EXPECT_EQ(kept.placement, RewardedAdsPlacement::add_coins);
}

}  // namespace
