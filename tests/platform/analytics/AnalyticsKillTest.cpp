#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "tests/platform/analytics/AnalyticsFolder.h"

extern char** environ;

namespace unstack::platform::testing {
namespace {

using AnalyticsKill = AnalyticsFolder;

// The probe reports events in a loop and sends every third; it is killed at random moments, many
// times over, on one data folder. Every event it had been told was queued must end up delivered
// exactly once.
TEST_F(AnalyticsKill, NoReportedEventIsLostOrDeliveredTwiceAcrossRandomKills) {
    constexpr int kRuns = 40;
    const std::string probe = UNSTACK_ANALYTICS_KILL_PROBE;
    const std::string data = dir_.string();
    const std::string log = (dir_ / "reported.log").string();
    std::mt19937 random(std::random_device{}());
    std::uniform_int_distribution<int> delayMs(0, 30);
    const auto loggedBytes = [&] {
        std::error_code ec;
        const auto size = std::filesystem::file_size(log, ec);
        return ec ? std::uintmax_t{0} : size;
    };

    for (int run = 0; run < kRuns; ++run) {
        std::vector<char*> argv = {const_cast<char*>(probe.c_str()), const_cast<char*>(data.c_str()),
                                   const_cast<char*>(log.c_str()), nullptr};
        pid_t pid = 0;
        const auto before = loggedBytes();
        ASSERT_EQ(posix_spawn(&pid, probe.c_str(), nullptr, nullptr, argv.data(), environ), 0) << probe;
        // Odd runs may die anywhere, start-up included; even runs first report at least once, so
        // a slow start (a sanitizer build) still leaves events to check.
        if (run % 2 == 0) {
            const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (loggedBytes() == before && std::chrono::steady_clock::now() < end)
                std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(random)));
        ASSERT_EQ(::kill(pid, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        // A probe that stopped on its own (it could not open or queue) would make the run say nothing.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "run " << run << ": the probe ended by itself, status " << status;
    }

    std::vector<std::string> reported;
    {
        std::ifstream in(log);
        for (std::string id; std::getline(in, id);) reported.push_back(id);
    }
    // Every even run reported before its kill; fewer events would mean the probe never ran.
    ASSERT_GE(reported.size(), static_cast<std::size_t>(kRuns / 2));

    auto analytics = OpenOk();  // start-up reconciles the queue with the file
    ASSERT_TRUE(analytics);
    const auto queuedIds = analytics->QueuedIds();
    const std::set<std::string> queued(queuedIds.begin(), queuedIds.end());
    const auto deliveredIds = DeliveredIds();
    const std::set<std::string> delivered(deliveredIds.begin(), deliveredIds.end());
    EXPECT_EQ(delivered.size(), deliveredIds.size()) << "an event reached the file twice";
    for (const auto& id : queued)
        EXPECT_FALSE(delivered.contains(id)) << id << " is both delivered and queued";
    for (const auto& id : reported) {
        EXPECT_TRUE(delivered.contains(id) || queued.contains(id)) << id << " was reported and is lost";
    }

    analytics->SendEventsBuffer();
    analytics->WaitForSends();
    const auto finalIds = DeliveredIds();
    const std::set<std::string> final(finalIds.begin(), finalIds.end());
    EXPECT_EQ(final.size(), finalIds.size()) << "an event reached the file twice";
    for (const auto& id : reported) EXPECT_TRUE(final.contains(id)) << id << " never reached the file";
    EXPECT_EQ(analytics->QueuedCount(), 0u);
}

}  // namespace
}  // namespace unstack::platform::testing
