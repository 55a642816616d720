/*
 * Drives the analytics through report, queue and send, and compares the delivery file with what
 * was reported. Reporting puts an event in a queue on disk; SendEventsBuffer appends the queued
 * events to the file as JSON lines and then takes them off the queue. The hooks in Options fix the
 * clock, refuse queue writes or stop a send between those two steps, so failures come at chosen
 * points. Destroying the object and opening another on the same folder plays the part of the next
 * run.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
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
    // A fixed clock lets the timestamps be compared as exact text.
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
    EXPECT_EQ(analytics->QueuedCount(), 0u);
    // Compared as text, not as parsed JSON, so the order of keys, the type names and the newline
    // after each event are pinned too. Ids are the session followed by a number that starts at 1.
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
    // Holds a reference to `full`, so changing the variable later turns the refusal on and off in
    // the analytics already open.
    options.canQueue = [&full] { return !full; };
    auto analytics = OpenOk(options);
    ASSERT_TRUE(analytics);
    engine::LogCapture log;

    // Report returns the event's id once it is queued, and an empty string when the queue refused
    // it.
    EXPECT_FALSE(analytics->Report("level_start", {}).empty());
    full = true;
    EXPECT_TRUE(analytics->Report("level_finish", {}).empty());
    EXPECT_TRUE(analytics->Report("rate_us", {}).empty());
    analytics->SendEventsBuffer();  // what was queued goes out; the kept ones wait
    // Two events were refused and the line still appears once: it marks the start of the trouble,
    // not each event.
    EXPECT_EQ(LinesWith(log, "events can't be queued right now"), 1);
    EXPECT_EQ(analytics->QueuedCount(), 0u);

    full = false;
    // This report finds the queue open again, so the two kept events have to enter it first, ahead
    // of the new one.
    EXPECT_FALSE(analytics->Report("level_start", {}).empty());
    EXPECT_EQ(LinesWith(log, "events are queued again"), 1);
    analytics->SendEventsBuffer();
    std::vector<std::string> names, ids;
    for (const auto& line : DeliveredLines()) {
        names.push_back(line["name"]);
        ids.push_back(line["id"]);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"level_start", "level_finish", "rate_us", "level_start"}));
    const std::string s = analytics->Session();
    // The numbers follow the order of reporting, so the refused events hold 2 and 3 although they
    // were queued late.
    EXPECT_EQ(ids, (std::vector<std::string>{s + "-1", s + "-2", s + "-3", s + "-4"}));

    // A disk that stays full past what memory keeps: the oldest kept go, the count is said.
    full = true;
    // Four numbers are used up, so these reports take 5 to kMaxUnqueued + 7. Memory holds
    // kMaxUnqueued of them, which pushes out the first three.
    for (std::size_t i = 0; i < EmbeddedAnalytics::kMaxUnqueued + 3; ++i) analytics->Report("level_start", {});
    full = false;
    // No report comes between the disk opening up and this send, so the send itself has to queue
    // the kept events before it delivers.
    analytics->SendEventsBuffer();
    EXPECT_EQ(LinesWith(log, "3 of the oldest kept were dropped"), 1);
    const auto lines = DeliveredLines();
    ASSERT_EQ(lines.size(), 4 + EmbeddedAnalytics::kMaxUnqueued);
    // Index 4 is the first line after the four delivered earlier. Its number shows that a dropped
    // event's number isn't given to another event.
    EXPECT_EQ(lines[4]["id"], s + "-8");  // events 5, 6 and 7 were the ones dropped
}

TEST_F(EmbeddedAnalyticsFile, QueuedEventsOutliveTheRunAndIdsStayUniqueAcrossRuns) {
    std::string first;
    {
        auto analytics = OpenOk();
        ASSERT_TRUE(analytics);
        first = analytics->Session();
        analytics->ReportEvent("a", {{"n", 1}});
        // The block ends with both events unsent; destroying the object must leave them in the
        // queue on disk.
        analytics->ReportEvent("b", {{"n", 2}});
    }
    auto analytics = OpenOk();
    ASSERT_TRUE(analytics);
    EXPECT_NE(analytics->Session(), first);
    EXPECT_EQ(analytics->QueuedCount(), 2u);
    analytics->ReportEvent("c", {{"n", 3}});
    analytics->SendEventsBuffer();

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
    // An event keeps the session of the run that reported it, even when a later run delivers it.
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
    // Called once the lines are in the file. Returning false ends the send there, with its events
    // still in the queue.
    options.afterWrite = [&] {
        if (!armed) return true;
        // Disarmed before returning, so the next send in the same run can finish.
        armed = false;
        if (c.torn) {
            const auto size = std::filesystem::file_size(DeliveryFile());
            // A line ends with the session, a quote, a brace and a newline. Seven bytes take those
            // last three characters and four digits of the session, so the tail is neither valid
            // JSON nor closed by a newline.
            std::filesystem::resize_file(DeliveryFile(), size - 7);
        }
        return false;
    };
    auto analytics = OpenOk(options);
    ASSERT_TRUE(analytics);
    analytics->ReportEvent("before", {});
    analytics->SendEventsBuffer();  // one event delivered whole before the interrupted send
    // ReportEvent hands back no id, so the first one is read from the file. From here `reported`
    // is the exact list the file must end up with.
    std::vector<std::string> reported = DeliveredIds();
    ASSERT_EQ(reported.size(), 1u);
    armed = true;
    for (int i = 0; i < c.events; ++i) reported.push_back(analytics->Report("e", {{"i", i}}));
    analytics->SendEventsBuffer();
    EXPECT_EQ(analytics->QueuedCount(), static_cast<std::size_t>(c.events));  // written, not removed

    if (c.reopen) {
        // The old object is closed before the new one opens, as two runs in a row would do. The
        // new one gets default options, so nothing interrupts its sends.
        analytics.reset();
        analytics = OpenOk();
        ASSERT_TRUE(analytics);
        // Start-up drops what reached the file whole; a torn event stays to go out again.
        EXPECT_EQ(analytics->QueuedCount(), c.torn ? 1u : 0u);
    }
    analytics->SendEventsBuffer();
    // Comparing whole lists catches a lost event, a repeated one and a changed order. With three
    // events and a torn tail, two lines stay as they are and the third is written again.
    EXPECT_EQ(DeliveredIds(), reported);
    EXPECT_EQ(analytics->QueuedCount(), 0u);
    // The torn piece has to be gone and the last line complete, or the next append would run into
    // it.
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
    // 250 lines with 400 bytes of padding each make over 100,000 bytes, well past the 65,536
    // checked below.
    for (int i = 0; i < 250; ++i) reported.push_back(analytics->Report("big", {{"i", i}, {"pad", padding}}));
    analytics->SendEventsBuffer();
    EXPECT_EQ(analytics->QueuedCount(), 0u);
    ASSERT_GT(std::filesystem::file_size(DeliveryFile()), 64u * 1024u);

    // From here a send writes its lines and leaves them queued. The three late events put more
    // than 1,200 bytes at the end of the file that the next start has to match with the queue.
    stop = true;
    for (int i = 0; i < 3; ++i) reported.push_back(analytics->Report("late", {{"i", i}, {"pad", padding}}));
    analytics->SendEventsBuffer();
    analytics.reset();
    analytics = OpenOk();
    ASSERT_TRUE(analytics);
    // Zero means that start-up found all three late events in the file. Had it missed one, the
    // send below would write it twice and the list of ids would differ.
    EXPECT_EQ(analytics->QueuedCount(), 0u);
    analytics->SendEventsBuffer();
    EXPECT_EQ(DeliveredIds(), reported);
}

TEST_F(EmbeddedAnalyticsFile, AQueueFileThatIsNoDatabaseIsSetAsideAndAFreshQueueTakesItsPlace) {
    const auto queueFile = dir_ / EmbeddedAnalytics::kQueueFileName;
    // A full 4096 bytes, so the file is refused for what it holds and not for being empty.
    const std::string garbage(4096, 'Z');
    {
        std::ofstream out(queueFile, std::ios::binary);
        out << garbage;
    }
    // Capturing starts before the open because the message is logged while opening.
    engine::LogCapture log;
    auto analytics = OpenOk();
    ASSERT_TRUE(analytics);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);
    EXPECT_NE(log.Lines()[0].text.find("set aside as analytics.db.corrupt-1"), std::string::npos)
        << log.Lines()[0].text;
    std::ifstream aside(dir_ / "analytics.db.corrupt-1", std::ios::binary);
    // The bad file is kept byte for byte under its new name, so its contents can still be
    // examined.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(aside), {}), garbage);
    analytics->ReportEvent("after", {});
    analytics->SendEventsBuffer();
    ASSERT_EQ(DeliveredLines().size(), 1u);
    EXPECT_EQ(DeliveredLines()[0]["name"], "after");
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
