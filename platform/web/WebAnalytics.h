#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/sdk/Analytics.h"

namespace unstack::platform {

// The analytics SDK of the browser build: every event is queued in the page's local storage
// before ReportEvent returns, as one JSON object per line under one key, with an id unique across
// visits (this visit's random session id and a sequence number), its time (ISO 8601, UTC) and the
// session id: the same record the desktop queues. The queue survives closed tabs and offline play.
// The queue keeps the newest kMaxQueued events; older ones are dropped with a warning, so that
// analytics can never fill the storage the progress needs.
//
// Without a collector address the events stay queued. With one, they go out as the desktop's do:
// {"events": [...]}, the oldest kBatchSize at a time, POSTed with the browser's fetch; a batch
// leaves the queue only once the collector answers 2xx, and failures retry after 2, 4, 8 ... up to
// 300 s on the page's own timers (no threads). What an earlier visit left goes out at start. When
// the page hides (another tab, the home screen, a closing tab), whatever is queued and not already
// on its way nor already beaconed is handed to the browser's beacon, which still sends after the page is
// gone; a beacon tells nothing back, so those events stay queued until a fetch is answered 2xx and may reach
// the collector twice: it tells repeats by their ids, as for the desktop's.
class WebAnalytics final : public engine::IAnalytics {
public:
    static constexpr const char* kDefaultKey = "unstack.analytics.queue";
    static constexpr std::size_t kMaxQueued = 1000;
    static constexpr std::size_t kBatchSize = 100;
    // The browser refuses beacons past 64 kB; the oldest events that fit go.
    static constexpr std::size_t kMaxBeaconBytes = 60000;

    struct Options {
        std::string key = kDefaultKey;
        // The wall clock; the system's when empty.
        std::function<std::chrono::system_clock::time_point()> clock;
        // The app settings' analytics_collector_url; empty: nothing is sent.
        std::string collectorUrl;
        std::chrono::milliseconds firstRetry{2000};
        std::chrono::milliseconds maxRetry{300000};
    };

    explicit WebAnalytics(Options options);
    WebAnalytics() : WebAnalytics(Options{}) {}
    ~WebAnalytics() override;
    WebAnalytics(const WebAnalytics&) = delete;
    WebAnalytics& operator=(const WebAnalytics&) = delete;

    void ReportEvent(std::string_view name, engine::AnalyticsParameters parameters) override;
    void SendEventsBuffer() override;

    // The queued events, oldest first, each a JSON object of id, name, parameters, timestamp, session.
    std::vector<std::string> Queued() const;
    const std::string& Session() const { return session_; }

    // The page's answers, reached from its script through the instance's token.
    void Answered(int status);
    void RetryDue();
    void PageHidden();

private:
    struct Event {
        std::string id;
        std::string json;
    };

    void Save();
    void Post();
    bool Delivering() const { return !collectorUrl_.empty(); }

    Options options_;
    std::string collectorUrl_;
    std::deque<Event> queued_;
    std::string session_;
    std::uint64_t sequence_ = 0;
    int token_ = 0;
    // Delivery: the ids of the batch on its way, the failures in a row and the pending retry.
    std::vector<std::string> inFlight_;
    bool posting_ = false;
    bool sendAgain_ = false;
    int failures_ = 0;
    int retryTimer_ = 0;
    // Handed to a beacon in this visit: a hide that closes the page fires twice.
    std::unordered_set<std::string> beaconed_;
    bool warnedFull_ = false;
    bool warnedRefused_ = false;
    bool toldUndelivered_ = false;
};

}  // namespace unstack::platform
