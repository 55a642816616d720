#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "tests/platform/analytics/AnalyticsFolder.h"

namespace unstack::platform::testing {
namespace {

using namespace std::chrono_literals;
using Ms = std::chrono::milliseconds;

using EmbeddedAnalyticsFile = AnalyticsFolder;

// 2026-12-23T14:05:09.042Z
const std::chrono::system_clock::time_point kTime{std::chrono::seconds(1798034709) + Ms(42)};

TEST_F(EmbeddedAnalyticsFile, ASendWritesOneLinePerEventWithItsIdNameTypedParametersTimeAndSession) {
    EmbeddedAnalytics::Options options;
    options.clock = [] { return kTime; };
    auto analytics = OpenOk(options);
    ASSERT_TRUE(analytics);
    const std::string session = analytics->Session();
    EXPECT_EQ(session.size(), 32u);
    EXPECT_EQ(session.find_first_not_of("0123456789abcdef"), std::string::npos);

    analytics->ReportEvent("level_finish", {{"level_number", 3}, {"level_random", false}, {"result", "win"}});
    analytics->ReportEvent("rate_us", {});
    EXPECT_FALSE(std::filesystem::exists(DeliveryFile()));  // reporting only queues
    EXPECT_EQ(analytics->QueuedCount(), 2u);

    analytics->SendEventsBuffer();
    analytics->WaitForSends();
    EXPECT_EQ(analytics->QueuedCount(), 0u);
    const std::string expected = "{\"id\":\"" + session +
                                 "-1\",\"name\":\"level_finish\",\"parameters\":["
                                 "{\"name\":\"level_number\",\"type\":\"int\",\"value\":3},"
                                 "{\"name\":\"level_random\",\"type\":\"bool\",\"value\":false},"
                                 "{\"name\":\"result\",\"type\":\"text\",\"value\":\"win\"}],"
                                 "\"timestamp\":\"2026-12-23T14:05:09.042Z\",\"session\":\"" +
                                 session +
                                 "\"}\n"
                                 "{\"id\":\"" +
                                 session +
                                 "-2\",\"name\":\"rate_us\",\"parameters\":[],"
                                 "\"timestamp\":\"2026-12-23T14:05:09.042Z\",\"session\":\"" +
                                 session + "\"}\n";
    EXPECT_EQ(ReadDelivery(), expected);

    analytics->SendEventsBuffer();  // nothing queued: nothing more written
    analytics->WaitForSends();
    EXPECT_EQ(ReadDelivery(), expected);
}

// Log lines holding `piece`.
int LinesWith(const engine::LogCapture& log, std::string_view piece) {
    int count = 0;
    for (const auto& line : log.Lines()) count += line.text.find(piece) != std::string::npos ? 1 : 0;
    return count;
}

// A full disk refuses the queue's writes: the events are kept in memory in their order, said once,
// and queued before the next one as soon as the disk takes writes again; none is lost or reordered.
TEST_F(EmbeddedAnalyticsFile, EventsTheQueueRefusesAreKeptInOrderAndQueuedWhenItTakesWritesAgain) {
    bool full = false;
    EmbeddedAnalytics::Options options;
    options.canQueue = [&full] { return !full; };
    auto analytics = OpenOk(options);
    ASSERT_TRUE(analytics);
    engine::LogCapture log;

    EXPECT_FALSE(analytics->Report("level_start", {}).empty());
    full = true;
    EXPECT_TRUE(analytics->Report("level_finish", {}).empty());
    EXPECT_TRUE(analytics->Report("rate_us", {}).empty());
    analytics->SendEventsBuffer();  // what was queued goes out; the kept ones wait
    analytics->WaitForSends();
    EXPECT_EQ(LinesWith(log, "events can't be queued right now"), 1);
    EXPECT_EQ(analytics->QueuedCount(), 0u);

    full = false;
    EXPECT_FALSE(analytics->Report("level_start", {}).empty());
    EXPECT_EQ(LinesWith(log, "events are queued again"), 1);
    analytics->SendEventsBuffer();
    analytics->WaitForSends();
    std::vector<std::string> names, ids;
    for (const auto& line : DeliveredLines()) {
        names.push_back(line["name"]);
        ids.push_back(line["id"]);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"level_start", "level_finish", "rate_us", "level_start"}));
    const std::string s = analytics->Session();
    EXPECT_EQ(ids, (std::vector<std::string>{s + "-1", s + "-2", s + "-3", s + "-4"}));

