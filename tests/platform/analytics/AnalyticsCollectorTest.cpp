#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "platform/analytics/CurlLibrary.h"
#include "tests/platform/analytics/AnalyticsFolder.h"

namespace unstack::platform::testing {
namespace {

using namespace std::chrono_literals;

// A collector on 127.0.0.1 that answers each request with the next reply of its script (the
// last one repeats) and keeps every request it read. A reply may redirect, or hang: hold the
// request unanswered until the client gives up or the test lets it go.
class ScriptedCollector {
public:
    struct Request {
        std::string head;
        std::string body;
    };
    struct Reply {
        Reply(int answer = 200, std::string to = {}, bool holds = false)
            : status(answer), location(std::move(to)), hang(holds) {}
        int status;
        std::string location;  // a path on this collector, for a redirect
        bool hang;
    };

    explicit ScriptedCollector(std::vector<int> statuses) {
        for (int status : statuses) script_.push_back({status, {}, false});
        Listen();
    }
    explicit ScriptedCollector(std::vector<Reply> script) : script_(std::move(script)) { Listen(); }
    ~ScriptedCollector() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        ::close(listener_);
    }

    std::string Base() const { return "http://127.0.0.1:" + std::to_string(port_); }
    std::string Url() const { return Base() + "/events"; }
    std::vector<Request> Requests() {
        std::lock_guard lock(mutex_);
        return requests_;
    }
    // Lets a hanging reply go: it then answers 200.
    void Release() { released_ = true; }
    // Whether a request is held unanswered right now.
    bool Holding() const { return holding_; }
    // A hang that nobody let go ends by itself after this, so a stuck test fails rather than waits.
    static constexpr std::chrono::seconds kLongestHang{20};
    bool HangEndedByItself() const { return endedByItself_; }

private:
    void Listen() {
        listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        socklen_t size = sizeof address;
        if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(listener_, 8) != 0 ||
            ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
            ADD_FAILURE() << "the test collector cannot listen";
            return;
        }
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { Serve(); });
    }

    void Serve() {
        while (!stop_) {
            pollfd p{listener_, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0) continue;
            const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0) continue;
            Request request = Read(client);
            Reply reply;
            {
                std::lock_guard lock(mutex_);
                reply = script_[std::min(requests_.size(), script_.size() - 1)];
                requests_.push_back(std::move(request));
            }
            if (reply.hang && !Hang(client)) {
                ::close(client);  // the client gave up
                continue;
            }
            std::string answer = "HTTP/1.1 " + std::to_string(reply.status) + " Scripted\r\n";
            if (!reply.location.empty()) answer += "Location: " + Base() + reply.location + "\r\n";
            answer += "Content-Length: 0\r\nConnection: close\r\n\r\n";
            (void)!::write(client, answer.data(), answer.size());
            ::close(client);
        }
    }

    // True once let go (or after the longest hang), false when the client closed first.
    bool Hang(int client) {
        holding_ = true;
        const auto end = std::chrono::steady_clock::now() + kLongestHang;
        bool answer = true;
        while (!released_ && !stop_) {
            if (std::chrono::steady_clock::now() >= end) {
                endedByItself_ = true;
                break;
            }
            pollfd p{client, POLLIN, 0};
            char byte;
            if (::poll(&p, 1, 10) > 0 && ::recv(client, &byte, 1, MSG_PEEK) <= 0) {
                answer = false;
                break;
            }
        }
        holding_ = false;
        return answer;
    }

    // Reads one request, which may come in several pieces: first up to the blank line, then as
    // many body bytes as the head announces. It gives up after two seconds of silence or when the
    // client closes, and returns what it has.
    static Request Read(int client) {
        std::string data;
        char buffer[4096];
        std::size_t headEnd = std::string::npos, length = 0;
        for (;;) {
            pollfd p{client, POLLIN, 0};
            if (::poll(&p, 1, 2000) <= 0) break;
            const ssize_t n = ::read(client, buffer, sizeof buffer);
            if (n <= 0) break;
            data.append(buffer, static_cast<std::size_t>(n));
            if (headEnd == std::string::npos && (headEnd = data.find("\r\n\r\n")) != std::string::npos) {
                std::string head = data.substr(0, headEnd);
                // Header names ignore case, so the search uses a lowered copy; the returned head
                // keeps its original spelling.
                for (char& c : head) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                const auto at = head.find("content-length:");
                // 15 is the length of "content-length:". With no such header the length stays 0
                // and the request ends at its blank line.
                if (at != std::string::npos) length = std::stoul(head.substr(at + 15));
            }
            // The 4 is the blank line's "\r\n\r\n": a head of 100 bytes and a body of 50 are
            // complete at 154.
            if (headEnd != std::string::npos && data.size() >= headEnd + 4 + length) break;
        }
        if (headEnd == std::string::npos) return {data, {}};
        return {data.substr(0, headEnd), data.substr(headEnd + 4)};
    }

    std::vector<Reply> script_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<bool> released_{false};
    std::atomic<bool> holding_{false};
    std::atomic<bool> endedByItself_{false};
    std::thread thread_;
    std::mutex mutex_;
    std::vector<Request> requests_;
};

