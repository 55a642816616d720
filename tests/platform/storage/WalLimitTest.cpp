#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "platform/analytics/AnalyticsQueue.h"
#include "platform/storage/SqliteLimits.h"
#include "platform/storage/SqliteStore.h"

using namespace unstack;
namespace fs = std::filesystem;

namespace {

// Many small commits, as a long session makes them, must not leave a log of megabytes beside
// the database: on a nearly full disk that log is what runs out of room.
TEST(SqliteWalLimit, ManyCommitsLeaveASmallLogBesideTheStoreAndTheAnalyticsQueue) {
    const fs::path dir = fs::temp_directory_path() / ("unstack-wal-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    constexpr int kCommits = 1500;

    const fs::path prefs = dir / "prefs.db";
    {
        auto opened = platform::SqliteStore::Open(prefs);
        ASSERT_TRUE(opened) << opened.error;
        for (int i = 0; i < kCommits; ++i)
            ASSERT_TRUE(opened.store->TrySetInt("key." + std::to_string(i % 300), i));
        EXPECT_LE(static_cast<long>(fs::file_size(prefs.string() + "-wal")), platform::kWalLimitBytes);
    }

    const fs::path analytics = dir / "analytics.db";
    {
        std::string error;
        auto queue = platform::AnalyticsQueue::Open(analytics, error);
        ASSERT_NE(queue, nullptr) << error;
        for (int i = 0; i < kCommits; ++i) {
            ASSERT_TRUE(queue->Push(
                {"s-" + std::to_string(i), "level_start", "[]", "2026-12-23T20:00:00.000Z", "s"}));
            if (i % 100 == 99) {
                ASSERT_TRUE(queue->Remove(queue->Ids()));
            }
        }
        EXPECT_LE(static_cast<long>(fs::file_size(analytics.string() + "-wal")), platform::kWalLimitBytes);
    }
    fs::remove_all(dir);
}

}  // namespace