    // A disk that stays full past what memory keeps: the oldest kept go, the count is said.
    full = true;
    for (std::size_t i = 0; i < EmbeddedAnalytics::kMaxUnqueued + 3; ++i)
        analytics->Report("level_start", {});
    full = false;
    analytics->SendEventsBuffer();
    analytics->WaitForSends();
    EXPECT_EQ(LinesWith(log, "3 of the oldest kept were dropped"), 1);
    const auto lines = DeliveredLines();
    ASSERT_EQ(lines.size(), 4 + EmbeddedAnalytics::kMaxUnqueued);
    EXPECT_EQ(lines[4]["id"], s + "-8");  // events 5, 6 and 7 were the ones dropped
}

TEST_F(EmbeddedAnalyticsFile, QueuedEventsOutliveTheRunAndIdsStayUniqueAcrossRuns) {
    std::string first;
    {
        auto analytics = OpenOk();
        ASSERT_TRUE(analytics);
        first = analytics->Session();
        analytics->ReportEvent("a", {{"n", 1}});
        analytics->ReportEvent("b", {{"n", 2}});
    }
    auto analytics = OpenOk();
    ASSERT_TRUE(analytics);
    EXPECT_NE(analytics->Session(), first);
    EXPECT_EQ(analytics->QueuedCount(), 2u);
    analytics->ReportEvent("c", {{"n", 3}});
    analytics->SendEventsBuffer();
    analytics->WaitForSends();

    const auto lines = DeliveredLines();
    ASSERT_EQ(lines.size(), 3u);
    std::vector<std::string> names;
    std::set<std::string> ids;
    for (const auto& line : lines) {
        names.push_back(line["name"]);
        ids.insert(line["id"].get<std::string>());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(ids.size(), 3u);
    EXPECT_EQ(lines[0]["session"], first);
    EXPECT_EQ(lines[2]["session"], analytics->Session());
}

// A send stopped after its lines are flushed and before they leave the queue, as a kill there
// would stop it; `torn` also cuts the last line short, as a kill during the write would.
struct Interruption {
    const char* name;
    // How many events the stopped send holds. With one event and a torn line, nothing of that send
    // is whole in the file.
    int events;
    bool torn;
    bool reopen;  // the next send comes from a new run rather than the same one
};

class EmbeddedAnalyticsInterrupted : public AnalyticsFolder,
                                     public ::testing::WithParamInterface<Interruption> {};

TEST_P(EmbeddedAnalyticsInterrupted, TheNextSendDeliversEveryEventExactlyOnce) {
    const Interruption c = GetParam();
    bool armed = false;  // only the second send is stopped, and only once
    EmbeddedAnalytics::Options options;
    options.afterWrite = [&] {
        if (!armed) return true;
        armed = false;
        if (c.torn) {
            const auto size = std::filesystem::file_size(DeliveryFile());
            std::filesystem::resize_file(DeliveryFile(), size - 7);
        }
        return false;
    };
    auto analytics = OpenOk(options);
    ASSERT_TRUE(analytics);
    analytics->ReportEvent("before", {});
    analytics->SendEventsBuffer();  // one event delivered whole before the interrupted send
    analytics->WaitForSends();
    std::vector<std::string> reported = DeliveredIds();
    ASSERT_EQ(reported.size(), 1u);
    armed = true;
    for (int i = 0; i < c.events; ++i) reported.push_back(analytics->Report("e", {{"i", i}}));
    analytics->SendEventsBuffer();
    analytics->WaitForSends();
    EXPECT_EQ(analytics->QueuedCount(), static_cast<std::size_t>(c.events));  // written, not removed

    if (c.reopen) {
        analytics.reset();
        analytics = OpenOk();
        ASSERT_TRUE(analytics);
        // Start-up drops what reached the file whole; a torn event stays to go out again.
        EXPECT_EQ(analytics->QueuedCount(), c.torn ? 1u : 0u);
    }
    analytics->SendEventsBuffer();
    analytics->WaitForSends();
    EXPECT_EQ(DeliveredIds(), reported);
    EXPECT_EQ(analytics->QueuedCount(), 0u);
    EXPECT_EQ(ReadDelivery().back(), '\n');
}

// The three-event cases cross whole or torn lines with the same or the next run. The last case
// tears the sole line of its send, leaving no whole line of that batch to match against the queue.
INSTANTIATE_TEST_SUITE_P(Cases, EmbeddedAnalyticsInterrupted,
                         ::testing::Values(Interruption{"WholeSameRun", 3, false, false},
                                           Interruption{"WholeNextRun", 3, false, true},
                                           Interruption{"TornSameRun", 3, true, false},
                                           Interruption{"TornNextRun", 3, true, true},
                                           Interruption{"OnlyLineTornNextRun", 1, true, true}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(EmbeddedAnalyticsFile, BatchesLargerThanOneReadAndTailsLongerThanOneChunkStayExact) {
    bool stop = false;
    EmbeddedAnalytics::Options options;
    options.afterWrite = [&] { return !stop; };
    auto analytics = OpenOk(options);
    ASSERT_TRUE(analytics);
    const std::string padding(400, 'x');  // lines of about half a kilobyte: the file passes 64 KiB
    std::vector<std::string> reported;
    for (int i = 0; i < 250; ++i) reported.push_back(analytics->Report("big", {{"i", i}, {"pad", padding}}));
    analytics->SendEventsBuffer();
    analytics->WaitForSends();
    EXPECT_EQ(analytics->QueuedCount(), 0u);
    ASSERT_GT(std::filesystem::file_size(DeliveryFile()), 64u * 1024u);

    stop = true;
    for (int i = 0; i < 3; ++i) reported.push_back(analytics->Report("late", {{"i", i}, {"pad", padding}}));
    analytics->SendEventsBuffer();
    analytics->WaitForSends();
    analytics.reset();
    analytics = OpenOk();
    ASSERT_TRUE(analytics);
    EXPECT_EQ(analytics->QueuedCount(), 0u);
    analytics->SendEventsBuffer();
    analytics->WaitForSends();
    EXPECT_EQ(DeliveredIds(), reported);
}

TEST_F(EmbeddedAnalyticsFile, AQueueFileThatIsNoDatabaseIsSetAsideAndAFreshQueueTakesItsPlace) {
    const auto queueFile = dir_ / EmbeddedAnalytics::kQueueFileName;
    const std::string garbage(4096, 'Z');
    {
        std::ofstream out(queueFile, std::ios::binary);
        out << garbage;
    }
    engine::LogCapture log;
    auto analytics = OpenOk();
    ASSERT_TRUE(analytics);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);
    EXPECT_NE(log.Lines()[0].text.find("set aside as analytics.db.corrupt-1"), std::string::npos)
        << log.Lines()[0].text;
    std::ifstream aside(dir_ / "analytics.db.corrupt-1", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(aside), {}), garbage);
    analytics->ReportEvent("after", {});
    analytics->SendEventsBuffer();
    analytics->WaitForSends();
    ASSERT_EQ(DeliveredLines().size(), 1u);
    EXPECT_EQ(DeliveredLines()[0]["name"], "after");
}

// A focus loss sends the queue: the flushes of that send (the file's and the queue's) are the
// worker's, never the frame's.
TEST_F(EmbeddedAnalyticsFile, ASendWritesTheFileOnTheWorkerNotOnTheThreadThatAskedForIt) {
    std::thread::id writer;
    EmbeddedAnalytics::Options options;
    options.afterWrite = [&writer] {
        writer = std::this_thread::get_id();
        return true;
    };
    auto analytics = OpenOk(options);
    ASSERT_TRUE(analytics);
    const std::string id = analytics->Report("level_start", {});
    analytics->SendEventsBuffer();
    analytics->WaitForSends();
    EXPECT_EQ(DeliveredIds(), std::vector<std::string>{id});
    EXPECT_EQ(analytics->QueuedCount(), 0u);
    EXPECT_NE(writer, std::thread::id());
    EXPECT_NE(writer, std::this_thread::get_id());
}

// The delivery file cannot be written (a folder stands in its place): every send fails, the log
// says so once, and once the file can be written the events go out and the log says that once.
TEST_F(EmbeddedAnalyticsFile, AFileThatCannotBeWrittenIsLoggedOnceNotAtEverySend) {
    std::filesystem::create_directories(DeliveryFile());
    auto analytics = OpenOk();
    ASSERT_TRUE(analytics);
    engine::LogCapture log;
    std::vector<std::string> reported;
    for (int send = 0; send < 5; ++send) {
        reported.push_back(analytics->Report("level_start", {{"n", send}}));
        analytics->SendEventsBuffer();
        analytics->WaitForSends();
    }
    EXPECT_EQ(analytics->QueuedCount(), 5u);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);
    EXPECT_NE(log.Lines()[0].text.find(DeliveryFile().string()), std::string::npos) << log.Lines()[0].text;

    std::filesystem::remove(DeliveryFile());
    analytics->SendEventsBuffer();
    analytics->WaitForSends();
    EXPECT_EQ(DeliveredIds(), reported);
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(log.Lines()[1].level, engine::LogLevel::Info);
    EXPECT_EQ(log.Lines()[1].text, "Analytics: events reach " + DeliveryFile().string() + " again");
}

