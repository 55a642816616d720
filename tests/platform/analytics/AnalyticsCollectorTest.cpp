/*
 * Checks that queued analytics events reach a collector over real HTTP, through refusals, retries
 * and a restart. ScriptedCollector serves a loopback port on its own thread, answers with scripted
 * statuses and records what it read. The tests point EmbeddedAnalytics at its Url, report events,
 * and compare the ids returned by Report with those in the recorded bodies. Delivery runs beside
 * the test, so they wait on the queue or the request count before they look.
 */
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

#include "tests/platform/analytics/AnalyticsFolder.h"

namespace unstack::platform::testing {
namespace {

using namespace std::chrono_literals;

// A collector on 127.0.0.1 that answers each request with the next status of its script (the
// last one repeats) and keeps every request it read.
class ScriptedCollector {
public:
    struct Request {
        std::string head;
        std::string body;
    };

    // The script needs at least one status: Serve takes the size minus one as its last index,
    // which would wrap around for an empty list.
    explicit ScriptedCollector(std::vector<int> statuses) : statuses_(std::move(statuses)) {
        listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system pick a free port, which getsockname reads back after the bind.
        // Runs side by side then do not compete for a fixed port.
        address.sin_port = 0;
        socklen_t size = sizeof address;
        if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(listener_, 8) != 0 ||
            ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
            ADD_FAILURE() << "the test collector cannot listen";
            return;
        }
        port_ = ntohs(address.sin_port);
        // Started last, when the listener is ready and all members exist, since Serve uses them at
        // once. After a failed setup no thread runs, which is why the destructor asks joinable
        // first.
        thread_ = std::thread([this] { Serve(); });
    }
    ~ScriptedCollector() {
        // The thread has to be stopped and joined before the listener is closed, or Serve could
        // poll a closed descriptor.
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        ::close(listener_);
    }

    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/events"; }
    // Returns a copy made under the lock, so a test can walk through it while the server adds
    // more.
    std::vector<Request> Requests() {
        std::lock_guard lock(mutex_);
        return requests_;
    }

private:
    void Serve() {
        while (!stop_) {
            pollfd p{listener_, POLLIN, 0};
            // The short timeout brings the loop back to check stop_ even when no client connects.
            if (::poll(&p, 1, 20) <= 0) continue;
            const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0) continue;
            Request request = Read(client);
            int status;
            {
                std::lock_guard lock(mutex_);
                // The number of requests so far picks the status. With {500, 200} the first gets
                // 500, the second 200, and the third min(2, 1) = 1, so 200 again.
                status = statuses_[std::min(requests_.size(), statuses_.size() - 1)];
                // Recorded before the answer is written, so a client that has its answer can count
                // on the request being in Requests().
                requests_.push_back(std::move(request));
            }
            // The empty length and the close tell the client that the answer is complete and that
            // the next request needs a new connection, as only one is read from each.
            const std::string answer = "HTTP/1.1 " + std::to_string(status) +
                                       " Scripted\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
            (void)!::write(client, answer.data(), answer.size());
            ::close(client);
        }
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

    std::vector<int> statuses_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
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

TEST_F(AnalyticsCollector, ARefusedBatchStaysQueuedAndIsPostedAgainUntilTheCollectorTakesIt) {
    ScriptedCollector collector({500, 200});
    EmbeddedAnalytics::Options options;
    options.collectorUrl = collector.Url();
    // Short, so that the retry after the 500 comes quickly.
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
        // Declared before analytics, so it is destroyed after it and still listens while analytics
        // closes.
        ScriptedCollector refusing({503});
        EmbeddedAnalytics::Options options;
        options.collectorUrl = refusing.Url();
        options.firstRetry = 10min;  // one attempt only, then the run ends
        auto analytics = OpenOk(options);
        ASSERT_TRUE(analytics);
        ids.push_back(analytics->Report("a", {}));
        ids.push_back(analytics->Report("b", {}));
        analytics->SendEventsBuffer();
        ASSERT_TRUE(WaitFor([&] { return refusing.Requests().size() == 1; }));
        // The request is counted before its 503 is sent, so the answer may still be on its way.
        // Both events must be queued either way.
        EXPECT_EQ(analytics->QueuedCount(), 2u);
    }  // closing does not wait for the ten-minute retry
    ScriptedCollector taking({200});
    EmbeddedAnalytics::Options options;
    options.collectorUrl = taking.Url();
    auto analytics = OpenOk(options);
    ASSERT_TRUE(analytics);
    // Nothing is reported or flushed in this run, so opening alone has to send what the earlier
    // one left.
    ASSERT_TRUE(WaitFor([&] { return analytics->QueuedCount() == 0; }));
    ASSERT_EQ(taking.Requests().size(), 1u);
    EXPECT_EQ(IdsIn(taking.Requests()[0].body), ids);
}

}  // namespace
}  // namespace unstack::platform::testing
