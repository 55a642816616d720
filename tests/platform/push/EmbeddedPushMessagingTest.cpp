#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <optional>
#include <thread>

#include "engine/core/Log.h"
#include "engine/tween/TweenRunner.h"
#include "platform/attribution/LogAttribution.h"
#include "platform/push/EmbeddedPushMessaging.h"

namespace unstack::platform {
namespace {

using engine::PushServiceStatus;

// The check's answer comes on the thread that runs the frames, in a frame after the worker is done,
// even while the game's time stands still.
TEST(EmbeddedPushMessaging, TheAnswerArrivesOnTheFrameThreadOnlyAfterTheWorkerIsDone) {
    engine::TweenRunner tweens;
    std::promise<void> release;
    // Shared because the probe is stored as a callable that may need copying, and a plain future
    // cannot be copied.
    std::shared_future<void> released = release.get_future().share();
    // Atomic, as the probe sets it on the worker thread and the test reads it on this one.
    std::atomic<bool> probed{false};
    EmbeddedPushMessaging push(tweens, [released, &probed] {
        probed = true;
        released.wait();
        return PushServiceStatus::UpdateRequired;
    });
    std::optional<PushServiceStatus> answer;
    std::thread::id answeredOn;
    push.CheckServicesAsync([&](PushServiceStatus status) {
        answer = status;
        answeredOn = std::this_thread::get_id();
    });
    EXPECT_FALSE(answer);
    for (int frame = 0; frame < 20; ++frame) tweens.Update(0.0f, 1.0f / 60.0f);
    EXPECT_FALSE(answer);  // the worker still holds it

    release.set_value();
    // Gives the worker at least 2 s in 1 ms steps, but stops at the first frame that brings the
    // answer.
    for (int frame = 0; frame < 2000 && !answer; ++frame) {
        tweens.Update(0.0f, 1.0f / 60.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(probed);
    ASSERT_TRUE(answer);
    EXPECT_EQ(*answer, PushServiceStatus::UpdateRequired);
    EXPECT_EQ(answeredOn, std::this_thread::get_id());
}

TEST(EmbeddedPushMessaging, TheDefaultCheckFindsNoServiceAndAGoneSdkAnswersNothing) {
    EXPECT_EQ(EmbeddedPushMessaging::NoServiceProbe(), PushServiceStatus::ServiceMissing);
    engine::TweenRunner tweens;
    bool answered = false;
    {
        // Destroyed before the first frame runs, so the pending answer must be dropped rather than
        // delivered by the updates below.
        EmbeddedPushMessaging push(tweens);
        push.CheckServicesAsync([&](PushServiceStatus) { answered = true; });
    }
    for (int frame = 0; frame < 5; ++frame) tweens.Update(1.0f / 60.0f, 1.0f / 60.0f);
    EXPECT_FALSE(answered);
}

TEST(EmbeddedPushMessaging, ADeliveredMessageReachesEveryHandlerInOrder) {
    engine::TweenRunner tweens;
    EmbeddedPushMessaging push(tweens);
    std::vector<std::string> seen;
    push.SubscribeMessageReceived([&](engine::IPushMessaging& sender, const engine::PushMessage& m) {
        EXPECT_EQ(&sender, &push);
        seen.push_back("first " + m.From);
    });
    push.SubscribeMessageReceived(
        [&](engine::IPushMessaging&, const engine::PushMessage& m) { seen.push_back("second " + m.From); });
    // The handlers run inside this call: the result is checked without a single Update.
    push.DeliverMessage({"news", {}});
    EXPECT_THAT(seen, ::testing::ElementsAre("first news", "second news"));
}

TEST(LogAttribution, InitialiseAndStartAreLoggedWithoutTheKey) {
    engine::LogCapture log;
    LogAttribution attribution;
    attribution.Initialize("Hn4Tq8WzL2vKc6Rb9Yx3Ps", "appID");
    attribution.Start();
    EXPECT_TRUE(attribution.Initialized());
    EXPECT_TRUE(attribution.Started());
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_THAT(log.Lines()[0].text, ::testing::HasSubstr("appID"));
    EXPECT_EQ(log.Lines()[1].text, "Attribution started");
    for (const auto& line : log.Lines()) {
        // Searches for just the beginning of the key, so a shortened key in the log would be
        // caught as well.
        EXPECT_EQ(line.text.find("Hn4Tq8"), std::string::npos) << line.text;
    }
}

}  // namespace
}  // namespace unstack::platform