// Space comes back while the game reports nothing: the kept events are queued at the next turn
// of the main thread, not left for the exit to find.
TEST_F(EmbeddedAnalyticsFile, KeptEventsAreQueuedOnceTheDiskTakesWritesAgainWithoutANewReport) {
    bool full = true;
    EmbeddedAnalytics::Options options;
    options.canQueue = [&full] { return !full; };
    auto analytics = OpenOk(options);
    ASSERT_TRUE(analytics);
    engine::LogCapture log;
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(analytics->Report("level_start", {{"n", i}}).empty());
    for (int turn = 0; turn < 10; ++turn) analytics->Poll();  // still full: tried, not said again
    EXPECT_EQ(analytics->QueuedCount(), 0u);
    EXPECT_EQ(log.Lines().size(), 1u);

    full = false;
    analytics->Poll();
    EXPECT_EQ(analytics->QueuedCount(), 3u);
    EXPECT_EQ(LinesWith(log, "events are queued again"), 1);
    analytics.reset();
    EXPECT_EQ(LinesWith(log, "are lost"), 0);
}

TEST(EmbeddedAnalyticsRetry, EachWaitIsDrawnBetweenHalfAndAllOfItsStep) {
    struct Case {
        Ms delay;
        double draw;
        Ms expected;
    };
    for (const auto& c : std::vector<Case>{{2s, 0.0, 1s},
                                           {2s, 0.5, 1500ms},
                                           {2s, 0.9999, 1999ms},
                                           {300s, 0.9999, 299985ms},
                                           {300s, 1.0, 300s},  // a draw out of range is held to it
                                           {300s, -1.0, 150s}}) {
        EXPECT_EQ(EmbeddedAnalytics::Jittered(c.delay, c.draw), c.expected)
            << c.delay.count() << " " << c.draw;
    }
}

