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

using namespace unstack;

namespace {

// Each value from 0 to `last` has exactly one row, and its name reads back as that value. A
// dropped, doubled or misplaced row, or two values sharing a text, fails here.
template <class E, std::size_t N>
void ExpectEachMemberNamedOnce(const engine::EnumNames<E, N>& names, E last) {
    const auto count = static_cast<std::size_t>(last) + 1;
    EXPECT_EQ(names.size(), count);
    for (std::size_t i = 0; i < count; ++i) {
        const auto value = static_cast<E>(i);
        SCOPED_TRACE(names.Name(value));
        EXPECT_EQ(names.Parse(names.Name(value)), value) << "member " << i;
    }
}

TEST(NameTables, EachGameEnumerationNamesEveryMemberOnce) {
    ExpectEachMemberNamedOnce(kLevelResultNames, LevelResult::leave);
    ExpectEachMemberNamedOnce(kAdsResultNames, AdsResult::fail);
    ExpectEachMemberNamedOnce(kInterstitialAdsPlacementNames, InterstitialAdsPlacement::win);
    ExpectEachMemberNamedOnce(kRewardedAdsPlacementNames, RewardedAdsPlacement::add_coins);
    ExpectEachMemberNamedOnce(kHapticTypeNames, HapticType::COLLAPSE);
    ExpectEachMemberNamedOnce(kCoreTutorialTriggerNames, CoreTutorialTrigger::GoToHome);
    ExpectEachMemberNamedOnce(kCoreTutorialStateNames, CoreTutorialState::COMPLETE);
    ExpectEachMemberNamedOnce(kAdsTypeNames, AdsType::Combo);
    ExpectEachMemberNamedOnce(kChestTypeNames, ChestType::LEVEL_CHEST);
    ExpectEachMemberNamedOnce(kChestAwardTypeNames, ChestAwardType::COINS);
    ExpectEachMemberNamedOnce(kHintTypeNames, HintType::UNDO);
    ExpectEachMemberNamedOnce(kCubeDirectionTypeNames, CubeDirectionType::BACK);
}

// The content checks walk the chest list and report each member by name, and the arrow list is
// every arrow the puzzle deals in: a member on a list without a row would be named "" and never
// parsed.
TEST(NameTables, TheMemberListsAndTheTablesAgree) {
    EXPECT_EQ(std::size(kAllChestTypes), kChestTypeNames.size());
    for (ChestType type : kAllChestTypes) EXPECT_FALSE(ToString(type).empty()) << static_cast<int>(type);
    EXPECT_EQ(kAllCubeDirections.size(), kCubeDirectionTypeNames.size());
    for (CubeDirectionType type : kAllCubeDirections) {
        EXPECT_FALSE(ToString(type).empty()) << static_cast<int>(type);
    }
}

}  // namespace
