#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>

#include "engine/sdk/Analytics.h"

namespace unstack::platform {

// The analytics SDK of the browser build: every event is queued in the page's local storage
// before ReportEvent returns, as one JSON object per line under one key, with an id unique across
// visits (this visit's random session id and a sequence number), its time (ISO 8601, UTC) and the
// session id: the same record the desktop queues. The queue survives closed tabs and offline play.
// Delivery to a collector is not made yet: SendEventsBuffer leaves the queue as it is. The queue
// keeps the newest kMaxQueued events; older ones are dropped with a warning, so that analytics can
// never fill the storage the progress needs.
class WebAnalytics final : public engine::IAnalytics {
public:
    static constexpr const char* kDefaultKey = "unstack.analytics.queue";
    static constexpr std::size_t kMaxQueued = 1000;

    struct Options {
        std::string key = kDefaultKey;
        // The wall clock; the system's when empty.
        std::function<std::chrono::system_clock::time_point()> clock;
    };

    explicit WebAnalytics(Options options);
    WebAnalytics() : WebAnalytics(Options{}) {}

    void ReportEvent(std::string_view name, engine::AnalyticsParameters parameters) override;
    void SendEventsBuffer() override;

    // The queued events, oldest first, each a JSON object of id, name, parameters, timestamp, session.
    const std::deque<std::string>& Queued() const { return queued_; }
    const std::string& Session() const { return session_; }

private:
    void Save();

    Options options_;
    std::deque<std::string> queued_;
    std::string session_;
    std::uint64_t sequence_ = 0;
    bool warnedFull_ = false;
    bool warnedRefused_ = false;
    bool toldUndelivered_ = false;
};

}  // namespace unstack::platform