TEST(EmbeddedAnalyticsRetry, OnlyAnAnswerAboutTheBatchSetsItAside) {
    using Verdict = EmbeddedAnalytics::Verdict;
    const std::vector<std::pair<int, Verdict>> cases = {
        {200, Verdict::Delivered}, {204, Verdict::Delivered}, {400, Verdict::Refused},
        {404, Verdict::Refused},   {413, Verdict::Refused},   {422, Verdict::Refused},
        {408, Verdict::Retry},     {429, Verdict::Retry},     {500, Verdict::Retry},
        {503, Verdict::Retry},     {301, Verdict::Retry},     {302, Verdict::Retry},
        {0, Verdict::Retry},       {100, Verdict::Retry},
    };
    for (const auto& [status, verdict] : cases)
        EXPECT_EQ(EmbeddedAnalytics::Judge(status), verdict) << status;
}

TEST(EmbeddedAnalyticsRetry, DoublesFromTheFirstWaitUpToTheCap) {
    struct Case {
        int failures;
        Ms expected;
    };
    // The wait is the first one times two to the power of failures minus one: 8 failures give 2 s
    // x 128 = 256 s, and 9 would give 512 s, so the cap of 300 s applies. At 60 failures plain
    // doubling would overflow 64-bit milliseconds, so the cap has to hold there too.
    for (const auto& c : std::vector<Case>{{1, 2s}, {2, 4s}, {3, 8s}, {8, 256s}, {9, 300s}, {60, 300s}}) {
        EXPECT_EQ(EmbeddedAnalytics::RetryDelay(c.failures, 2s, 300s), c.expected) << c.failures;
    }
}

}  // namespace
}  // namespace unstack::platform::testing