// Waits, up to a generous bound, for the worker to get somewhere; the bound is no timing check.
bool WaitFor(const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + 10s;
    while (std::chrono::steady_clock::now() < end) {
        if (done()) return true;
        std::this_thread::sleep_for(5ms);
    }
    // A last look, in case the condition came true during the final sleep.
    return done();
}

std::vector<std::string> IdsIn(const std::string& body) {
    std::vector<std::string> ids;
    // Parsing without exceptions turns a broken body into an empty list, so the caller's
    // comparison fails instead of the test throwing.
    const auto json = nlohmann::json::parse(body, nullptr, false);
    if (!json.is_object() || !json.contains("events") || !json["events"].is_array()) return ids;
    for (const auto& event : json["events"]) ids.push_back(event.value("id", std::string()));
    return ids;
}

using AnalyticsCollector = AnalyticsFolder;

// libcurl is opened by the first post to a collector, not before: a run with no collector sends
// its events to the file in a process that never loads it (a new process, as the game starts).
TEST_F(AnalyticsCollector, LibcurlIsOpenedOnlyWhenACollectorIsAsked) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            auto analytics = OpenOk();
            if (!analytics) std::_Exit(2);
            analytics->Report("a", {});
            analytics->SendEventsBuffer();
            if (!WaitFor([&] { return analytics->QueuedCount() == 0; })) std::_Exit(3);
            std::_Exit(platform::CurlLibrary::Loaded() ? 1 : 0);
        },
        ::testing::ExitedWithCode(0), "");
    ScriptedCollector taking(std::vector<int>{200});
    EmbeddedAnalytics::Options options;
    options.collectorUrl = taking.Url();
    auto analytics = OpenOk(options);
    ASSERT_TRUE(analytics);
    analytics->Report("a", {});
    analytics->SendEventsBuffer();
    ASSERT_TRUE(WaitFor([&] { return taking.Requests().size() == 1; }));
    EXPECT_TRUE(platform::CurlLibrary::Loaded());
}

TEST_F(AnalyticsCollector, ARefusedBatchStaysQueuedAndIsPostedAgainUntilTheCollectorTakesIt) {
    ScriptedCollector collector(std::vector<int>{500, 200});
    EmbeddedAnalytics::Options options;
    options.collectorUrl = collector.Url();
    options.firstRetry = 30ms;
    auto analytics = OpenOk(options);
    ASSERT_TRUE(analytics);
    const std::vector<std::string> first = {analytics->Report("level_start", {{"level_number", 1}}),
                                            analytics->Report("level_finish", {{"result", "win"}})};
    analytics->SendEventsBuffer();
    ASSERT_TRUE(WaitFor([&] { return analytics->QueuedCount() == 0; })) << "never delivered";

    auto requests = collector.Requests();
    ASSERT_EQ(requests.size(), 2u);
    for (const auto& r : requests) {
        EXPECT_EQ(r.head.rfind("POST /events ", 0), 0u) << r.head;
        EXPECT_NE(r.head.find("Content-Type: application/json"), std::string::npos) << r.head;
        EXPECT_EQ(IdsIn(r.body), first);  // the refused batch again, whole and in order
    }
    const auto event = nlohmann::ordered_json::parse(requests[1].body)["events"][1];
    EXPECT_EQ(event["name"], "level_finish");
    EXPECT_EQ(event["parameters"][0]["type"], "text");

    // Once taken, a batch is not sent again: the next holds only what came after it.
    const std::string later = analytics->Report("rate_us", {{"rate_result", 5}});
    analytics->SendEventsBuffer();
    ASSERT_TRUE(WaitFor([&] { return analytics->QueuedCount() == 0; }));
    requests = collector.Requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(IdsIn(requests[2].body), std::vector<std::string>{later});
    EXPECT_FALSE(std::filesystem::exists(DeliveryFile()));  // a collector replaces the file
}

