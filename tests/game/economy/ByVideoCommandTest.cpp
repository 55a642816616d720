#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/signals/SignalBus.h"
#include "game/economy/ByVideoCommand.h"
#include "game/signals/AdsSignals.h"
#include "game/signals/RewardedAdsAction.h"

namespace unstack::testing {
namespace {

struct SomeVideoSignal {};

// A by-video command on a bare bus whose reward counts its ends; the requests it sends are kept
// as the ads service would keep them, so the test ends each video itself.
struct VideoShop {
    VideoShop() {
        bus.DeclareSignal<ShowRewardedAdsSignal>();
        bus.Subscribe<ShowRewardedAdsSignal>(std::function<void(const ShowRewardedAdsSignal&)>(
            [this](const ShowRewardedAdsSignal& s) { requests.push_back(s.Action); }));
        command = std::make_unique<ByVideoCommand<SomeVideoSignal>>(
            bus,
            ByVideoReward{RewardedAdsPlacement::double_gift, [this] { ++watched; }, [this] { ++failed; }});
    }

    engine::SignalBus bus;
    std::vector<RewardedAdsAction> requests;
    int watched = 0;
    int failed = 0;
    std::unique_ptr<ByVideoCommand<SomeVideoSignal>> command;
};

TEST(ByVideoCommand, EachFireAsksForItsPlacementAndEachEndRunsOnlyItsOwnSide) {
    VideoShop shop;
    shop.command->Execute({});
    shop.command->Execute({});
    ASSERT_EQ(shop.requests.size(), 2u);
    for (const RewardedAdsAction& request : shop.requests)
        EXPECT_EQ(request.placement, RewardedAdsPlacement::double_gift);
    EXPECT_EQ(shop.watched + shop.failed, 0);  // nothing is granted before a video ends

    shop.requests[0].onVideoAdsSuccess();
    EXPECT_EQ(shop.watched, 1);
    EXPECT_EQ(shop.failed, 0);
    shop.requests[1].onVideoAdsFail();
    EXPECT_EQ(shop.watched, 1);
    EXPECT_EQ(shop.failed, 1);
}

// The ads service outlives a scope's commands: a video still playing when the scope closes ends
// with nothing granted and nothing run.
TEST(ByVideoCommand, AVideoThatEndsAfterTheCommandIsGoneIsDropped) {
    VideoShop shop;
    shop.command->Execute({});
    shop.command->Execute({});
    shop.command.reset();
    ASSERT_EQ(shop.requests.size(), 2u);
    shop.requests[0].onVideoAdsSuccess();
    shop.requests[1].onVideoAdsFail();
    EXPECT_EQ(shop.watched, 0);
    EXPECT_EQ(shop.failed, 0);
}

}  // namespace
}  // namespace unstack::testing
