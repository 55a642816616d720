/*
 * Pins the number and the exact name of every member of the enumerations that signals carry. Each
 * test writes its rows out by hand and passes them to one template, which compares them with the
 * enumeration's values and with ToString. Adding, renaming or renumbering a member therefore means
 * changing its rows here too.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <type_traits>

#include "game/ads/AdsType.h"
#include "game/signals/AdsPlacements.h"
#include "game/signals/CoreTutorialTrigger.h"
#include "game/signals/HapticType.h"
#include "game/signals/StatisticsTypes.h"

using namespace unstack;

namespace {

// One expected row. The number is written out rather than taken from the member, so that
// renumbering shows as a difference.
template <class E>
struct Member {
    E member;
    std::int32_t value;
    std::string_view name;
};

// The rows list every member in value order, as authored. Names reach analytics verbatim,
// so a misspelt or renumbered member is a data fault, not a cosmetic one.
template <class E>
void ExpectAsAuthored(std::initializer_list<Member<E>> rows) {
    // Row values and the two probes below are 32-bit integers; a narrower underlying type could
    // change them in the cast.
    static_assert(std::is_same_v<std::underlying_type_t<E>, std::int32_t>);
    for (const Member<E>& row : rows) {
        // Puts the row's name into each failure message, since the loop goes on after a mismatch.
        SCOPED_TRACE(row.name);
        EXPECT_EQ(static_cast<std::int32_t>(row.member), row.value);
        EXPECT_EQ(ToString(row.member), row.name);
    }
    // A member added to the name table without a row here shows up as a name just past the rows.
    EXPECT_EQ(ToString(static_cast<E>(static_cast<std::int32_t>(rows.size()))), "");
    // Together the two probes fix both ends of the table. HapticType has three rows, 0 to 2, so 3
    // and -1 must both give an empty name; this relies on rows that run from 0 without gaps.
    EXPECT_EQ(ToString(static_cast<E>(-1)), "");
}

TEST(PayloadEnums, LevelResult) {
    // The type is spelled out because the compiler cannot deduce it from nested braces.
    ExpectAsAuthored<LevelResult>({
        {LevelResult::win, 0, "win"},
        {LevelResult::lose, 1, "lose"},
        {LevelResult::restart, 2, "restart"},
        {LevelResult::leave, 3, "leave"},
    });
}

// "cancel" (3) and "canceled" (6) are two separate members, so neither spelling may be folded into
// the other.
TEST(PayloadEnums, AdsResult) {
    ExpectAsAuthored<AdsResult>({
        {AdsResult::success, 0, "success"},
        {AdsResult::not_available, 1, "not_available"},
        {AdsResult::start, 2, "start"},
        {AdsResult::cancel, 3, "cancel"},
        {AdsResult::watched, 4, "watched"},
        {AdsResult::clicked, 5, "clicked"},
        {AdsResult::canceled, 6, "canceled"},
        {AdsResult::fail, 7, "fail"},
    });
}

TEST(PayloadEnums, HapticType) {
    ExpectAsAuthored<HapticType>({
        {HapticType::PICK, 0, "PICK"},
        {HapticType::CLICK, 1, "CLICK"},
        {HapticType::COLLAPSE, 2, "COLLAPSE"},
    });
}

TEST(PayloadEnums, CoreTutorialTrigger) {
    ExpectAsAuthored<CoreTutorialTrigger>({
        {CoreTutorialTrigger::LevelStarted, 0, "LevelStarted"},
        {CoreTutorialTrigger::HintSelected, 1, "HintSelected"},
        {CoreTutorialTrigger::ClickCube, 2, "ClickCube"},
        {CoreTutorialTrigger::GoToHome, 3, "GoToHome"},
    });
}

// Names are unique only within one enumeration: "restart" is 0 here but 2 in LevelResult.
TEST(PayloadEnums, InterstitialAdsPlacement) {
    ExpectAsAuthored<InterstitialAdsPlacement>({
        {InterstitialAdsPlacement::restart, 0, "restart"},
        {InterstitialAdsPlacement::in_game, 1, "in_game"},
        {InterstitialAdsPlacement::continue_game, 2, "continue_game"},
        {InterstitialAdsPlacement::lose_retry, 3, "lose_retry"},
        {InterstitialAdsPlacement::win, 4, "win"},
    });
}

TEST(PayloadEnums, RewardedAdsPlacement) {
    ExpectAsAuthored<RewardedAdsPlacement>({
        {RewardedAdsPlacement::revive, 0, "revive"},
        {RewardedAdsPlacement::add_hint, 1, "add_hint"},
        {RewardedAdsPlacement::add_shuffle, 2, "add_shuffle"},
        {RewardedAdsPlacement::add_undo, 3, "add_undo"},
        {RewardedAdsPlacement::double_gift, 4, "double_gift"},
        {RewardedAdsPlacement::add_time, 5, "add_time"},
        {RewardedAdsPlacement::multiply_stars, 6, "multiply_stars"},
        {RewardedAdsPlacement::add_coins, 7, "add_coins"},
    });
}

// The first four members run parallel to RewardedAdsPlacement, but 4 is UnlockTile here and
// double_gift there, so a number from one must not be read as the other.
TEST(PayloadEnums, AdsType) {
    ExpectAsAuthored<AdsType>({
        {AdsType::Revive, 0, "Revive"},
        {AdsType::AddHint, 1, "AddHint"},
        {AdsType::AddShuffle, 2, "AddShuffle"},
        {AdsType::AddUndo, 3, "AddUndo"},
        {AdsType::UnlockTile, 4, "UnlockTile"},
        {AdsType::UnlockBG, 5, "UnlockBG"},
        {AdsType::RandomReward, 6, "RandomReward"},
        {AdsType::Combo, 7, "Combo"},
    });
}

}  // namespace