TEST_F(AnalyticsCollector, EventsLeftQueuedByARunWithNoCollectorAnswerGoOutInTheNextRun) {
    std::vector<std::string> ids;
    {
        ScriptedCollector refusing(std::vector<int>{503});
        EmbeddedAnalytics::Options options;
        options.collectorUrl = refusing.Url();
        options.firstRetry = 10min;  // one attempt only, then the run ends
        auto analytics = OpenOk(options);
        ASSERT_TRUE(analytics);
        ids.push_back(analytics->Report("a", {}));
        ids.push_back(analytics->Report("b", {}));
        analytics->SendEventsBuffer();
        ASSERT_TRUE(WaitFor([&] { return refusing.Requests().size() == 1; }));
        EXPECT_EQ(analytics->QueuedCount(), 2u);
    }  // closing does not wait for the ten-minute retry
    ScriptedCollector taking(std::vector<int>{200});
    EmbeddedAnalytics::Options options;
    options.collectorUrl = taking.Url();
    auto analytics = OpenOk(options);
    ASSERT_TRUE(analytics);
    ASSERT_TRUE(WaitFor([&] { return analytics->QueuedCount() == 0; }));
    ASSERT_EQ(taking.Requests().size(), 1u);
    EXPECT_EQ(IdsIn(taking.Requests()[0].body), ids);
}

// The analytics' lines in the log, in order.
std::vector<engine::LogLine> AnalyticsLines(const engine::LogCapture& log) {
    std::vector<engine::LogLine> lines;
    for (const auto& line : log.Lines()) {
        if (line.text.rfind("Analytics: ", 0) == 0) lines.push_back(line);
    }
    return lines;
}

// A collector that fails, refuses a batch, redirects the wrong way and the right way, and hangs:
// everything that can be delivered is, the refused batch is set aside on disk so the events
// behind it flow, and the log has one line per change of state, not one per try.
TEST_F(AnalyticsCollector, EveryDeliverableEventArrivesAndTheLogSaysEachChangeOnce) {
    using Reply = ScriptedCollector::Reply;
    ScriptedCollector collector(
        std::vector<Reply>{{500},                // batch 1 fails twice,
                           {500},                //
                           {400},                // then is refused
                           {301, "/elsewhere"},  // batch 2: a redirect that drops the body
                           {307, "/moved"},      // one that keeps it
                           {200},                // at /moved
                           {200, {}, true},      // batch 3: no answer in time
                           {200}});
    EmbeddedAnalytics::Options options;
    options.collectorUrl = collector.Url();
    options.firstRetry = 20ms;
    options.maxRetry = 200ms;
    options.timeouts.total = 300ms;
    engine::LogCapture log;
    auto analytics = OpenOk(options);
    ASSERT_TRUE(analytics);

    const std::vector<std::string> refused = {analytics->Report("level_start", {{"level_number", 1}}),
                                              analytics->Report("level_finish", {{"result", "win"}})};
    analytics->SendEventsBuffer();
    ASSERT_TRUE(WaitFor([&] { return analytics->ParkedCount() == 2 && analytics->QueuedCount() == 0; }));
    const std::vector<std::string> redirected = {analytics->Report("rate_us", {{"rate_result", 5}})};
    analytics->SendEventsBuffer();
    ASSERT_TRUE(WaitFor([&] { return analytics->QueuedCount() == 0; }));
    const std::vector<std::string> hung = {analytics->Report("level_start", {{"level_number", 2}})};
    analytics->SendEventsBuffer();
    ASSERT_TRUE(WaitFor([&] { return analytics->QueuedCount() == 0; }));
    analytics->Poll();

    const auto requests = collector.Requests();
    ASSERT_EQ(requests.size(), 8u);
    for (std::size_t i : {0u, 1u, 2u}) EXPECT_EQ(IdsIn(requests[i].body), refused) << i;
    for (std::size_t i : {3u, 4u, 5u}) EXPECT_EQ(IdsIn(requests[i].body), redirected) << i;
    EXPECT_EQ(requests[4].head.rfind("POST /events ", 0), 0u) << requests[4].head;
    EXPECT_EQ(requests[5].head.rfind("POST /moved ", 0), 0u) << requests[5].head;  // the same body, posted
    EXPECT_EQ(requests[5].body, requests[4].body);
    for (std::size_t i : {6u, 7u}) EXPECT_EQ(IdsIn(requests[i].body), hung) << i;

    const std::string at = "the collector at " + collector.Url();
    const std::vector<std::pair<engine::LogLevel, std::string>> expected = {
        {engine::LogLevel::Warning, "Analytics: " + at + " answered 500; the events stay queued"},
        {engine::LogLevel::Error,
         "Analytics: " + at + " refused a batch of 2 events (answered 400); it is set aside"},
        {engine::LogLevel::Warning, "Analytics: " + at + " answered 301, a redirect to " + collector.Base() +
                                        "/elsewhere, which would drop"},
        {engine::LogLevel::Info,
         "Analytics: the collector at " + collector.Base() + "/moved takes events again"},
        {engine::LogLevel::Warning, "Analytics: no answer from " + at + " (Timeout was reached"},
        {engine::LogLevel::Info, "Analytics: " + at + " takes events again"},
    };
    const auto lines = AnalyticsLines(log);
    ASSERT_EQ(lines.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(lines[i].level, expected[i].first) << lines[i].text;
        EXPECT_EQ(lines[i].text.rfind(expected[i].second, 0), 0u) << lines[i].text;
    }

    // The refused batch is kept on disk for a look, and never goes out again.
    analytics.reset();
    auto next = OpenOk(options);
    ASSERT_TRUE(next);
    EXPECT_EQ(next->ParkedCount(), 2u);
    EXPECT_EQ(next->QueuedCount(), 0u);
}

