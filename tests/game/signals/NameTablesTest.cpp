/*
 * Checks that the name tables of the game's enumerations cover their members. The first test hands
 * each table, with one member of its enumeration, to a shared helper; the second compares two
 * separately kept member lists with their tables. Both guard against a member being added in one
 * place and forgotten in another.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <iterator>

#include "engine/core/EnumNames.h"
#include "game/ads/AdsType.h"
#include "game/core/CubeDirectionType.h"
#include "game/data/ChestAwardType.h"
#include "game/data/ChestType.h"
#include "game/data/HintType.h"
#include "game/signals/AdsPlacements.h"
#include "game/signals/CoreTutorialTrigger.h"
#include "game/signals/HapticType.h"
#include "game/signals/StatisticsTypes.h"
#include "game/tutorial/CoreTutorialState.h"
#include "tests/support/ExpectEnumNames.h"

using namespace unstack;

namespace {

TEST(NameTables, EachGameEnumerationNamesEveryMemberOnce) {
    // The member passed along has to move when the enumeration grows at its end:
    // LevelResult::leave, for one, has the value 3, the highest of four.
    unstack::testing::ExpectEachMemberNamedOnce(kLevelResultNames, LevelResult::leave);
    unstack::testing::ExpectEachMemberNamedOnce(kAdsResultNames, AdsResult::fail);
    unstack::testing::ExpectEachMemberNamedOnce(kInterstitialAdsPlacementNames,
                                                InterstitialAdsPlacement::win);
    unstack::testing::ExpectEachMemberNamedOnce(kRewardedAdsPlacementNames, RewardedAdsPlacement::add_coins);
    unstack::testing::ExpectEachMemberNamedOnce(kHapticTypeNames, HapticType::COLLAPSE);
    unstack::testing::ExpectEachMemberNamedOnce(kCoreTutorialTriggerNames, CoreTutorialTrigger::GoToHome);
    unstack::testing::ExpectEachMemberNamedOnce(kCoreTutorialStateNames, CoreTutorialState::COMPLETE);
    unstack::testing::ExpectEachMemberNamedOnce(kAdsTypeNames, AdsType::Combo);
    unstack::testing::ExpectEachMemberNamedOnce(kChestTypeNames, ChestType::LEVEL_CHEST);
    unstack::testing::ExpectEachMemberNamedOnce(kChestAwardTypeNames, ChestAwardType::COINS);
    unstack::testing::ExpectEachMemberNamedOnce(kHintTypeNames, HintType::UNDO);
    unstack::testing::ExpectEachMemberNamedOnce(kCubeDirectionTypeNames, CubeDirectionType::BACK);
}

// The content checks walk the chest list and report each member by name, and the arrow list is
// every arrow the puzzle deals in: a member on a list without a row would be named "" and never
// parsed.
TEST(NameTables, TheMemberListsAndTheTablesAgree) {
    // The sizes catch a list and a table of different length; the loop catches a listed member
    // without a name even when the lengths agree.
    EXPECT_EQ(std::size(kAllChestTypes), kChestTypeNames.size());
    // A failure here means the name is empty, so the message prints the member's number instead.
    for (ChestType type : kAllChestTypes) EXPECT_FALSE(ToString(type).empty()) << static_cast<int>(type);
    EXPECT_EQ(kAllCubeDirections.size(), kCubeDirectionTypeNames.size());
    for (CubeDirectionType type : kAllCubeDirections) {
        EXPECT_FALSE(ToString(type).empty()) << static_cast<int>(type);
    }
}

}  // namespace