// A collector that takes a request and never answers: the game's frames, each reporting an event
// and now and then asking for a send, all run while the request is still held. Were a frame to
// wait for the network, the loop could not end before the collector lets go.
TEST_F(AnalyticsCollector, FramesKeepTheirPaceWhileTheCollectorHangs) {
    ScriptedCollector collector(std::vector<ScriptedCollector::Reply>{{200, {}, true}});
    std::chrono::system_clock::time_point now{std::chrono::seconds(1798034709)};
    EmbeddedAnalytics::Options options;
    options.collectorUrl = collector.Url();
    options.clock = [&now] { return now; };
    auto analytics = OpenOk(options);
    ASSERT_TRUE(analytics);
    std::vector<std::string> reported = {analytics->Report("level_start", {})};
    analytics->SendEventsBuffer();
    ASSERT_TRUE(WaitFor([&] { return collector.Holding(); }));

    constexpr int kFrames = 600;  // ten seconds of play at 60 frames a second, by the manual clock
    for (int frame = 0; frame < kFrames; ++frame) {
        now += 16667us;
        reported.push_back(analytics->Report("frame", {{"n", frame}}));
        if (frame % 60 == 59) analytics->SendEventsBuffer();
        analytics->Poll();
    }
    EXPECT_TRUE(collector.Holding()) << "the frames waited for the collector";
    EXPECT_FALSE(collector.HangEndedByItself());

    collector.Release();
    ASSERT_TRUE(WaitFor([&] { return analytics->QueuedCount() == 0; }));
    std::vector<std::string> delivered;
    std::string lastTime;
    for (const auto& request : collector.Requests()) {
        for (const auto& id : IdsIn(request.body)) delivered.push_back(id);
        const auto json = nlohmann::json::parse(request.body, nullptr, false);
        if (json.is_object()) lastTime = json["events"].back().value("timestamp", std::string());
    }
    EXPECT_EQ(delivered, reported);
    EXPECT_EQ(lastTime, "2026-12-23T14:05:19.000Z");  // the last frame's own time
}

// Closing while the collector holds a request: the game does not wait for an answer, and what
// the request carried is still queued for the next run.
TEST_F(AnalyticsCollector, ClosingWhileTheCollectorHangsKeepsTheEventForTheNextRun) {
    ScriptedCollector collector(std::vector<ScriptedCollector::Reply>{{200, {}, true}});
    EmbeddedAnalytics::Options options;
    options.collectorUrl = collector.Url();
    auto analytics = OpenOk(options);
    ASSERT_TRUE(analytics);
    const std::string id = analytics->Report("level_finish", {{"result", "win"}});
    analytics->SendEventsBuffer();
    ASSERT_TRUE(WaitFor([&] { return collector.Holding(); }));
    analytics.reset();
    EXPECT_FALSE(collector.HangEndedByItself()) << "closing waited for the collector";

    auto next = OpenOk();
    ASSERT_TRUE(next);
    EXPECT_EQ(next->QueuedIds(), std::vector<std::string>{id});
}

}  // namespace
}  // namespace unstack::platform::testing
